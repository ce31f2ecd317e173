/*
 * Drives the leaderboards window through score service clients that each test installs: the local
 * one, which keeps real entries, and two fakes, one that holds its answers back and one that turns
 * names down. A test installs its client, signs in where the case needs it, opens the window and
 * then reads the window's texts and visibility. The client is shared through GameServices, so it
 * must be in place before the window opens, because opening already asks for a board. The player's
 * name travels through Settings and is picked up when Authenticate is called, not when the setting
 * is written.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/frame/GPGSIds.h"
#include "game/services/LeaderboardsWindowController.h"
#include "platform/Settings.h"
#include "platform/input/Input.h"
#include "platform/ui/InputField.h"
#include "platform/localisation/Localisation.h"
#include "platform/core/PrefabLibrary.h"
#include "platform/core/World.h"
#include "platform/services/LocalGameServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/HeadlessWorld.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;

// Installs a client for one test and puts the signed-out stand-in back afterwards.
template <class Client>
struct Installed {
    // Borrowed: GameServices owns the client, so this pointer is good only until another client is
    // installed.
    Client* client;
    // The pointer is taken in the initialiser, before the body moves the owner away; read after
    // the move it would be null.
    explicit Installed(std::unique_ptr<Client> owned) : client(owned.get()) { GameServices::Install(std::move(owned)); }
    // Tests declare this after their HeadlessWorld, so it runs first and the client is replaced
    // while the world still stands.
    ~Installed() { GameServices::Install(nullptr); }
};

// Returns null when no active window exists. A closed window is inactive, not destroyed, and
// counts as absent here.
LeaderboardsWindowController* OpenWindow() {
    return FindObjectOfType<LeaderboardsWindowController>();
}

// An empty reference counts as not shown. Being active in the hierarchy matters because a row can
// be switched on itself and still be hidden by a parent.
bool Shown(const Ref<GameObject>& o) { return o && o->ActiveInHierarchy(); }
bool Shown(const Ref<Text>& t) { return t && t->GetGameObject()->ActiveInHierarchy(); }

TEST(LeaderboardsWindow, ListsTheBestEntriesAndThePlayersOwnRank) {
    HeadlessWorld w;
    w.LoadScene(GN_TEST_SCENES_DIR "/UiSample.json");
    Settings::SetString(LocalGameServices::PlayerNameKey, "Ada");
    Installed<LocalGameServices> services(std::make_unique<LocalGameServices>());
    services.client->Authenticate(nullptr);
    // The lower second score must not replace the first: the own row is later expected to say
    // 1000, not 900.
    services.client->ReportScore(1000, GPGSIds::leaderboard_highscores__purists, nullptr);
    services.client->ReportScore(900, GPGSIds::leaderboard_highscores__purists, nullptr);
    // Eleven others above Ada on the purists' board; nothing on the other arena board.
    for (int i = 0; i < 11; ++i) {
        // Signing in again under another name makes the one client act as another player. The
        // scores run from 2000 for Rival 0 down to 1900 for Rival 10, all above Ada's 1000, which
        // makes her 12th.
        Settings::SetString(LocalGameServices::PlayerNameKey, "Rival " + std::to_string(i));
        services.client->Authenticate(nullptr);
        services.client->ReportScore(2000 - i * 10, GPGSIds::leaderboard_highscores__purists, nullptr);
    }
    // Back to Ada, since the own row follows whoever is signed in when the window loads the board.
    Settings::SetString(LocalGameServices::PlayerNameKey, "Ada");
    services.client->Authenticate(nullptr);

    GameServices::Current().ShowLeaderboards();
    LeaderboardsWindowController* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    w.Step();
    EXPECT_EQ(window->ShownBoard(), 0);
    EXPECT_EQ(window->boardTitle->PhraseKey(), "LeaderboardArenaPurists");
    ASSERT_EQ(window->rows.size(), 10u);
    // Row 0 is rank 1, Rival 0 with 2000, and row 9 is rank 10, Rival 9 with 1910. Rival 10 with
    // 1900 is 11th and falls off the page.
    for (size_t i = 0; i < 10; ++i) {
        ASSERT_TRUE(Shown(window->rows[i])) << i;
        EXPECT_EQ(window->rankTexts[i]->GetText(), std::to_string(i + 1));
        EXPECT_EQ(window->nameTexts[i]->GetText(), "Rival " + std::to_string(i));
        EXPECT_EQ(window->scoreTexts[i]->GetText(), std::to_string(2000 - i * 10));
    }
    ASSERT_TRUE(Shown(window->ownRow)) << "Ada is 12th, below the ten shown";
    EXPECT_TRUE(Shown(window->ownLabel));
    EXPECT_EQ(window->ownRank->GetText(), "12");
    EXPECT_EQ(window->ownName->GetText(), "Ada");
    EXPECT_EQ(window->ownScore->GetText(), "1000");
    EXPECT_FALSE(Shown(window->notice));
    EXPECT_FALSE(Shown(window->notRankedNotice));
    ASSERT_TRUE(Shown(window->signedInAs));
    EXPECT_NE(window->signedInAs->GetText().find("Ada"), std::string::npos);

    // The other arena board has no scores yet.
    window->boardTabs[1]->Press();
    // No step lies between the press and these checks: the tab handler and the local client's
    // answer both finish inside Press.
    EXPECT_EQ(window->ShownBoard(), 1);
    EXPECT_EQ(window->boardTitle->PhraseKey(), "LeaderboardArenaWithVideos");
    for (const auto& row : window->rows) EXPECT_FALSE(Shown(row));
    ASSERT_TRUE(Shown(window->notice));
    EXPECT_EQ(window->notice->PhraseKey(), "LeaderboardsEmpty");
    EXPECT_FALSE(Shown(window->ownRow));
    EXPECT_TRUE(Shown(window->notRankedNotice));

    // Closed and shown again: the same window, showing what changed meanwhile.
    window->closeButton->Press();
    // Closing switches the window's own object off and keeps it, so that the next opening can use
    // it again.
    EXPECT_FALSE(window->GetGameObject()->ActiveSelf());
    // Reported while the window is hidden, to the board its second tab shows. The row appears only
    // if opening again reloads the board.
    services.client->ReportScore(5, GPGSIds::leaderboard_highscores, nullptr);
    GameServices::Current().ShowLeaderboards();
    EXPECT_EQ(OpenWindow(), window);
    // The chosen tab survives closing; the window does not fall back to board 0.
    EXPECT_EQ(window->ShownBoard(), 1);
    ASSERT_TRUE(Shown(window->rows[0]));
    EXPECT_EQ(window->nameTexts[0]->GetText(), "Ada");
    // Passing true counts inactive windows too, so a hidden second copy would be noticed.
    EXPECT_EQ(FindObjectsOfType<LeaderboardsWindowController>(true).size(), 1u);
}

// Authenticate is not called here, so the freshly made client is still signed out when it is asked
// to show the boards.
TEST(LeaderboardsWindow, ASignedOutPlayerGetsNoWindow) {
    HeadlessWorld w;
    w.LoadScene(GN_TEST_SCENES_DIR "/UiSample.json");
    Installed<LocalGameServices> services(std::make_unique<LocalGameServices>());
    GameServices::Current().ShowLeaderboards();
    EXPECT_EQ(OpenWindow(), nullptr);
}

// A client that answers only when the test says so, as a networked one would.
struct LateClient : GameServicesClient {
    // Requests in the order they were made, each with its board and its callback, so a test picks
    // which to answer, when and how.
    std::vector<std::pair<std::string, std::function<void(bool, LeaderboardPage)>>> pending;
    bool IsAuthenticated() const override { return true; }
    void Authenticate(std::function<void(bool)> done) override { done(true); }
    void ReportScore(int64_t, const std::string&, std::function<void(bool)> done) override { done(true); }
    void ShowLeaderboards() override {}
    void LoadLeaderboard(const std::string& board, int, std::function<void(bool, LeaderboardPage)> done) override {
        // The callback is stored and not run, which leaves the window waiting until the test calls
        // it.
        pending.emplace_back(board, std::move(done));
    }
    std::string PlayerName() const override { return "Ada"; }
};

TEST(LeaderboardsWindow, LateAnswersLandOnlyForTheBoardShownAndFailuresAreSaid) {
    HeadlessWorld w;
    w.LoadScene(GN_TEST_SCENES_DIR "/UiSample.json");
    Installed<LateClient> services(std::make_unique<LateClient>());
    // This client's ShowLeaderboards does nothing, so the test makes the window from its prefab
    // and activates it itself.
    GameObject* made = Instantiate(w.GetWorld().GetSystem<PrefabLibrary>().Get(LocalGameServices::WindowPrefab));
    made->SetActive(true);
    auto* window = made->GetComponent<LeaderboardsWindowController>();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(services.client->pending.size(), 1u) << "asked when it opened";
    window->ShowBoard(2);
    ASSERT_EQ(services.client->pending.size(), 2u);
    EXPECT_EQ(services.client->pending[1].first, GPGSIds::leaderboard_highest_experience_level_sandbox);

    LeaderboardPage stale;
    stale.top = {{"Old", 99, 1}};
    // A successful answer for the first board while board 2 is shown. Success is not enough: an
    // answer must belong to the current board to fill the rows.
    services.client->pending[0].second(true, stale);
    EXPECT_FALSE(Shown(window->rows[0])) << "the first board's answer came after the tab changed";

    // The right board this time, but the request failed. That has a notice of its own, apart from
    // the one for an empty board.
    services.client->pending[1].second(false, {});
    ASSERT_TRUE(Shown(window->notice));
    EXPECT_EQ(window->notice->PhraseKey(), "LeaderboardsUnavailable");
    EXPECT_FALSE(Shown(window->ownRow));
    EXPECT_FALSE(Shown(window->notRankedNotice)) << "not knowing is not the same as not ranked";
    EXPECT_FALSE(Shown(window->ownLabel)) << "no heading over nothing";

    // The window is gone before an answer comes: nothing breaks.
    window->ShowBoard(3);
    // The step lets the destruction take effect before the answer arrives. The stored callback
    // outlives the window, so it must notice that the window is gone before touching it.
    w.GetWorld().Destroy(made);
    w.Step();
    services.client->pending.back().second(true, stale);
}

// A client whose boards already know some names, as a shared score service would.
struct NamesClient : GameServicesClient {
    std::set<std::string> taken;
    std::vector<std::string> asked;
    // Empty means signed out; IsAuthenticated is derived from it.
    std::string name;
    NameProblem problem = NameProblem::None;
    bool IsAuthenticated() const override { return !name.empty(); }
    void Authenticate(std::function<void(bool)> done) override {
        // The name is read from the settings at every attempt and recorded even when refused. With
        // "Ada" taken, name becomes empty, problem becomes Taken and the callback gets false; with
        // "Bob 7" free, name is "Bob 7" and the callback gets true.
        asked.push_back(LocalGameServices::ChosenPlayerName());
        bool free = !taken.count(asked.back());
        name = free ? asked.back() : "";
        problem = free ? NameProblem::None : NameProblem::Taken;
        // The test signs in with a null callback, and calling an empty std::function would throw.
        if (done) done(free);
    }
    void ReportScore(int64_t, const std::string&, std::function<void(bool)> done) override { done(true); }
    void ShowLeaderboards() override {}
    void LoadLeaderboard(const std::string&, int, std::function<void(bool, LeaderboardPage)> done) override {
        done(true, {});
    }
    std::string PlayerName() const override { return name; }
    NameProblem PlayerNameProblem() const override { return problem; }
    // The last name tried, refused or not. PlayerName is empty after a refusal, so this is where
    // the window can learn which name to quote.
    std::string RequestedPlayerName() const override { return asked.empty() ? "" : asked.back(); }
};

TEST(LeaderboardsWindow, ATakenNameIsReplacedFromTheWindowWithTheKeyboard) {
    HeadlessWorld w;
    w.LoadScene(GN_TEST_SCENES_DIR "/UiSample.json");
    Settings::SetString(LocalGameServices::PlayerNameKey, "Ada");
    Installed<NamesClient> services(std::make_unique<NamesClient>());
    services.client->taken = {"Ada", "Ada_2"};
    // Refused before the window exists, so the window meets the name problem as it opens.
    services.client->Authenticate(nullptr);
    GameObject* made = Instantiate(w.GetWorld().GetSystem<PrefabLibrary>().Get(LocalGameServices::WindowPrefab));
    made->SetActive(true);
    auto* window = made->GetComponent<LeaderboardsWindowController>();
    ASSERT_NE(window, nullptr);
    w.Step();

    ASSERT_TRUE(Shown(window->namePanel)) << "a turned-down name opens the panel by itself";
    EXPECT_NE(window->nameNotice->GetText().find("\"Ada\""), std::string::npos) << window->nameNotice->GetText();
    // rfind with position 0 tests for a prefix: the offer has to begin with "Ada_", whatever
    // follows.
    EXPECT_EQ(window->nameField->GetText().rfind("Ada_", 0), 0u) << "a free-looking name is offered";
    EXPECT_TRUE(window->nameField->IsEditing());

    // Typing: control characters never land, Backspace takes back one character (also a
    // two-byte one), and the field stops at its limit.
    window->nameField->SetText("");
    // \x01 is a control character and is dropped. \xc5\x82 is one letter in two UTF-8 bytes, so a
    // Backspace that removed one byte would leave broken text behind.
    Input::TypeText("Bo\x01\xc5\x82");
    w.Step();
    EXPECT_EQ(window->nameField->GetText(), "Bo\xc5\x82");
    // Press and release fall in separate steps, so the field sees the key go down once and takes
    // back one character.
    Input::PressKey("backspace");
    w.Step();
    Input::ReleaseKey("backspace");
    w.Step();
    EXPECT_EQ(window->nameField->GetText(), "Bo");
    // Too short for the boards: said at once, nothing asked of the service.
    window->nameConfirmButton->Press();
    // The one request is the sign-in made before the window opened; the confirm button added none.
    EXPECT_EQ(services.client->asked.size(), 1u);
    EXPECT_NE(window->nameNotice->GetText().find("\"Bo\""), std::string::npos);
    // "Bo" and thirty more letters would make 32 characters; the field keeps 20.
    Input::TypeText(std::string(30, 'b'));
    w.Step();
    EXPECT_EQ(window->nameField->GetText().size(), 20u);

    window->nameField->SetText("Ada_2");
    window->nameConfirmButton->Press();
    ASSERT_EQ(services.client->asked.size(), 2u);
    EXPECT_EQ(services.client->asked.back(), "Ada_2");
    EXPECT_TRUE(Shown(window->namePanel)) << "taken too: still open, with another offer";
    // The new offer is built on the name just refused, "Ada_2", and not on the first one.
    EXPECT_EQ(window->nameField->GetText().rfind("Ada_2_", 0), 0u);

    window->nameField->SetText("");
    Input::TypeText("Bob 7");
    w.Step();
    // Return while editing has to do what the confirm button does, here with a name holding a
    // space and a digit.
    Input::PressKey("return");
    w.Step();
    Input::ReleaseKey("return");
    ASSERT_EQ(services.client->asked.size(), 3u);
    EXPECT_EQ(Settings::GetString(LocalGameServices::PlayerNameKey), "Bob 7") << "kept as the player's choice";
    EXPECT_FALSE(Shown(window->namePanel));
    EXPECT_NE(window->signedInAs->GetText().find("Bob 7"), std::string::npos);

    // Asked for on purpose later, and left with Cancel: nothing changes.
    window->changeNameButton->Press();
    ASSERT_TRUE(Shown(window->namePanel));
    // Opened by hand, the panel starts from the current name and not from an offered one.
    EXPECT_EQ(window->nameField->GetText(), "Bob 7");
    window->nameCancelButton->Press();
    EXPECT_FALSE(Shown(window->namePanel));
    // Still the three earlier attempts: Cancel asks the service nothing.
    EXPECT_EQ(services.client->asked.size(), 3u);
}

TEST(LeaderboardsWindow, EveryBoardHasATitleInBothLanguages) {
    for (const char* board : GPGSIds::All()) {
        std::string key = LeaderboardsWindowController::BoardPhraseKey(board);
        ASSERT_FALSE(key.empty()) << board;
        ASSERT_TRUE(Localisation::HasKey(key)) << key;
        // Equal texts would mean that one language was left with the other's wording.
        EXPECT_NE(Localisation::Translate(key, "English"), Localisation::Translate(key, "Polish")) << key;
    }
    // An unknown board gives an empty key, which is what makes the check for an empty key in the
    // loop meaningful.
    EXPECT_EQ(LeaderboardsWindowController::BoardPhraseKey("no such board"), "");
}

}  // namespace
}  // namespace gn::game
