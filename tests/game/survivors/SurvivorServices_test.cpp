// The services of the survivors at the base: what each gives, once per day and renewed
// at night's end, the nurse's count of nights, the thief's pay, the one-time gifts, the
// rewarded-video bonus and the subscriptions to the night's end.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "SurvivorKit.h"
#include "game/arena/ArenaServices.h"
#include "game/survivors/SurvivorAbstractItemGiver.h"
#include "game/survivors/SurvivorAmmoMakerController.h"
#include "game/survivors/SurvivorBuilderController.h"
#include "game/survivors/SurvivorFireFighterController.h"
#include "game/survivors/SurvivorNurseController.h"
#include "game/survivors/SurvivorPuffPuffController.h"
#include "game/survivors/SurvivorRewardedAdBonus.h"
#include "game/survivors/SurvivorSavePointController.h"
#include "game/survivors/SurvivorThiefController.h"
#include "game/survivors/SurvivorTrainerController.h"
#include "game/survivors/SurvivorWeaponLevelUpController.h"
#include "platform/ads/RewardedVideos.h"
#include "platform/core/Random.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;
using test::Record;
using test::SurvivorKit;

// Takes each survivor service through its uses with a fresh world and kit per case. The tests
// press Interact, read the shown text, the recorded voice and the player's stats, and raise the
// night's end by hand to renew what was used up. Services that behave alike share a table of
// cases, where one function builds the figure and others measure or prepare its effect. Stats and
// the player's record start anew with each kit, while expected texts come from the kit's English
// phrases. This helper adds up ammunition over all weapons, since the weapon the ammo maker picks
// is random.
int TotalAmmo(EasyStats* stats) {
    int n = 0;
    for (const Ammunition& a : stats->GetAmmunition()) n += a.Amount();
    return n;
}

TEST(SurvivorServices, TheInformationServicesShowTheirTextSpeakAndOpenTheirWindow) {
    struct Case {
        const char* name;
        std::function<SurvivorController*(SurvivorKit&)> make;
        // A pointer to the kit's member and not to a window, because the table is built before any
        // kit exists. Null stands for a service that opens no window.
        GameObject* SurvivorKit::*window;
    };
    const Case cases[] = {
        {"trainer", [](SurvivorKit& k) { return k.Figure<SurvivorTrainerController>("Trainer"); }, &SurvivorKit::levelUpWindow},
        {"gunsmith", [](SurvivorKit& k) { return k.Figure<SurvivorWeaponLevelUpController>("Gunsmith"); },
         &SurvivorKit::weaponLevelUpWindow},
        {"builder", [](SurvivorKit& k) { return k.Figure<SurvivorBuilderController>("Builder"); }, &SurvivorKit::craftingWindow},
        {"plain survivor", [](SurvivorKit& k) { return k.Figure<SurvivorController>("Lookout"); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessWorld w;
        gn::test::TestAssets assets;
        SurvivorKit k(w, assets);
        SurvivorController* s = c.make(k);
        // Used twice, because these services have no daily limit: the second use must do all the
        // first did.
        for (int use = 0; use < 2; ++use) {
            s->Interact();
            EXPECT_EQ(k.Shown(), "Information");
            EXPECT_EQ(Time::timeScale, 1.0f);
            if (c.window) {
                // The window is closed again after this, so the second use has to open it itself
                // and cannot pass on the first one's work.
                EXPECT_TRUE((k.*c.window)->ActiveSelf());
                (k.*c.window)->SetActive(false);
            }
        }
        // The plain survivor has no voice of its own in its use: only information.
        std::size_t voices = c.window ? 2u : 0u;
        // Two uses make two voices. This is an ASSERT because the next check reads the first
        // entry.
        ASSERT_EQ(k.said.size(), voices);
        if (voices) {
            EXPECT_EQ(k.said[0], std::make_pair(PeopleSounds::FemaleCough, 1.3f));
        }
    }
}

TEST(SurvivorServices, TheSavePointSurvivorWritesTheAdventure) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    SurvivorKit k(w, assets);
    auto* diary = k.Figure<SurvivorSavePointController>("Diary");
    // Put into the list directly, since the kit's base has no place for her; what matters is that
    // the list reaches the file.
    k.a.base->CurrentSurvivorsAtBase().Add(Survivors::HouseWiveSavePoint);
    k.a.rig.stats->SetMoney(77);
    diary->Interact();
    auto stored = test::AdventureKit::Stored();
    // Stored() reads the file back, so an empty result means Interact wrote nothing, and the
    // checks below could not look inside it.
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->money, 77);
    EXPECT_TRUE(stored->unlockedSurvivors.Contains(Survivors::HouseWiveSavePoint));
    EXPECT_EQ(k.Shown(), "Information");
    EXPECT_EQ(k.said.size(), 1u);
}

