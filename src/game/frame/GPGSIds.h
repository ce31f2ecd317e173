// The identifiers of the five leaderboards, as the game-services account names them. They
// live with the game frame because both modes report: the arena at game over, the
// adventure at each night's summary. The local provider keeps its boards under the same
// names, so a networked provider can take them over unchanged.
#pragma once
#include <array>
#include <string_view>

namespace gn::game {

struct GPGSIds {
    // Arena final points of games in which a rewarded-video button was pressed.
    static constexpr const char* leaderboard_highscores = "arena_highscores";
    // Arena final points of games without any rewarded-video button pressed.
    static constexpr const char* leaderboard_highscores__purists = "arena_highscores_purists";
    static constexpr const char* leaderboard_highest_experience_level_sandbox = "adventure_experience_level";
    static constexpr const char* leaderboard_passed_nights_sandbox = "adventure_passed_nights";
    static constexpr const char* leaderboard_crafted_items_sandbox = "adventure_crafted_items";

    // All five, in the order the leaderboards window lists them.
    static constexpr std::array<const char*, 5> All() {
        return {leaderboard_highscores__purists, leaderboard_highscores, leaderboard_highest_experience_level_sandbox,
                leaderboard_passed_nights_sandbox, leaderboard_crafted_items_sandbox};
    }
};

}  // namespace gn::game
