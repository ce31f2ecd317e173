// Registers, at start-up, when the player is steering the game, so that keyboard and
// controller navigation of the interface leaves the arrows and the stick to the game.
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "platform/core/Time.h"
#include "platform/ui/FocusNavigator.h"

namespace gn::game {
namespace {

const bool kRegistered = [] {
    FocusNavigator::playerIsPlaying = [] {
        Player* player = Player::Instance();
        if (!player || Time::timeScale <= 0.0f) return false;
        PlayerHealth* health = player->GetPlayerHealth();
        return !health || health->IsAlive();
    };
    return true;
}();

}  // namespace
}  // namespace gn::game
