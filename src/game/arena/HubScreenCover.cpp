// The screen cover is the HUD hub's fade overlay: whoever covers the screen for a moment
// (a boss entry) goes through the same overlay as the game's scene changes.
#include <memory>

#include "game/arena/CanvasController.h"
#include "game/arena/FadeInOutController.h"
#include "game/frame/ScreenCover.h"

namespace gn::game {
namespace {

class HubScreenCover : public IScreenCover {
public:
    void FadeIn() override {
        if (FadeInOutController* fade = Fade()) fade->FadeIn();
    }
    void FadeOut() override {
        if (FadeInOutController* fade = Fade()) fade->FadeOut();
    }

private:
    static FadeInOutController* Fade() {
        CanvasController* hub = CanvasController::Instance();
        return hub ? hub->FadeInOut() : nullptr;
    }
};

[[maybe_unused]] const bool kInstalled = [] {
    ScreenCover::Installation().Install(std::make_unique<HubScreenCover>());
    return true;
}();

}  // namespace
}  // namespace gn::game
