/*
 * Checks the score rules by calling them directly, with neither Redis nor a server running. The
 * calls cover board names, display names, the key a name folds to, the single number that packs a
 * score with its time, and the match between a score and its game summary. NameProblem and
 * PlausibilityProblem return an optional that is empty when nothing is wrong, so the tables
 * compare that emptiness with the expected verdict. The EXPECT macros let the remaining rows run
 * after a mismatch.
 */
#include "server/ScoreRules.h"

#include <gtest/gtest.h>

#include "game/frame/GPGSIds.h"

namespace gn::server {
namespace {

TEST(ScoreRules, TheBoardsAreTheGames) {
    for (const char* board : game::GPGSIds::All()) EXPECT_TRUE(IsBoard(board)) << board;
    EXPECT_TRUE(IsArenaBoard(game::GPGSIds::leaderboard_highscores));
    EXPECT_TRUE(IsArenaBoard(game::GPGSIds::leaderboard_highscores__purists));
    EXPECT_FALSE(IsArenaBoard(game::GPGSIds::leaderboard_passed_nights_sandbox));
    // The trailing space matters: a board name has to match exactly, without trimming.
    EXPECT_FALSE(IsBoard("arena_highscores "));
}

TEST(ScoreRules, DisplayNames) {
    struct Case {
        const char* name;
        bool ok;
    };
    // The upper length limit lies between the 20 letters ending in t and the 21 ending in u. A
    // lone \xc3 is a two-byte sequence cut short and \xc0\x80 an overlong form of NUL, so both are
    // invalid UTF-8. The sign × is refused although its code point lies among the accented Latin
    // letters.
    for (Case c : {Case{"Ada", true}, Case{"Bolesław Żak", true}, Case{"Night_Owl-7.", true},
                   Case{"Élise", true}, Case{"Al", false}, Case{"abcdefghijklmnopqrstu", false},
                   Case{"abcdefghijklmnopqrst", true}, Case{" Ada", false}, Case{"Ada ", false},
                   Case{"Ada  Bo", false}, Case{"Ada{1}", false}, Case{"Ada\tBo", false}, Case{"Ada\xc3", false},
                   Case{"Ada\xc0\x80", false}, Case{"Ada×2", false}, Case{"Ада", false}, Case{"O'Brien", false}}) {
        EXPECT_EQ(!NameProblem(c.name).has_value(), c.ok) << c.name;
    }
}

TEST(ScoreRules, NamesFoldToOneKeyWhateverTheirCase) {
    EXPECT_EQ(NameKey("ZOŚKA"), NameKey("zośka"));
    EXPECT_EQ(NameKey("ŁUCJA ŻĄDŁO"), NameKey("łucja żądło"));
    EXPECT_EQ(NameKey("ÉLISE"), "élise");
    EXPECT_NE(NameKey("Zośka"), NameKey("Zoska"));
}

TEST(ScoreRules, RankingValuesOrderByScoreThenByWhoCameFirst) {
    // Times are in tenths of a second; this one is an hour after the service's epoch.
    const int64_t t = (ServiceEpochSeconds + 3600) * 10;
    EXPECT_GT(RankingValue(101, t + 1000), RankingValue(100, t)) << "more points win however late";
    EXPECT_GT(RankingValue(100, t), RankingValue(100, t + 1)) << "of equal points the earlier wins";
    EXPECT_GT(RankingValue(1, t), RankingValue(0, t));
    for (int64_t score : {int64_t{0}, int64_t{1}, int64_t{1395}, MaxScore}) {
        EXPECT_EQ(ScoreOf(RankingValue(score, t)), score);
        EXPECT_EQ(ScoreOf(RankingValue(score, t + (int64_t{1} << 32))), score) << "decades later";
    }
    // A double holds integers exactly up to 2^53, which is 9007199254740992. An earlier time gives
    // a larger value, so the top score is tried at time 0.
    EXPECT_LE(RankingValue(MaxScore, 0), 9007199254740992.0) << "exact in a double";
}

TEST(ScoreRules, ScoresTheSummaryCannotExplainAreRefused) {
    struct Case {
        const char* board;
        int64_t score;
        GameSummary summary;
        bool plausible;
    };
    for (Case c : {
             // The three summary numbers are waves, bosses and seconds, in that order.
             Case{"arena_highscores_purists", 1395, {8, 3, 200}, true},   // a typical game
             Case{"arena_highscores_purists", 0, {0, 0, 0}, true},        // died before the first wave
             Case{"arena_highscores_purists", 900000, {1, 0, 30}, false}, // one wave cannot give that
             Case{"arena_highscores", 400, {2, 2, 100}, false},          // two bosses in two waves
             Case{"arena_highscores", 400, {40, 3, 60}, false},          // forty waves in a minute
             Case{"arena_highscores", 400, {8, 3, -1}, false},
             Case{"adventure_passed_nights", 5, {5, 0, 3600}, true},
             Case{"adventure_passed_nights", 6, {5, 0, 3600}, false},
             Case{"adventure_passed_nights", 50, {50, 0, 600}, false},   // fifty nights in ten minutes
             Case{"adventure_experience_level", 12, {3, 0, 3600}, true},
             Case{"adventure_experience_level", 500, {3, 0, 3600}, false},
             Case{"adventure_crafted_items", 40, {2, 0, 3600}, true},
             Case{"adventure_crafted_items", 4000, {2, 0, 3600}, false},
         }) {
        EXPECT_EQ(!PlausibilityProblem(c.board, c.score, c.summary).has_value(), c.plausible)
            << c.board << " " << c.score << " (" << c.summary.waves << ", " << c.summary.bosses << ", "
            << c.summary.seconds << ")";
    }
}

}  // namespace
}  // namespace gn::server