// Daily services: the first use of a day gives, a second gives nothing and says so, and
// the end of the night renews the offer.
TEST(SurvivorServices, EachDailyServiceGivesOncePerDayAndAgainAfterTheNight) {
    struct Case {
        const char* name;
        std::function<SurvivorController*(SurvivorKit&)> make;
        // Gives one number that grows when the service gives, so the same sequence fits
        // ammunition, items and money.
        std::function<int(SurvivorKit&)> measure;
        // True for a service that gives on the day of the rescue; the others have to see one
        // night's end first.
        bool readyAtRescue;
    };
    const Case cases[] = {
        {"ammo maker",
         [](SurvivorKit& k) {
             auto* s = k.Figure<SurvivorAmmoMakerController>("AmmoMaker");
             s->minAmmo = 5, s->maxAmmo = 10, s->claimAmmoString = "test.give", s->claimedAmmoString = "test.none";
             return s;
         },
         [](SurvivorKit& k) { return TotalAmmo(k.a.rig.stats); }, false},
        {"nurse",
         [](SurvivorKit& k) {
             auto* s = k.Figure<SurvivorNurseController>("Nurse");
             // One day, so that a single night's end makes the kit ready, as for the other two
             // services.
             s->daysToProduceMeds = 1, s->medKitItem = Record("MedKit");
             s->claimMedkitString = "test.give", s->claimedMedkitString = "test.none";
             return s;
         },
         [](SurvivorKit& k) { return static_cast<int>(k.a.rig.stats->Items().size()); }, false},
        {"thief",
         [](SurvivorKit& k) {
             auto* s = k.Figure<SurvivorThiefController>("Thief");
             s->amountToPay = 10, s->payString = "test.give", s->noPayString = "test.none";
             return s;
         },
         [](SurvivorKit& k) { return k.a.rig.stats->Money(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessWorld w;
        gn::test::TestAssets assets;
        SurvivorKit k(w, assets);
        SurvivorController* s = c.make(k);
        w.Step();
        // Without this subscription the renewal further down could not happen, so it is checked
        // before the first use.
        EXPECT_TRUE(s->IsListeningToNights());
        if (!c.readyAtRescue) {
            int before = c.measure(k);
            s->Interact();
            EXPECT_EQ(c.measure(k), before) << "nothing is ready on the day of the rescue";
            EXPECT_EQ(k.Shown(), "Nothing today");
            k.EndNight();
        }
        int before = c.measure(k);
        s->Interact();
        // Only more than before and not an exact sum, as the ammo maker's amount is drawn at
        // random.
        EXPECT_GT(c.measure(k), before);
        EXPECT_EQ(k.Shown(), "Take it");
        // Measured afresh after the gift, so both the refused use and the renewed one are compared
        // with what the player has now.
        int given = c.measure(k);
        s->Interact();
        EXPECT_EQ(c.measure(k), given) << "a second use on the same day";
        EXPECT_EQ(k.Shown(), "Nothing today");
        k.EndNight();
        s->Interact();
        EXPECT_GT(c.measure(k), given) << "renewed at the night's end";
        // Refused uses speak too. The thief is used three times; the other two have the extra
        // refused use on the day of the rescue.
        EXPECT_EQ(k.said.size(), c.readyAtRescue ? 3u : 4u) << "the voice at every use";
    }
}

TEST(SurvivorServices, TheAmmoMakersOffersStayInTheirRangeForEveryWeapon) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    SurvivorKit k(w, assets);
    // Luck is added on top of the drawn amount: 5 to 9 become 7 to 11. The upper bound is
    // exclusive, so 10 + 2 = 12 must not appear.
    RPGPlayerData::Instance()->luck = 2;
    auto* maker = k.Figure<SurvivorAmmoMakerController>("AmmoMaker");
    maker->minAmmo = 5;
    maker->maxAmmo = 10;
    // A fixed seed makes the 400 draws the same in each run, so the sets below cannot come out
    // incomplete by chance on some runs only.
    Random::InitState(7);
    std::set<Weapons> weapons;
    std::set<int> amounts;
    for (int i = 0; i < 400; ++i) {
        // Called directly in place of 400 nights; each call replaces the offer before it.
        maker->RefillAmmo();
        ASSERT_TRUE(maker->PreparedAmmo());
        weapons.insert(maker->PreparedAmmo()->WeaponType());
        amounts.insert(maker->PreparedAmmo()->Amount());
    }
    EXPECT_EQ(weapons.size(), 5u) << "Katana included";
    EXPECT_EQ(amounts, (std::set<int>{7, 8, 9, 10, 11})) << "maxAmmo itself is never offered";
    maker->Interact();
    // The claimed offer can still be read after the handover. The equality also shows that the
    // luck already inside the amount is not added a second time.
    EXPECT_EQ(k.a.rig.stats->CheckAmmoCount(maker->PreparedAmmo()->WeaponType()), maker->PreparedAmmo()->Amount());
}

TEST(SurvivorServices, AnAmmoMakerSwitchedOffAndOnAgainHasNothingReady) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    SurvivorKit k(w, assets);
    auto* maker = k.Figure<SurvivorAmmoMakerController>("AmmoMaker");
    maker->claimedAmmoString = "test.none";
    // Makes an offer ready first, so that there is something to lose when the figure is switched
    // off.
    k.EndNight();
    ASSERT_FALSE(maker->HasClaimedAmmoToday());
    maker->GetGameObject()->SetActive(false);
    maker->GetGameObject()->SetActive(true);
    // Switching the figure throws the offer away; it is not kept for later, and a new one comes
    // with the next night's end.
    EXPECT_FALSE(maker->PreparedAmmo());
    maker->Interact();
    EXPECT_EQ(TotalAmmo(k.a.rig.stats), 0);
    EXPECT_EQ(k.Shown(), "Nothing today");
    k.EndNight();
    EXPECT_TRUE(maker->PreparedAmmo()) << "still listening after the switch";
}

TEST(SurvivorServices, TheNurseCountsNightsFromTheLastClaimAndIgnoresAFullInventory) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    SurvivorKit k(w, assets);
    auto* nurse = k.Figure<SurvivorNurseController>("Nurse");
    nurse->daysToProduceMeds = 3;
    nurse->medKitItem = Record("MedKit");
    // Switched off and on before the first night: still one count per night.
    nurse->GetGameObject()->SetActive(false);
    nurse->GetGameObject()->SetActive(true);
    w.Step();
    k.a.rig.stats->maxHealthPoints = 10;
    std::vector<const MiscItem*> full(40, Record("Can"));
    k.a.rig.stats->SetItems(full);
    // The precondition of the test: with room left, the gift on the fifth night would prove
    // nothing about a full inventory.
    ASSERT_FALSE(k.a.rig.stats->CanPickupItem());
    // Night ends 1..8; ready at the third, claimed at the fifth, ready again at the eighth.
    std::vector<bool> ready;
    for (int night = 1; night <= 8; ++night) {
        k.EndNight();
        // Read before the claim, so the fifth night still counts as ready.
        ready.push_back(!nurse->HasClaimedMedKitToday());
        if (night == 5) {
            nurse->Interact();
            EXPECT_EQ(k.a.rig.stats->Items().size(), 41u) << "added to a full inventory";
            EXPECT_EQ(k.a.rig.stats->Items().back(), Record("MedKit"));
        }
    }
    // The count reaches 3 on the third night, and the kit then waits unclaimed. The claim on the
    // fifth starts it again: 1 on the sixth, 2 on the seventh, 3 on the eighth.
    EXPECT_EQ(ready, (std::vector<bool>{false, false, true, true, true, false, false, true}));
    EXPECT_EQ(nurse->CurrentlyPassedDays(), 3);
}

