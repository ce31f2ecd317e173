// Sends one adventure score to one of the three adventure leaderboards, when the player is
// signed in to the online game services; signed out, it reports nothing and says nothing.
#pragma once
#include <cstdint>
#include <string>

#include "game/frame/Enumerations.h"
#include "platform/core/Behaviour.h"

namespace gn::game {

class RPGLeaderboardsController : public Behaviour {
    GN_COMPONENT(RPGLeaderboardsController, Behaviour)
public:
    static void Fields(FieldList& f);

    // The result of the report is not waited for: the game goes on either way.
    void ReportScore(int64_t score, Leaderboards board);
    // The identifier of the board, or the empty string for a value that is none of the three.
    static std::string GetLeaderboard(Leaderboards board);
};

}  // namespace gn::game
