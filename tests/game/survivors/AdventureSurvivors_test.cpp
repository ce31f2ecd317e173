// The survivors as authored in "SA_Demo": every identity has its figure at the base and
// a figure waiting in the world, a rescue there stands at the base after a save and a
// reload into a new scene, and each base figure carries what its trade needs.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/adventure/PlayerBaseController.h"
#include "game/adventure/RPGSaveFileController.h"
#include "game/adventure/RPGameController.h"
#include "game/frame/GlobalVariables.h"
#include "game/services/SurvivorLinks.h"
#include "game/survivors/SniperController.h"
#include "game/survivors/SurvivorController.h"
#include "game/survivors/SurvivorFrightened.h"
#include "game/survivors/SurvivorPickUp.h"
#include "game/survivors/SurvivorRewardedAdBonus.h"
#include "game/survivors/SurvivorServices.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/localisation/Localisation.h"
#include "support/HeadlessWorld.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;
namespace fs = std::filesystem;

// Loads the authored scene into a headless world and checks that its objects agree with the
// Survivors enum, then plays a rescue and a video offer through them. Objects are found by path,
// and a survivor's path ends in the enum's own name for it, so a renamed figure fails here. The
// game mode, the active scene and the SurvivorServices slots are global: where the mode matters it
// is set before the scene loads, and each test puts the mode back when it ends.
GameObject* At(const std::string& path) { return SceneManager::ActiveScene()->FindByPath(path); }

// Being a destructor, this also runs when an ASSERT leaves the test early. The tests declare it
// before their world, so it is destroyed last and the world is torn down with the mode it ran in.
struct Reset {
    ~Reset() {
        GlobalVariables::GameMode = GameMode::Arena;
        Input::ReleaseAll();
    }
};

TEST(AdventureSurvivors, EverySurvivorHasAFigureWaitingAndOneAtTheBaseBothOff) {
    Reset reset;
    HeadlessWorld w;
    w.LoadScene("SA_Demo");
    // As authored, before the first night's events switch the day's survivor on.
    std::vector<std::string> waitingOn;
    // The cast from a running number relies on the enum's values being contiguous from 0. A figure
    // that is absent is passed over here; the second loop asserts that it exists.
    for (int i = 0; i < EnumCount<Survivors>(); ++i) {
        const std::string& name = EnumName(static_cast<Survivors>(i));
        if (GameObject* g = At("SurvivorsWaiting/" + name); g && g->ActiveSelf()) waitingOn.push_back(name);
    }
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(waitingOn.empty()) << waitingOn.front();
    w.Step(3);
    PlayerBaseController* base = PlayerBaseController::Instance();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->sniper.Get(), At("BaseSurvivors/Sniper"));
    for (int i = 0; i < EnumCount<Survivors>(); ++i) {
        auto who = static_cast<Survivors>(i);
        const std::string& name = EnumName(who);
        // An ASSERT below ends the whole test, not just this turn of the loop, so the trace names
        // the survivor it stopped at.
        SCOPED_TRACE(name);
        GameObject* waiting = At("SurvivorsWaiting/" + name);
        GameObject* figure = At("BaseSurvivors/" + name);
        ASSERT_NE(waiting, nullptr);
        ASSERT_NE(figure, nullptr);
        EXPECT_FALSE(figure->ActiveSelf()) << "the rescue switches it on";
        auto* pick = waiting->GetComponent<SurvivorPickUp>();
        ASSERT_NE(pick, nullptr);
        EXPECT_EQ(pick->survivorID, who);
        EXPECT_TRUE(Localisation::HasKey(pick->survivorPhrase)) << pick->survivorPhrase;
        // Points at the first matching element in the base's own list, so GetSurvivors has to hand
        // out a reference for the pointer to stay valid after the loop.
        const SurvivorContainer* entry = nullptr;
        for (const SurvivorContainer& c : base->GetSurvivors())
            if (c.Survivor() == who && !entry) entry = &c;
        ASSERT_NE(entry, nullptr) << "the base has a place for every survivor";
        EXPECT_EQ(entry->SurvivorObject(), figure);
        // The sniper shoots instead of offering a service, so the service, fright and animator
        // checks below are not asked of it.
        if (who == Survivors::Sniper) {
            EXPECT_NE(figure->GetComponent<SniperController>(), nullptr);
            continue;
        }
        auto* service = figure->GetComponent<SurvivorController>();
        ASSERT_NE(service, nullptr);
        EXPECT_TRUE(Localisation::HasKey(service->information)) << service->information;
        EXPECT_NE(figure->GetComponent<SurvivorFrightened>(), nullptr);
        auto* animator = figure->GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        // SurvivorFrightened drives the animator through this name, so the controller asset must
        // declare it letter for letter.
        EXPECT_TRUE(animator->HasParameter("isFrightened"));
    }
}

