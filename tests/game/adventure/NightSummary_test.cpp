// The night summary and the adventure pause as authored (their prefabs over the kit's
// HUD): the outcome with the save's confirmation only after a save, the leaderboard
// reports, continue into the next night, quitting to the main menu with the player safe
// from harm, and the pause window from its button, its keys and its continue.
#include <gtest/gtest.h>

#include "AdventureKit.h"
#include "game/adventure/AdventurePause.h"
#include "game/adventure/NightSummaryController.h"
#include "game/adventure/RPGLeaderboardsController.h"
#include "game/adventure/RpgPauseWindowController.h"
#include "game/frame/GPGSIds.h"
#include "platform/core/PrefabLibrary.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/services/GameServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;
using test::AdventureKit;

// Calls done(true) before ReportScore or ReportGame returns, so a test can read the list as soon
// as the night has ended, with no waiting. Loading a leaderboard answers false with an empty page.
struct Reporting : GameServicesClient {
    bool signedIn = true;
    struct Report {
        int64_t score;
        std::string board;
        // Holds -1 for a report that came through ReportScore, which carries no summary, and
        // s.waves for one through ReportGame. A count of 0 nights therefore stays distinct from no
        // count.
        int64_t nights;
    };
    std::vector<Report> reports;
    bool IsAuthenticated() const override { return signedIn; }
    // Answers with the same flag as IsAuthenticated, so a signed-out player stays signed out after
    // trying.
    void Authenticate(std::function<void(bool)> done) override { done(signedIn); }
    void ReportScore(int64_t score, const std::string& board, std::function<void(bool)> done) override {
        reports.push_back({score, board, -1});
        done(true);
    }
    void ReportGame(int64_t score, const std::string& board, const ScoreSummary& s,
                    std::function<void(bool)> done) override {
        reports.push_back({score, board, s.waves});
        done(true);
    }
    void ShowLeaderboards() override {}
    void LoadLeaderboard(const std::string&, int, std::function<void(bool, LeaderboardPage)> done) override {
        done(false, {});
    }
};

// Declared ahead of the HeadlessWorld in the tests that use it. Locals are destroyed in reverse
// order, so the client is still installed while the world is torn down.
struct ServicesScope {
    // Valid only until the destructor installs nullptr, so nothing taken from it may be used after
    // the scope ends.
    Reporting* services = nullptr;  // owned by the seam while installed
    explicit ServicesScope(bool signedIn = true) {
        auto owned = std::make_unique<Reporting>();
        owned->signedIn = signedIn;
        // Taken before the move below, which leaves owned empty.
        services = owned.get();
        GameServices::Install(std::move(owned));
    }
    ~ServicesScope() { GameServices::Install(nullptr); }
};

// The kit with the shipped summary and pause windows on its HUD and the night's reporter.
struct Windows {
    AdventureKit& a;
    GameObject* summaryWindow = nullptr;
    NightSummaryController* summary = nullptr;
    GameObject* pauseWindow = nullptr;
    RpgPauseWindowController* pause = nullptr;
    RPGLeaderboardsController* boards = nullptr;

    // Built between an AdventureKit made with begin = false and its Begin(), so the HUD and the
    // night controller already hold these references when the adventure starts. The windows become
    // children of the HUD, and the reporter sits on the kit's controllers object.
    explicit Windows(AdventureKit& kit) : a(kit) {
        auto& prefabs = a.w.GetWorld().GetSystem<PrefabLibrary>();
        summaryWindow = Instantiate(prefabs.Get("ui/NightSummaryWindow"), a.hud->GetTransform());
        summary = summaryWindow->GetComponent<NightSummaryController>();
        a.hud->nightSummaryWindow = Ref<GameObject>(summaryWindow);
        pauseWindow = Instantiate(prefabs.Get("ui/AdventurePauseWindow"), a.hud->GetTransform());
        pause = pauseWindow->GetComponent<RpgPauseWindowController>();
        a.hud->rpgPauseWindow = Ref<GameObject>(pauseWindow);
        boards = a.controllers->AddComponent<RPGLeaderboardsController>();
        a.night->leaderboardsController = Ref<RPGLeaderboardsController>(boards);
    }
    std::string Text() const { return summary->summaryShort->GetText(); }
};