TEST(SurvivorServices, TheThiefPaysHisSumPlusLuckOncePerNight) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    SurvivorKit k(w, assets, {.money = 0});
    RPGPlayerData::Instance()->luck = 3;
    auto* thief = k.Figure<SurvivorThiefController>("Thief");
    thief->amountToPay = 10;
    thief->Interact();
    // 10 to pay plus 3 for luck, from a purse set to 0, on the very day he is rescued.
    EXPECT_EQ(k.a.rig.stats->Money(), 13);
    thief->Interact();
    EXPECT_EQ(k.a.rig.stats->Money(), 13);
    // Switching him off and on does not make him pay twice in a night.
    thief->GetGameObject()->SetActive(false);
    thief->GetGameObject()->SetActive(true);
    // The claim has to survive the switch, unlike the ammo maker's offer; were it cleared on
    // enabling, this use would bring the purse to 26.
    thief->Interact();
    EXPECT_EQ(k.a.rig.stats->Money(), 13);
}

TEST(SurvivorServices, ThePuffPuffHealsUpToTheMaximumBehindAFade) {
    struct Case {
        int below;
        int healed;
    };
    // At full health nothing is added; 10 missing points are filled exactly; of 45 missing only 30
    // come back, so the player goes from 55 to 85. The last two cases show the two limits, the
    // maximum and the size of one puff.
    for (Case c : {Case{0, 0}, Case{10, 10}, Case{45, 30}}) {
        SCOPED_TRACE(c.below);
        HeadlessWorld w;
        gn::test::TestAssets assets;
        SurvivorKit k(w, assets);
        k.a.rig.stats->maxHealthPoints = 100;
        k.a.rig.stats->SetMaxPlayerHealth(100);
        k.a.rig.stats->SetPlayerHealth(100 - c.below);
        auto* puff = k.Figure<SurvivorPuffPuffController>("PuffPuff");
        puff->Interact();
        // For the case of 45 a second puff would heal 15 more, so the health check below also
        // shows that this use was ignored.
        puff->Interact();  // while the screen is dark: no second puff
        EXPECT_TRUE(k.a.fade->ActiveSelf()) << "the screen goes dark";
        EXPECT_EQ(k.a.rig.stats->GetPlayerHealth(), 100 - c.below) << "not before the dark";
        // Long enough for the whole sequence: dark, healing, text and light again.
        w.StepSeconds(1.3f);
        EXPECT_EQ(k.a.rig.stats->GetPlayerHealth(), 100 - c.below + c.healed);
        EXPECT_EQ(k.Shown(), "Information");
        EXPECT_FALSE(k.a.fade->ActiveSelf()) << "and lights again";
        EXPECT_FALSE(puff->IsPuffing());
    }
}

