// The night cycle: how a night ends in and out of the base, the clock standing still
// while the player lies dead, the next night's start, buffs, spawners, day events,
// rewards and the HUD clock.
#include <gtest/gtest.h>

#include "AdventureKit.h"
#include "game/adventure/TimeUpdater.h"
#include "game/arena/ArenaServices.h"
#include "platform/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Registration.h"
#include "platform/ui/Text.h"

namespace gn::game {

// Counts what the night asks of an item spawner, and in which order among all of them.
class CountingSpawner : public Behaviour, public IItemsSpawner {
    GN_COMPONENT(CountingSpawner, Behaviour)
public:
    static void Fields(FieldList&) {}
    // Static, so spawners on different objects write into one list and their order relative to
    // each other can be read from it. It outlives a test's world, which is why the test that uses
    // it clears it first.
    static inline std::vector<std::string> calls;
    void SpawnItemsRandomly() override { calls.push_back("spawn " + GetGameObject()->Name()); }
    void DespawnAllItems() override { calls.push_back("take " + GetGameObject()->Name()); }
};
GN_REGISTER(CountingSpawner)

class DayRecorder : public Behaviour, public IEvent {
    GN_COMPONENT(DayRecorder, Behaviour)
public:
    static void Fields(FieldList&) {}
    // One entry per call, so comparing the whole list checks the day numbers as well as how often
    // the event was told.
    std::vector<int> days;
    void HandleEvent(int day) override { days.push_back(day); }
};
GN_REGISTER(DayRecorder)

namespace {

using gn::test::HeadlessWorld;
using test::AdventureKit;
using test::Record;

const Vector3 kOutside{20.0f, 0.0f, 40.0f};

TEST(RPGameController, ANightEndsAsThePlayerIsFoundInOrOutOfTheBase) {
    // ammoBefore and ammoAfter are matched by index, so they need the same length, and three is
    // the limit because the loop below has three weapon kinds to hand out.
    struct Case {
        const char* what;
        bool inBase;
        std::vector<const char*> items;
        std::vector<int> ammoBefore, ammoAfter;
        size_t itemsAfter;
    };
    // Outside the base a tenth of each ammunition count is lost, rounded down: 100 loses 10, 15
    // loses 1, 9 loses nothing, 1000 loses 100. Of the goods, two items become one and one becomes
    // none. With empty lists or a zero count the night must still end in the normal way.
    const Case cases[] = {
        {"home with everything", true, {"MedKit", "Wood"}, {100, 15, 9}, {100, 15, 9}, 2},
        {"out with goods", false, {"MedKit", "Wood"}, {100, 15, 9}, {90, 14, 9}, 1},
        {"out with nothing to lose but rounds", false, {}, {10, 0, 1000}, {9, 0, 900}, 0},
        {"out with one item", false, {"Can"}, {}, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessWorld w;
        gn::test::TestAssets assets;
        AdventureKit a(w, assets, {.nightLength = 2});
        std::vector<const MiscItem*> items;
        for (const char* name : c.items) items.push_back(Record(name));
        a.rig.stats->SetItems(items);
        std::vector<Ammunition> ammo;
        Weapons kinds[] = {Weapons::Minigun, Weapons::Shotgun, Weapons::Kalashnikov};
        for (size_t i = 0; i < c.ammoBefore.size(); ++i) ammo.emplace_back(kinds[i], c.ammoBefore[i]);
        a.rig.stats->SetAmmunition(ammo);
        // The home case does nothing here, so it relies on the kit starting with the player
        // counted as inside. The outside cases change both the presence and the position, keeping
        // the two in agreement.
        if (!c.inBase) {
            a.base->OnPlayerPresenceChanged(false);
            a.rig.object->GetTransform()->SetPosition(kOutside);
        }
        int ended = 0;
        // Connected before the night is stepped to its end, so the one expected call cannot slip
        // by uncounted.
        EventConnection e = Connect(a.night->OnNightEnded, [&] { ++ended; });
        // A failed ASSERT returns from the whole test body, so the later cases would not run
        // either. The EXPECT lines after it report and carry on.
        ASSERT_TRUE(a.StepUntilNightEnds());
        EXPECT_EQ(ended, 1);
        EXPECT_TRUE(w.GetLog().Contains("A NIGHT HAS ENDED"));
        EXPECT_EQ(a.rig.stats->Items().size(), c.itemsAfter);
        for (size_t i = 0; i < c.ammoAfter.size(); ++i) EXPECT_EQ(a.rig.stats->GetAmmunition()[i].Amount(), c.ammoAfter[i]);
        EXPECT_EQ(a.hud->NightSummaryShort(), c.inBase ? a.night->inBaseNightSummary : a.night->outsideBaseNightSummary);
        EXPECT_TRUE(a.summary->ActiveSelf()) << "the summary is open";
        // The outside cases start at x 20, z 40, so arriving at -38, 170 means the night's end
        // moved the player. The height is left unchecked.
        Vector3 at = a.rig.object->GetTransform()->Position();
        EXPECT_NEAR(at.x, -38.0f, 1e-3);
        EXPECT_NEAR(at.z, 170.0f, 1e-3);
        // The running number is one ahead of the finished count: after one night has passed, the
        // current night is 2.
        EXPECT_EQ(a.night->NightsPassed(), 1);
        EXPECT_EQ(a.night->CurrentNight(), 2);
        // The night's end stops game time. Tests that go on after it have to start the next night,
        // or set the scale themselves, before game time moves again.
        EXPECT_EQ(Time::timeScale, 0.0f);
        // The save has to come last in the night's end. Written any earlier, the record of an
        // outside case would still show 0 nights or the two items held before the loss.
        auto stored = AdventureKit::Stored();
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->nightsPassed, 1) << "saved after the count";
        EXPECT_EQ(stored->ownedItems.Count(), static_cast<int>(c.itemsAfter)) << "saved after the penalty";
    }
}

TEST(RPGameController, TheSummaryIsShownInThePlayersLanguage) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    AdventureKit a(w, assets, {.nightLength = 1});
    ASSERT_TRUE(Localisation::SetLanguage("Polish"));
    a.base->OnPlayerPresenceChanged(false);
    ASSERT_TRUE(a.StepUntilNightEnds());
    EXPECT_EQ(a.hud->NightSummaryShort(), Localisation::Translate(a.night->outsideBaseNightSummary, "Polish"));
    // Guards the check above: if the translation simply returned its input, the first comparison
    // would hold for English text as well.
    EXPECT_NE(a.hud->NightSummaryShort(), a.night->outsideBaseNightSummary);
    // The language is set through a static call and does not belong to this world. The first test
    // compares the summary with the untranslated text, so English has to be put back.
    Localisation::SetLanguage("English");
}

TEST(RPGameController, TheClockStandsStillWhileThePlayerLiesDead) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    AdventureKit a(w, assets, {.nightLength = 3});
    // After 1.2 s one whole second has been counted, which leaves 2 of the 3.
    w.StepSeconds(1.2f);
    int left = a.night->CurrentNightTimeLeft();
    EXPECT_EQ(left, 2);
    a.rig.health->SetHealthPoints(0);
    // Five seconds is well over the 2 that remain, so a clock that kept running would have ended
    // the night by now.
    w.StepSeconds(5.0f);
    EXPECT_EQ(a.night->CurrentNightTimeLeft(), left);
    EXPECT_FALSE(a.night->IsBetweenNights()) << "no night ends behind the game-over window";
    // Health above zero is enough to set the clock going again; the night then ends without being
    // restarted.
    a.rig.health->SetHealthPoints(3);
    EXPECT_TRUE(a.StepUntilNightEnds(5.0f));
}