// Every adventure asset as shipped, with the kit's records beside them.
struct Assets : gn::test::TestAssets {
    Assets() { CopyGameAssets(); }
};

// Leaves begin off so that the test can first put its windows on the HUD and then call Begin()
// itself.
test::AdventureOptions Later(int nightLength) { return {.nightLength = nightLength, .begin = false}; }

// Two things vary here: where the player is at the night's end, which picks the outcome phrase,
// and whether the save can be written, which decides if the confirmation follows it.
TEST(NightSummary, TellsTheOutcomeAndConfirmsTheSaveOnlyOnceItIsWritten) {
    struct Case {
        const char* what;
        bool inBase;
        bool saveWorks;
    };
    const Case cases[] = {
        {"home", true, true},
        {"caught outside", false, true},
        {"home, but the save is gone for good", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world and new assets for each case, so that a deleted save or a changed presence
        // does not reach the next one.
        HeadlessWorld w;
        Assets assets;
        AdventureKit a(w, assets, Later(2));
        Windows win(a);
        a.Begin();
        // Set after Begin and before the night ends, as the presence at that moment selects
        // outsideBaseNightSummary. The other cases rely on the kit starting with the player in the
        // base.
        if (!c.inBase) a.base->OnPlayerPresenceChanged(false);
        // The night still ends and the window still opens. Only the confirmation is missing, so
        // the expected text is the outcome alone.
        if (!c.saveWorks) a.save->ForceDeleteSave();
        ASSERT_TRUE(a.StepUntilNightEnds());
        ASSERT_TRUE(win.summaryWindow->ActiveSelf());
        std::string outcome = Localisation::Translate(c.inBase ? a.night->inBaseNightSummary : a.night->outsideBaseNightSummary);
        std::string saved = Localisation::Translate(win.summary->saveSuccessString);
        EXPECT_EQ(win.Text(), c.saveWorks ? outcome + saved : outcome);
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the phrase begins with two line breaks. The controller joins the strings with
        // nothing in between, and the gap has to come from the phrase itself.
        EXPECT_EQ(saved.rfind("\n\n", 0), 0u) << "the save's line stands apart from the outcome";
        // The continue button is always there to press, whatever became of the videos.
        auto* cont = win.summary->continueButton.Get();
        EXPECT_TRUE(cont->IsInteractable());
        w.Step(2);
        EXPECT_EQ(win.summary->continueButtonText->PhraseKey(), win.summary->continueButtonPhrase);
    }
}

TEST(NightSummary, TheNextSaveTextIsAddedOnlyWhileTheWindowIsOpen) {
    HeadlessWorld w;
    Assets assets;
    AdventureKit a(w, assets, Later(1));
    Windows win(a);
    a.Begin();
    ASSERT_TRUE(a.StepUntilNightEnds());
    // The outcome plus one confirmation. The second summary must equal it exactly, so the text has
    // to be built afresh for each night and not grow from the last one.
    std::string once = win.Text();
    // Closes the window, so the save below happens while the summary is not showing.
    win.summary->StartNextNight();
    // A save point used during the night does not write into the closed summary.
    a.save->SaveGameToFile();
    ASSERT_TRUE(a.StepUntilNightEnds(4.0f));
    EXPECT_EQ(win.Text(), once) << "one confirmation for the one save at the night's end";
}

TEST(NightSummary, ReportsTheNightsBeforeThisOneTheLevelAndThePlacedFurniture) {
    // Signed in by default, as nothing is reported otherwise.
    ServicesScope scope;
    HeadlessWorld w;
    Assets assets;
    AdventureKit a(w, assets, Later(1));
    Windows win(a);
    a.Begin();
    RPGPlayerData::Instance()->SetLevel(4);
    // Starts from an empty list, so the two items added below make the count exactly 2.
    RPGPlayerData::Instance()->itemsInBase.emplace();
    RPGPlayerData::Instance()->itemsInBase->Add(CraftedPlacedItem{});
    RPGPlayerData::Instance()->itemsInBase->Add(CraftedPlacedItem{});
    ASSERT_TRUE(a.StepUntilNightEnds());
    // A reference to the live list: it holds three reports after the first night and six after the
    // second without being fetched again.
    auto& r = scope.services->reports;
    // The order is nights, level, furniture. With three reports a night, index 3 below is the
    // second night's report of nights passed.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].board, GPGSIds::leaderboard_passed_nights_sandbox);
    EXPECT_EQ(r[0].score, 0) << "the first night is not yet counted when the window opens";
    EXPECT_EQ(r[1].board, GPGSIds::leaderboard_highest_experience_level_sandbox);
    EXPECT_EQ(r[1].score, 4);
    EXPECT_EQ(r[2].board, GPGSIds::leaderboard_crafted_items_sandbox);
    EXPECT_EQ(r[2].score, 2);
    // Continue, and the second night reports one night behind the player.
    win.summary->StartNextNight();
    ASSERT_TRUE(a.StepUntilNightEnds(4.0f));
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[3].score, 1);
    // A value of 1 and not -1 also shows that the nights went through ReportGame, with the count
    // in its summary.
    EXPECT_EQ(r[3].nights, 1);
}