TEST(AdventureSurvivors, ARescueInTheMapStandsAtTheBaseAfterASaveAndAReload) {
    Reset reset;
    std::string kept = gn::test::MakeTempDir("survivors-map");
    {
        // The block ends the first world before the second begins, so the static lookups behind At
        // and Instance speak of one world at a time.
        HeadlessWorld w;
        // As the game starts the map: in adventure mode.
        GlobalVariables::GameMode = GameMode::Adventure;
        w.LoadScene("SA_Demo");
        w.Step(3);
        GameObject* waiting = At("SurvivorsWaiting/Nurse");
        // Switched on by hand, so the test does not depend on which survivor the first night
        // picks.
        waiting->SetActive(true);
        waiting->GetComponent<SurvivorPickUp>()->Interact();
        EXPECT_FALSE(waiting->ActiveSelf());
        EXPECT_TRUE(At("BaseSurvivors/Nurse")->ActiveSelf());
        ASSERT_TRUE(RPGameController::Instance()->SaveController()->SaveGameToFile());
        fs::copy(w.DataDir(), kept, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    HeadlessWorld w;
    // The save has to be in place before the scene loads, because the adventure reads it while
    // starting. Files already there are overwritten; without that option the copy would fail on
    // them.
    fs::copy(kept, w.DataDir(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::remove_all(kept);
    GlobalVariables::GameMode = GameMode::Adventure;
    w.LoadScene("SA_Demo");
    w.Step(3);
    ASSERT_TRUE(w.GetLog().Contains("LOAD SUCCESS"));
    EXPECT_TRUE(At("BaseSurvivors/Nurse")->ActiveSelf());
    // The thief was not rescued, so this shows that the reload switches on only the figures named
    // in the save.
    EXPECT_FALSE(At("BaseSurvivors/Thief")->ActiveSelf());
    // The rescued survivor does not wait in the world again, whoever switches it on.
    GameObject* waiting = At("SurvivorsWaiting/Nurse");
    waiting->SetActive(true);
    // No frame passes in between: the pick-up switches its own object off again within the
    // SetActive call.
    EXPECT_FALSE(waiting->ActiveSelf());
    for (const std::string& line : w.GetLog().Lines()) {
        EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
        EXPECT_EQ(line.find("[warning]"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace gn::game

namespace gn::game {
namespace {

TEST(AdventureSurvivors, TheBarmanAtTheBaseOffersHisVideoInTheHudsOfferWindow) {
    Reset reset;
    HeadlessWorld w;
    GlobalVariables::GameMode = GameMode::Adventure;
    w.LoadScene("SA_Demo");
    w.Step(3);
    // As the game starts: the survivors' links to the voices and the offer window.
    SurvivorLinks::Install();
    // Added straight to the base without a pick-up in the world, which is enough to switch the
    // figure on.
    PlayerBaseController::Instance()->AddSurvivor(Survivors::Barman);
    auto* barman = At("BaseSurvivors/Barman")->GetComponent<SurvivorRewardedAdBonus>();
    ASSERT_NE(barman, nullptr);
    barman->Interact();
    GameObject* window = At("HUD/Canvas/RewardedVideoOffer");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->ActiveSelf());
    // The day's offer counts as used once the window has opened, before any video is watched.
    EXPECT_TRUE(barman->HasReceivedBonusToday());
    // The slots are static and would otherwise carry this scene's links into the next test.
    SurvivorServices::voice.Reset();
    SurvivorServices::rewardedOffer.Reset();
}

}  // namespace
}  // namespace gn::game