TEST(SurvivorServices, ThePuffPuffSwitchedOffInTheDarkLightsTheScreenAgain) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    SurvivorKit k(w, assets);
    auto* puff = k.Figure<SurvivorPuffPuffController>("PuffPuff");
    puff->Interact();
    ASSERT_TRUE(k.a.fade->ActiveSelf());
    // The rest of the sequence cannot run on a figure that is off, so switching off must itself
    // light the screen and clear the puffing state. Otherwise the screen would stay dark and later
    // uses would be refused.
    puff->GetGameObject()->SetActive(false);
    EXPECT_FALSE(k.a.fade->ActiveSelf());
    EXPECT_FALSE(puff->IsPuffing());
    puff->GetGameObject()->SetActive(true);
    puff->Interact();
    // The second run starts from a cleared state and has to reach its own end.
    w.StepSeconds(1.3f);
    EXPECT_FALSE(k.a.fade->ActiveSelf()) << "and puffs again as before";
}

TEST(SurvivorServices, TheOneTimeGiftsAreGivenOnceAndNotWhenAlreadyOwned) {
    struct Case {
        const char* name;
        bool ownedBefore;
        std::function<SurvivorController*(SurvivorKit&)> make;
        std::function<bool()> owned;
        std::function<void()> own;
    };
    // Fetches the record at each call and does not keep a pointer, because the table outlives the
    // world and kit of each case.
    auto record = [] { return RPGPlayerData::Instance(); };
    const Case cases[] = {
        {"key, new", false,
         [](SurvivorKit& k) {
             auto* s = k.Figure<SurvivorAbstractItemGiver>("Policeman");
             s->giveItemString = "test.give", s->noGiveItemString = "test.none";
             return s;
         },
         [&] { return record()->ownedAbstractItems.Contains(AbstractItems::PoliceStationKey); },
         [&] { record()->OwnedAbstractItems().Add(AbstractItems::PoliceStationKey); }},
        {"flamethrower, new", false,
         [](SurvivorKit& k) {
             auto* s = k.Figure<SurvivorFireFighterController>("FireFighter");
             s->givingFlamethrowerMessage = "test.give", s->notGivingFlamethrowerMessage = "test.none";
             return s;
         },
         [&] { return record()->unlockedWeapons.Contains(Weapons::Flamethrower); },
         [&] { record()->UnlockedWeapons().Add(Weapons::Flamethrower); }},
    };
    for (const Case& c : cases) {
        for (bool ownedBefore : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (ownedBefore ? ", bought before" : ""));
            HeadlessWorld w;
            gn::test::TestAssets assets;
            SurvivorKit k(w, assets);
            // Done before the first use, so the gift has to notice ownership that came from
            // elsewhere and not only its own earlier giving.
            if (ownedBefore) c.own();
            SurvivorController* s = c.make(k);
            // Both lists are summed, so one count serves either gift, and the comparison holds
            // whatever the record contains at the start.
            int countBefore = record()->ownedAbstractItems.Count() + record()->unlockedWeapons.Count();
            s->Interact();
            EXPECT_TRUE(c.owned());
            EXPECT_EQ(k.Shown(), ownedBefore ? "Nothing today" : "Take it");
            s->Interact();
            // After the first use the player owns the gift in both variants, so the refusal is the
            // same.
            EXPECT_EQ(k.Shown(), "Nothing today");
            int countAfter = record()->ownedAbstractItems.Count() + record()->unlockedWeapons.Count();
            EXPECT_EQ(countAfter, countBefore + (ownedBefore ? 0 : 1)) << "given at most once";
            // Kept by the record: the next save writes it.
            ASSERT_TRUE(k.a.save->SaveGameToFile());
            auto stored = test::AdventureKit::Stored();
            ASSERT_TRUE(stored);
            // Compares sums with the file, so whatever the record gained, or already had, must be
            // written by the save.
            EXPECT_EQ(stored->ownedAbstractItems.Count() + stored->unlockedWeapons.Count(), countAfter);
        }
    }
}