TEST(NightSummary, ASignedOutPlayerReportsNothingAndHearsNothing) {
    ServicesScope scope(false);
    HeadlessWorld w;
    Assets assets;
    AdventureKit a(w, assets, Later(1));
    Windows win(a);
    a.Begin();
    // Marks the end of the log before the night ends, so that lines written while setting up are
    // not searched.
    size_t before = w.GetLog().Lines().size();
    ASSERT_TRUE(a.StepUntilNightEnds());
    EXPECT_TRUE(scope.services->reports.empty());
    // The word is searched without its first letter, so both a capital and a small one are found.
    for (size_t i = before; i < w.GetLog().Lines().size(); ++i)
        EXPECT_EQ(w.GetLog().Lines()[i].find("eaderboard"), std::string::npos) << w.GetLog().Lines()[i];
}

TEST(RPGLeaderboardsController, NamesTheThreeAdventureBoardsAndNothingElse) {
    // The numbers follow the enum and not the order in which a night reports: level is 0 here, yet
    // it is the second report. Values on either side of the range give an empty id.
    const std::pair<int, std::string> cases[] = {
        {0, GPGSIds::leaderboard_highest_experience_level_sandbox},
        {1, GPGSIds::leaderboard_passed_nights_sandbox},
        {2, GPGSIds::leaderboard_crafted_items_sandbox},
        {3, ""},
        {-1, ""},
    };
    for (const auto& [value, id] : cases)
        EXPECT_EQ(RPGLeaderboardsController::GetLeaderboard(static_cast<Leaderboards>(value)), id) << value;
    // The client is signed in, so an empty list below can only mean that the missing board stopped
    // the report.
    ServicesScope scope;
    HeadlessWorld w;
    RPGLeaderboardsController* boards = w.Create("Boards")->AddComponent<RPGLeaderboardsController>();
    boards->ReportScore(5, static_cast<Leaderboards>(9));
    EXPECT_TRUE(scope.services->reports.empty()) << "no board, no report";
}

TEST(NightSummary, ContinueStartsTheNextNightWithTimeRunning) {
    HeadlessWorld w;
    Assets assets;
    AdventureKit a(w, assets, Later(2));
    Windows win(a);
    a.Begin();
    ASSERT_TRUE(a.StepUntilNightEnds());
    // The open summary counts as a pause. Continue has to clear this as well as the time scale, or
    // the game would still take itself for paused.
    EXPECT_TRUE(AdventurePause::IsAnyOpen());
    // Press acts within the call, so the next four checks need no frame in between.
    win.summary->continueButton->Press();
    EXPECT_FALSE(win.summaryWindow->ActiveSelf());
    EXPECT_FALSE(AdventurePause::IsAnyOpen());
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(a.night->IsBetweenNights());
    // 1.1 seconds into a night of 2 takes one whole second off the clock and leaves 1. The extra
    // tenth keeps the check clear of the exact boundary.
    w.StepSeconds(1.1f);
    EXPECT_EQ(a.night->CurrentNightTimeLeft(), 1) << "the clock runs again";
    ASSERT_TRUE(a.StepUntilNightEnds(4.0f));
    // One night from each end, in memory and, on the next line, in the file: the second night's
    // end saved again.
    EXPECT_EQ(a.night->NightsPassed(), 2);
    EXPECT_EQ(AdventureKit::Stored()->nightsPassed, 2);
}

