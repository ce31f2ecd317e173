/*
 * Checks the provider that keeps leaderboards on the player's own machine. Control runs from a
 * name in the settings, through CheckedPlayerName, to Authenticate, which signs the player in and
 * creates the database; reports and loads work only after that. The callbacks here run inside the
 * call itself, so no test polls for an answer.
 */
#include "platform/services/LocalGameServices.h"

#include <gtest/gtest.h>

#include "platform/Files.h"
#include "platform/Settings.h"
#include "platform/core/GameObject.h"
#include "support/HeadlessWorld.h"

namespace gn {
namespace {

using test::HeadlessWorld;

TEST(LocalGameServices, PlayerNamesAreChecked) {
    struct Case {
        std::string given;
        std::optional<std::string> taken;
    };
    // The limit is 24 characters, not bytes: five of these letters take two bytes in UTF-8, so the
    // string is 29 bytes long and still accepted, while one more character is refused.
    const std::string polish24 = "Łucja Żądło-Wiśniewska x";  // 24 characters, more bytes
    for (const Case& c : {
             // Spaces at the ends are cut off before the name is judged, so a name of spaces
             // counts as empty. Control characters are refused, U+0085 (c2 85) among them, and so
             // is malformed UTF-8: a lead byte with nothing after it, an overlong form and an
             // encoded surrogate.
             Case{"Ada", "Ada"},
             Case{"  Ola K.  ", "Ola K."},
             Case{polish24, polish24},
             Case{polish24 + "y", std::nullopt},
             Case{"", std::nullopt},
             Case{"   ", std::nullopt},
             Case{"line\nbreak", std::nullopt},
             Case{"bell\x07", std::nullopt},
             Case{"c1\xc2\x85", std::nullopt},
             Case{"cut \xc5", std::nullopt},
             Case{"overlong \xc0\xaf", std::nullopt},
             Case{"surrogate \xed\xa0\x80", std::nullopt},
             Case{"O'Brien; --", "O'Brien; --"},
         }) {
        EXPECT_EQ(LocalGameServices::CheckedPlayerName(c.given), c.taken) << c.given;
    }
}

TEST(LocalGameServices, SignsInUnderTheStoredNameOrTheLoginName) {
    HeadlessWorld w;
    // The login name differs between machines, so the expected fallback is worked out by the same
    // rule: the login name if it passes the check, else the default.
    auto login = LocalGameServices::CheckedPlayerName(LocalGameServices::LoginName());
    const std::string fallback = login.value_or(LocalGameServices::DefaultPlayerName);
    struct Case {
        std::optional<std::string> stored;
        std::string expected;
    };
    // No stored name falls back, a padded one is trimmed, and one with control characters or with
    // 40 characters, over the limit of 24, falls back as well.
    for (const Case& c : {Case{std::nullopt, fallback}, Case{" Zosia ", "Zosia"}, Case{"tab\tinside\x01", fallback},
                          Case{std::string(40, 'n'), fallback}}) {
        if (c.stored)
            Settings::SetString(LocalGameServices::PlayerNameKey, *c.stored);
        else
            Settings::DeleteKey(LocalGameServices::PlayerNameKey);
        LocalGameServices services;
        EXPECT_FALSE(services.IsAuthenticated());
        EXPECT_EQ(services.PlayerName(), "") << "nobody before sign-in";
        bool answered = false, result = false;
        // The flags are checked right after the call with nothing in between, so the answer must
        // come before Authenticate returns.
        services.Authenticate([&](bool ok) { answered = true, result = ok; });
        EXPECT_TRUE(answered);
        EXPECT_TRUE(result);
        EXPECT_TRUE(services.IsAuthenticated());
        EXPECT_EQ(services.PlayerName(), c.expected) << c.stored.value_or("(none)");
    }
    EXPECT_TRUE(w.GetLog().ContainsSubstring("cannot be shown on a board")) << "a bad stored name is told";
}

TEST(LocalGameServices, NothingIsReportedOrShownBeforeSignIn) {
    HeadlessWorld w;
    LocalGameServices services;
    // Both start as true, so they turn false only if the callbacks really ran with a refusal.
    bool reported = true, loaded = true;
    services.ReportScore(10, "arena", [&](bool ok) { reported = ok; });
    services.LoadLeaderboard("arena", 10, [&](bool ok, LeaderboardPage) { loaded = ok; });
    services.ShowLeaderboards();
    EXPECT_FALSE(reported);
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(Files::EntryExists(Files::Join(w.DataDir(), LocalGameServices::DatabaseFile)))
        << "no database for a player who never signed in";
    EXPECT_EQ(GameObject::Find("LeaderboardsWindow"), nullptr) << "no window for a signed-out player";
}

TEST(LocalGameServices, ReportsGoToTheSignedInPlayersEntry) {
    HeadlessWorld w;
    Settings::SetString(LocalGameServices::PlayerNameKey, "Ada");
    LocalGameServices services;
    // The callback is optional here and in ReportScore.
    services.Authenticate(nullptr);
    ASSERT_TRUE(services.IsAuthenticated());
    EXPECT_TRUE(Files::FileExists(Files::Join(w.DataDir(), LocalGameServices::DatabaseFile)));
    bool ok = false;
    services.ReportScore(700, "arena", [&](bool r) { ok = r; });
    EXPECT_TRUE(ok);
    // Lower than Ada's 700, so her entry must not change.
    services.ReportScore(400, "arena", nullptr);
    // Someone else on the same machine signs in later under another name.
    Settings::SetString(LocalGameServices::PlayerNameKey, "Bo");
    // Signing in again on the same object reads the name anew, so later reports count for Bo while
    // Ada's entry stays.
    services.Authenticate(nullptr);
    services.ReportScore(900, "arena", nullptr);
    LeaderboardPage page;
    services.LoadLeaderboard("arena", 10, [&](bool r, LeaderboardPage p) {
        ok = r;
        page = std::move(p);
    });
    ASSERT_TRUE(ok);
    ASSERT_EQ(page.top.size(), 2u);
    EXPECT_EQ(page.top[0].player, "Bo");
    EXPECT_EQ(page.top[1].player, "Ada");
    EXPECT_EQ(page.top[1].score, 700) << "Ada's best";
    // The own entry follows whoever is signed in now, not the player who reported first.
    ASSERT_TRUE(page.own);
    EXPECT_EQ(page.own->player, "Bo");
    EXPECT_EQ(page.own->rank, 1);
}

}  // namespace
}  // namespace gn