TEST(RPGameController, TheNextNightRunsWhateverBecameOfTheVideo) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    AdventureKit a(w, assets, {.nightLength = 1});
    ASSERT_TRUE(a.StepUntilNightEnds());
    ASSERT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(a.fade->ActiveSelf()) << "the screen went dark at the night's end";
    // The test makes this call itself, so the next night does not hinge on a video having played
    // to its end. It must undo both things the night's end did: the stopped time and the dark
    // screen.
    a.night->StartNewNight();
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(a.fade->ActiveSelf()) << "and lifts for the next night";
    EXPECT_FALSE(a.night->IsBetweenNights());
    // Asked again while it runs: still one night counting down.
    a.night->StartNewNight();
    EXPECT_TRUE(w.GetLog().ContainsSubstring("while a night is running"));
    ASSERT_TRUE(a.StepUntilNightEnds(3.0f));
    // One count for each night that ended. If the repeated start had set a second countdown going,
    // a night could be counted twice and this would not be 2.
    EXPECT_EQ(a.night->NightsPassed(), 2);
    EXPECT_EQ(AdventureKit::Stored()->nightsPassed, 2);
}

TEST(RPGameController, SleepingEndsTheNightAtTheNextTick) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    AdventureKit a(w, assets, {.nightLength = 300});
    std::vector<int> shown;
    // Connected after the kit has begun the night, so the list holds only reports made from here
    // on.
    EventConnection c = Connect(a.night->OnTimeLeftUpdated, [&](int s) { shown.push_back(s); });
    // Stops short of the first full second, so that the next tick is the one that has to end the
    // night.
    w.StepSeconds(0.5f);
    a.night->EndNightNow();
    ASSERT_TRUE(a.StepUntilNightEnds(3.0f));
    // A single report of 0 shows that the remaining time was dropped to nothing and did not run
    // down. An ordinary tick of this 300 s night would have put 299 in the list first.
    EXPECT_EQ(shown, (std::vector<int>{0}));
    // Asked to end again between nights: nothing more is counted.
    a.night->EndNight();
    a.night->EndNightNow();
    // The night's end left the scale at 0. Without this line game time would stand still and the
    // steps below could not show whether a stray countdown is left.
    Time::timeScale = 1.0f;
    w.StepSeconds(3.0f);
    EXPECT_EQ(a.night->NightsPassed(), 1);
}