TEST(NightSummary, QuittingGoesToTheMainMenuWithThePlayerOutOfHarmsWay) {
    HeadlessWorld w;
    Assets assets;
    AdventureKit a(w, assets, Later(1));
    Windows win(a);
    a.Begin();
    ASSERT_TRUE(a.StepUntilNightEnds());
    // The save made at the night's end, kept to compare with the file once the menu is up.
    auto stored = AdventureKit::Stored();
    ASSERT_TRUE(stored);
    win.summary->quitButton->Press();
    // Time runs again at once while the adventure scene is still loaded, which is why the player
    // has to be out of harm from this moment.
    EXPECT_EQ(Time::timeScale, 1.0f);
    // A raid zombie still about bites behind the black screen: the player takes no harm,
    // so no death can bring its penalty onto the save just made.
    int before = a.rig.health->HealthPoints();
    // More than the whole health, so a player who could still be hurt would die here instead of
    // losing a few points.
    a.rig.health->ReceiveDamage(before + 5);
    EXPECT_EQ(a.rig.health->HealthPoints(), before);
    // Continue is no longer taken once the quit has begun.
    win.summary->StartNextNight();
    // Still between nights, so the call above was ignored. A night started now would run on behind
    // the black screen.
    EXPECT_TRUE(a.night->IsBetweenNights());
    w.StepSeconds(0.9f);
    EXPECT_NE(SceneManager::ActiveSceneName(), "MainMenu") << "the screen goes dark first";
    ASSERT_TRUE(w.StepUntil([] { return SceneManager::ActiveSceneName() == "MainMenu"; }, 60));
    auto after = AdventureKit::Stored();
    ASSERT_TRUE(after);
    // Nights and item count match the file from before the quit, so leaving added no night and
    // lost no item.
    EXPECT_EQ(after->nightsPassed, stored->nightsPassed);
    EXPECT_EQ(after->ownedItems.Count(), stored->ownedItems.Count());
}

// Each case pairs one way to open the pause with one way to close it, including a mixed pair, so
// that closing does not depend on the device that opened it.
TEST(RpgPauseWindow, ThePauseButtonAndKeysStopTimeAndContinueRestartsIt) {
    struct Case {
        const char* what;
        std::function<void(AdventureKit&, Windows&)> open, close;
    };
    // The returned lambda keeps only the pointer to the key name. That holds because the names
    // passed in are string literals, which live as long as the program.
    auto press = [](const char* key) {
        return [key](AdventureKit& a, Windows&) { a.w.TapKey(key); };
    };
    // A frame with the button down and a frame with it up, so that using this again to close the
    // window counts as a new press.
    auto start = [](AdventureKit& a, Windows&) {
        Input::ControllerButton("Start", true);
        a.w.Step();
        Input::ControllerButton("Start", false);
        a.w.Step();
    };
    const Case cases[] = {
        {"the hub's pause", [](AdventureKit& a, Windows&) { a.hud->OpenRpgPauseWindow(); },
         [](AdventureKit&, Windows& win) { win.pause->continueButton->Press(); }},
        {"escape, and escape again", press("escape"), press("escape")},
        {"a controller's Start, and Start again", start, start},
        {"Start, then Escape", start, press("escape")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessWorld w;
        Assets assets;
        AdventureKit a(w, assets, Later(5));
        Windows win(a);
        a.Begin();
        // Half a second past a tick: a night of 5 shows 4 here. After the pause another 1.1
        // seconds make 2.6 in all, and the clock shows 3, which is the left - 1 expected below.
        w.StepSeconds(1.5f);
        c.open(a, win);
        ASSERT_TRUE(win.pauseWindow->ActiveSelf());
        EXPECT_EQ(Time::timeScale, 0.0f);
        int left = a.night->CurrentNightTimeLeft();
        // If the clock ignored the time scale, these frames would bring the number down.
        w.Step(120);
        EXPECT_EQ(a.night->CurrentNightTimeLeft(), left) << "the night stands still";
        c.close(a, win);
        EXPECT_FALSE(win.pauseWindow->ActiveSelf());
        EXPECT_EQ(Time::timeScale, 1.0f);
        EXPECT_FALSE(AdventurePause::IsAnyOpen());
        w.StepSeconds(1.1f);
        EXPECT_EQ(a.night->CurrentNightTimeLeft(), left - 1);
    }
}

TEST(RpgPauseWindow, OptionsOpenOverItAndGoWithIt) {
    HeadlessWorld w;
    Assets assets;
    AdventureKit a(w, assets, Later(5));
    Windows win(a);
    a.Begin();
    a.hud->OpenRpgPauseWindow();
    win.pause->optionsButton->Press();
    GameObject* options = win.pause->optionsWindow.Get();
    // Stops the test here on an empty reference, as the lines below dereference the pointer.
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->ActiveInHierarchy());
    // Closes the pause while the options are still open on top of it. ActiveSelf below reads the
    // window's own switch, so the check cannot pass merely because a parent was switched off.
    win.pause->ContinueGame();
    EXPECT_FALSE(options->ActiveSelf()) << "a closed pause leaves no options window behind";
}

