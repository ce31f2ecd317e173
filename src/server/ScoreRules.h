// What the score service accepts: the five boards (named as the game names them), the
// range a score must lie in, the display-name rule, and the plausibility rule that a
// report's game summary must be able to explain its score. Pure functions, no I/O.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gn::server {

// The game's leaderboard identifiers (game/frame/GPGSIds.h; the service never links the game).
inline constexpr std::array<const char*, 5> Boards = {
    "arena_highscores", "arena_highscores_purists", "adventure_experience_level", "adventure_passed_nights",
    "adventure_crafted_items"};

// Scores share a Redis sorted-set score (a double, exact to 2^53) with the time they were
// reached: 20 bits of score above 33 bits of tenths of a second since ServiceEpoch.
inline constexpr int64_t MaxScore = (int64_t{1} << 20) - 1;
inline constexpr int TimeBits = 33;
// 2026-01-01 00:00:00 UTC; 2^33 tenths of a second last until 2053.
inline constexpr int64_t ServiceEpochSeconds = 1767225600;

inline constexpr size_t MinNameCharacters = 3;
inline constexpr size_t MaxNameCharacters = 20;

// What the game says about the game that made a score.
struct GameSummary {
    int64_t waves = 0;    // arena waves started; adventure nights passed
    int64_t bosses = 0;   // arena bosses slain
    int64_t seconds = 0;  // length of the game
};

bool IsBoard(std::string_view board);
bool IsArenaBoard(std::string_view board);

// Why a display name cannot be used, or nothing: 3 to 20 characters of letters (ASCII and
// the Latin letters of U+00C0..U+017F, which hold the Polish ones), digits, '_', '-', '.'
// and single spaces inside.
std::optional<std::string> NameProblem(std::string_view name);
// The name as its uniqueness is judged: letters folded to lower case.
std::string NameKey(std::string_view name);

// Why the summary cannot explain the score, or nothing.
std::optional<std::string> PlausibilityProblem(std::string_view board, int64_t score, const GameSummary& summary);

// The sorted-set score of `score` reached at `unixTenths` (tenths of a second since 1970):
// a higher score is larger, and of equal scores the earlier one is larger.
double RankingValue(int64_t score, int64_t unixTenths);
int64_t ScoreOf(double rankingValue);

}  // namespace gn::server
