/*
 * Counts the frames the main menu is up and not loading, offers its start button on the 45th if it
 * is active, and then counts afresh.
 */
#include "app/AutoplayMenu.h"

#include "game/frontend/MainMenuController.h"
#include "platform/ui/Button.h"

namespace gn::app {

namespace {
constexpr int kLookAroundFrames = 45;
}

Button* AutoplayMenuButton(int& framesInMenu) {
    game::MainMenuController* menu = game::MainMenuController::Instance();
    if (!menu) {
        framesInMenu = 0;
        return nullptr;
    }
    // Loading is tested first, so loading frames do not raise the count.
    if (menu->IsLoading() || ++framesInMenu < kLookAroundFrames) return nullptr;
    framesInMenu = 0;
    Button* start = menu->startGameButton.Get();
    return start && start->GetGameObject()->ActiveInHierarchy() ? start : nullptr;
}

}  // namespace gn::app