TEST(RpgPauseWindow, IsNotOfferedBetweenNights) {
    HeadlessWorld w;
    Assets assets;
    AdventureKit a(w, assets, Later(1));
    Windows win(a);
    a.Begin();
    ASSERT_TRUE(a.StepUntilNightEnds());
    // Both routes are tried, the hub's call and the key. Neither may open the pause, close the
    // summary or set time running.
    a.hud->OpenRpgPauseWindow();
    Input::PressKey("escape");
    w.Step();
    Input::ReleaseKey("escape");
    w.Step();
    EXPECT_FALSE(win.pauseWindow->ActiveSelf());
    EXPECT_TRUE(win.summaryWindow->ActiveSelf());
    EXPECT_EQ(Time::timeScale, 0.0f);
}

TEST(RpgPauseWindow, QuittingMidNightSavesNothingAndTheNightCannotEndBehindTheFade) {
    HeadlessWorld w;
    Assets assets;
    AdventureKit a(w, assets, Later(2));
    Windows win(a);
    a.Begin();
    // Lets one night end properly first, so that there is a save to compare with and one ended
    // night in the log.
    ASSERT_TRUE(a.StepUntilNightEnds());
    win.summary->StartNextNight();
    auto stored = AdventureKit::Stored();
    ASSERT_TRUE(stored);
    // Out in the world with a second of the night left, gold in the pocket.
    a.base->OnPlayerPresenceChanged(false);
    a.rig.object->GetTransform()->SetPosition({30.0f, 0.0f, 40.0f});
    // The extra 500 exists only in the player's stats. Any save made while quitting would carry it
    // into the file, where the money check at the end would find it.
    a.rig.stats->SetMoney(a.rig.stats->Money() + 500);
    // 1.2 seconds of a 2 second night leave 1 on the clock, so the night is close enough to its
    // end to run out during the fade if quitting did not hold it.
    w.StepSeconds(1.2f);
    ASSERT_EQ(a.night->CurrentNightTimeLeft(), 1);
    a.hud->OpenRpgPauseWindow();
    win.pause->mainMenuButton->Press();
    // Read straight after the press, with no frame between: the player is back at the base before
    // the fade. Only x and z are compared, so the height is left open.
    Vector3 at = a.rig.object->GetTransform()->Position();
    EXPECT_NEAR(at.x, a.night->respawnBasePosition.x, 1e-3);
    EXPECT_NEAR(at.z, a.night->respawnBasePosition.z, 1e-3);
    EXPECT_EQ(Time::timeScale, 1.0f);
    int health = a.rig.health->HealthPoints();
    // Exactly the whole health, enough to kill a player who was not protected.
    a.rig.health->ReceiveDamage(health);
    EXPECT_EQ(a.rig.health->HealthPoints(), health);
    win.pause->continueButton->Press();
    EXPECT_TRUE(win.pauseWindow->ActiveSelf()) << "no way back once leaving";
    ASSERT_TRUE(w.StepUntil([] { return SceneManager::ActiveSceneName() == "MainMenu"; }, 90));
    // The count covers the whole test, so a second night ending behind the fade would make it 2.
    EXPECT_EQ(w.GetLog().Count("A NIGHT HAS ENDED"), 1u) << "only the first night ended";
    auto after = AdventureKit::Stored();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->nightsPassed, stored->nightsPassed);
    EXPECT_EQ(after->money, stored->money);
}

}  // namespace
}  // namespace gn::game