TEST(RPGameController, BuffsEndWithTheNightAndDoNotCarryIntoANewGame) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    // Left over from a game that was quit with a bonus running.
    GlobalVariables::experienceMultiplier = 2;
    GlobalVariables::movementSpeedMultiplier = 2.0f;
    AdventureKit a(w, assets, {.nightLength = 2});
    EXPECT_EQ(GlobalVariables::experienceMultiplier, 1);
    EXPECT_EQ(GlobalVariables::movementSpeedMultiplier, 1.0f);
    // The bonus is set 1.5 s into a 2 s night, after the reset at the start, so only the night's
    // end is left to bring it back to 1.
    w.StepSeconds(1.5f);
    GlobalVariables::experienceMultiplier = 2;
    GlobalVariables::movementSpeedMultiplier = 2.0f;
    ASSERT_TRUE(a.StepUntilNightEnds());
    EXPECT_EQ(GlobalVariables::experienceMultiplier, 1);
    EXPECT_EQ(GlobalVariables::movementSpeedMultiplier, 1.0f);
}

TEST(RPGameController, SpawnersLayOutAndTakeBackInTheirOrderAndEventsHearTheDay) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    // With begin off, the controller's containers can be filled before the first night starts.
    // Begin() further down then lays out the spawners and tells the events.
    AdventureKit a(w, assets, {.nightLength = 1, .begin = false});
    CountingSpawner::calls.clear();
    // Builds a parent with one spawner child and one plain child, and stores the parent in the
    // given field. The child carries the short name, so entries read like "spawn cans" and
    // Find("cash") below gets the spawner's object and not its container.
    auto container = [&](const char* name, Ref<GameObject>& field) {
        GameObject* box = w.Create(std::string(name) + "Spawners");
        w.Create(name, box)->AddComponent<CountingSpawner>();
        // A child without a spawner is passed over.
        w.Create(std::string(name) + "Lamp", box);
        field = Ref<GameObject>(box);
    };
    // Wired in a different order from the expected one (ammo before cans, stone before parts), so
    // the calls cannot pass by merely following the order of creation.
    container("ammo", a.night->ammoSpawnersT);
    container("cans", a.night->foodCanSpawnersT);
    container("cash", a.night->cashSpawnersT);
    container("junk", a.night->resourcesSpawnersJunkT);
    container("cloth", a.night->resourcesSpawnersClothT);
    container("wood", a.night->resourcesSpawnersWoodT);
    container("stone", a.night->resourcesSpawnersStoneT);
    container("parts", a.night->resourcesSpawnersElectronicPartsT);
    GameObject* events = w.Create("Events");
    auto* fire = w.Create("Fire", events)->AddComponent<DayRecorder>();
    a.night->eventsInGameContainer = Ref<GameObject>(events);
    GameObject* survivors = w.Create("Survivors");
    auto* nurse = w.Create("Nurse", survivors)->AddComponent<DayRecorder>();
    a.night->survivorsContainer = Ref<GameObject>(survivors);
    // Day events are given the nights passed plus one, so a count of 0 makes this day 1.
    a.night->SetNightsPassed(0);
    a.Begin();
    w.Step();
    const std::vector<std::string> order = {"cans", "ammo", "cash", "junk", "cloth", "wood", "parts", "stone"};
    std::vector<std::string> spawned;
    for (const auto& o : order) spawned.push_back("spawn " + o);
    EXPECT_EQ(CountingSpawner::calls, spawned);
    EXPECT_EQ(fire->days, (std::vector<int>{1}));
    EXPECT_EQ(nurse->days, (std::vector<int>{1}));
    // Emptied so that the next comparison sees only what the night's end asks for. The spawners
    // are taken back in the same order they were laid out, not in reverse.
    CountingSpawner::calls.clear();
    ASSERT_TRUE(a.StepUntilNightEnds());
    std::vector<std::string> taken;
    for (const auto& o : order) taken.push_back("take " + o);
    EXPECT_EQ(CountingSpawner::calls, taken);
    // A spawner gone meanwhile is passed over.
    Destroy(GameObject::Find("cash"));
    w.Step();
    CountingSpawner::calls.clear();
    a.night->StartNewNight();
    w.Step(2);
    // Seven calls from eight containers: the cash container is still wired but no longer has a
    // spawner in it, and the ones after it are still reached.
    EXPECT_EQ(CountingSpawner::calls.size(), order.size() - 1);
    // One night has passed by now, so the event hears 2. The second entry also shows it is told
    // once per night.
    EXPECT_EQ(fire->days, (std::vector<int>{1, 2}));
}