// Stands in for the HUD's window and reports through pointers to the test's own variables, because
// the slot takes ownership of the window itself. Returning true tells the service that the offer
// was shown.
struct FakeOfferWindow : IRewardedOfferWindow {
    int* opened;
    std::string* text;
    bool present = true;
    FakeOfferWindow(int* o, std::string* t, bool p) : opened(o), text(t), present(p) {}
    bool SetupWindow(AdRewards, const std::string& description) override {
        if (!present) return false;
        ++*opened;
        *text = description;
        return true;
    }
};

TEST(SurvivorServices, TheVideoBonusIsUsedOnlyByAVideoWatchedToTheEnd) {
    struct Case {
        const char* name;
        // Whether the player presses the window's button, which is what ties the next video to
        // this offer.
        bool pressed;
        VideoResult result;
        // Whether the offer can be used again the same day: only a video that was started from it
        // and not watched to the end gives it back.
        bool offerBack;
    };
    const Case cases[] = {
        {"finished", true, VideoResult::Finished, false},
        {"skipped", true, VideoResult::Skipped, true},
        {"failed", true, VideoResult::Failed, true},
        {"window closed without a video", false, VideoResult::Skipped, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessWorld w;
        gn::test::TestAssets assets;
        SurvivorKit k(w, assets);
        int opened = 0;
        std::string text;
        SurvivorServices::rewardedOffer.Install(std::make_unique<FakeOfferWindow>(&opened, &text, true));
        auto* bar = k.Figure<SurvivorRewardedAdBonus>("Barman");
        bar->rewardType = AdRewards::ExpMultiplierIncrease;
        bar->rewardDescription = "test.video";
        bar->Interact();
        EXPECT_EQ(opened, 1);
        // The window receives the finished phrase; looking up the key test.video is the service's
        // work.
        EXPECT_EQ(text, "Watch for a bonus");
        EXPECT_TRUE(bar->HasReceivedBonusToday());
        if (c.pressed) {
            // Must come before the video's end: the service reacts to that end only after its own
            // button was pressed.
            ArenaServices::OnRewardedButtonClicked(AdRewards::ExpMultiplierIncrease);
            RewardedVideos::Get().OnVideoEnded(RewardedVideos::DefaultPlacement, c.result);
        } else {
            // Another offer's video, not this one's.
            RewardedVideos::Get().OnVideoEnded(RewardedVideos::DefaultPlacement, c.result);
        }
        // In the last case the result is Skipped too, yet the offer stays used, because that video
        // was not started from here.
        EXPECT_EQ(bar->HasReceivedBonusToday(), !c.offerBack);
        bar->Interact();
        // An offer that came back opens the window a second time; a used one leaves the count at
        // 1.
        EXPECT_EQ(opened, c.offerBack ? 2 : 1);
        if (!c.offerBack) {
            EXPECT_EQ(k.Shown(), "Information") << "the plain information instead";
        }
        // Even where the offer had come back, the second use has taken it again, so in all four
        // cases there is something for the night to renew.
        k.EndNight();
        EXPECT_FALSE(bar->HasReceivedBonusToday());
    }
}

TEST(SurvivorServices, TheVideoBonusWithoutAnOfferWindowKeepsTheNightsOffer) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    SurvivorKit k(w, assets);
    auto* bar = k.Figure<SurvivorRewardedAdBonus>("Barman");
    // The kit installs no offer window, so nothing can be shown. The service then falls back to
    // its information and must not mark the offer as used.
    bar->Interact();
    EXPECT_FALSE(bar->HasReceivedBonusToday());
    EXPECT_EQ(k.Shown(), "Information");
}

TEST(SurvivorServices, ADestroyedServiceNoLongerHearsTheNightsEnd) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    SurvivorKit k(w, assets);
    // Counted before the figures exist, as the adventure may have listeners of its own on this
    // event.
    std::size_t before = k.a.night->OnNightEnded.ListenerCount();
    auto* nurse = k.Figure<SurvivorNurseController>("Nurse");
    auto* thief = k.Figure<SurvivorThiefController>("Thief");
    // Only the nurse is switched off and on: a subscription added at each enabling would make the
    // count one too high.
    nurse->GetGameObject()->SetActive(false);
    nurse->GetGameObject()->SetActive(true);
    w.Step();
    EXPECT_EQ(k.a.night->OnNightEnded.ListenerCount(), before + 2) << "one subscription each";
    Destroy(nurse->GetGameObject());
    Destroy(thief->GetGameObject());
    // Gives the destruction a frame to go through before the listeners are counted again.
    w.Step();
    EXPECT_EQ(k.a.night->OnNightEnded.ListenerCount(), before);
    // Raised once more with both services gone: a listener left behind would be called on a
    // destroyed object here.
    k.EndNight();
}

}  // namespace
}  // namespace gn::game
