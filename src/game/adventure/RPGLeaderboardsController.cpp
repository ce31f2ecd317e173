#include "game/adventure/RPGLeaderboardsController.h"

#include "game/adventure/RPGameController.h"
#include "game/frame/GPGSIds.h"
#include "platform/core/Registration.h"
#include "platform/services/GameServices.h"

namespace gn::game {

GN_REGISTER(RPGLeaderboardsController)

void RPGLeaderboardsController::Fields(FieldList&) {}

std::string RPGLeaderboardsController::GetLeaderboard(Leaderboards board) {
    switch (board) {
        case Leaderboards::ExpLevel:
            return GPGSIds::leaderboard_highest_experience_level_sandbox;
        case Leaderboards::NightsPassed:
            return GPGSIds::leaderboard_passed_nights_sandbox;
        case Leaderboards::CraftedItems:
            return GPGSIds::leaderboard_crafted_items_sandbox;
    }
    return {};
}

void RPGLeaderboardsController::ReportScore(int64_t score, Leaderboards board) {
    GameServicesClient& services = GameServices::Current();
    if (!services.IsAuthenticated()) return;
    std::string id = GetLeaderboard(board);
    if (id.empty()) return;
    // What an online service checks the score against: the nights behind it and at least
    // the time those nights took (the one just ended included).
    ScoreSummary summary;
    if (RPGameController* night = RPGameController::Instance()) {
        summary.waves = night->NightsPassed();
        summary.seconds = static_cast<int64_t>(night->NightsPassed() + 1) * night->singleNightLength;
    }
    services.ReportGame(score, id, summary, [](bool) {});
}

}  // namespace gn::game