TEST(RPGameController, TheLoadedNightCountIsTheDayEventsSee) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    {
        // SaveToFile takes no record, so the one to be stored is first made the shared instance.
        // This must happen before the kit is built, so that the file is there when the game loads.
        RPGPlayerData r;
        r.level = 1;
        r.expGate = 10;
        r.nightsPassed = 6;
        RPGPlayerData::SetInstance(std::make_unique<RPGPlayerData>(r));
        ASSERT_TRUE(RPGPlayerDataSerializer::SaveToFile());
    }
    AdventureKit a(w, assets, {.begin = false});
    GameObject* events = w.Create("Events");
    auto* raid = w.Create("Raid", events)->AddComponent<DayRecorder>();
    a.night->eventsInGameContainer = Ref<GameObject>(events);
    a.Begin();
    w.Step();
    // Six nights loaded plus one gives day 7. A controller that told its events before loading
    // would have said 1.
    EXPECT_EQ(raid->days, (std::vector<int>{7}));
}

TEST(RPGameController, RewardsFollowTheLastButtonPressed) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    AdventureKit a(w, assets, {.nightLength = 1});
    ASSERT_TRUE(a.StepUntilNightEnds());
    // No button pressed yet: the shop's money claim.
    a.night->ConsumeReward();
    EXPECT_TRUE(w.GetLog().Contains("SHOP REWARD ENABLED"));
    // The press only records which reward is meant; ConsumeReward is what hands it out. The choice
    // is kept between the two calls.
    ArenaServices::OnRewardedButtonClicked(AdRewards::Respawn);
    a.night->ConsumeReward();
    EXPECT_TRUE(w.GetLog().Contains("RESPAWN!"));
    // Time was stopped when the night ended, and after the respawn reward it has to be running
    // again.
    EXPECT_EQ(Time::timeScale, 1.0f);
    int launched = 0;
    EventConnection c = Connect(a.night->OnExpMultiplierLaunched, [&] { ++launched; });
    ArenaServices::OnRewardedButtonClicked(AdRewards::ExpMultiplierIncrease);
    a.night->ConsumeReward();
    a.night->ConsumeReward();  // the same reward again, without a new press
    // Consuming a reward does not clear the choice, so two calls after one press launch the
    // multiplier twice.
    EXPECT_EQ(launched, 2);
    EXPECT_EQ(w.GetLog().Count("EXP MULTIPLIER ACTIVATED!"), 2u);
}

TEST(RPGameController, ASecondControllerGivesWayToTheFirst) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    AdventureKit a(w, assets);
    GameObject* other = w.Create("OtherNight");
    other->AddComponent<RPGameController>();
    w.Step();
    EXPECT_EQ(RPGameController::Instance(), a.night);
    // The object is still there to be asked: only the extra component is removed, not the object
    // that carried it.
    EXPECT_EQ(other->GetComponent<RPGameController>(), nullptr);
}

TEST(TimeUpdater, ShowsMinutesSecondsAndTheNight) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    AdventureKit a(w, assets, {.nightLength = 600});
    GameObject* clock = w.Create("Clock");
    // Kept off while the labels are wired, so the updater does not start up with empty references.
    clock->SetActive(false);
    auto* updater = clock->AddComponent<TimeUpdater>();
    Text* labels[3];
    for (int i = 0; i < 3; ++i) labels[i] = w.Create("Label", clock)->AddComponent<Text>();
    updater->minutes = Ref<Text>(labels[0]);
    updater->seconds = Ref<Text>(labels[1]);
    updater->nightCount = Ref<Text>(labels[2]);
    clock->SetActive(true);
    w.Step();
    struct Case {
        int left;
        const char* minutes;
        const char* seconds;
    };
    // 65 s is one minute and 5 s, shown as "1" and "05": seconds are padded to two digits and
    // minutes are not. 600 and 0 cover a two-digit minute and the end of the night.
    for (const Case c : {Case{65, "1", "05"}, Case{600, "10", "00"}, Case{0, "0", "00"}, Case{59, "0", "59"}}) {
        // The event is raised by hand and the labels are read with no step between, so the updater
        // must write them within the call.
        a.night->OnTimeLeftUpdated(c.left);
        EXPECT_EQ(labels[0]->GetText(), c.minutes) << c.left;
        EXPECT_EQ(labels[1]->GetText(), c.seconds) << c.left;
        EXPECT_EQ(labels[2]->GetText(), "1");
    }
    // The clock follows the running night.
    w.StepSeconds(1.1f);
    // One second off 600 leaves 599, which is 9 minutes 59. The values raised by hand above did
    // not touch the real countdown.
    EXPECT_EQ(labels[0]->GetText(), "9");
    EXPECT_EQ(labels[1]->GetText(), "59");
}

TEST(TimeUpdater, AClockThatCameFirstListensOnceTheNightControllerIsThere) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    GameObject* clock = w.Create("Clock");
    clock->SetActive(false);
    auto* updater = clock->AddComponent<TimeUpdater>();
    // Only the minutes label is wired. The updater has to work with the other two left unset.
    updater->minutes = Ref<Text>(w.Create("Minutes", clock)->AddComponent<Text>());
    clock->SetActive(true);
    // The clock runs for two steps with no night controller in the world, so it cannot connect at
    // its start and has to do so later.
    w.Step(2);
    AdventureKit a(w, assets, {.nightLength = 130});
    w.StepSeconds(1.1f);
    // 130 less one second is 129, which is 2 minutes and 9 seconds.
    EXPECT_EQ(updater->minutes->GetText(), "2");
}

TEST(TimeUpdater, OutlivingTheNightControllerIsHarmless) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    AdventureKit a(w, assets);
    GameObject* clock = w.Create("Clock");
    clock->AddComponent<TimeUpdater>();
    w.Step();
    // The controller goes first and the clock a step later, so the clock is taken down when the
    // thing it listened to no longer exists. Getting through without a crash is the whole check.
    Destroy(a.controllers);
    w.Step();
    Destroy(clock);
    w.Step();
    SUCCEED();
}

}  // namespace
}  // namespace gn::game
