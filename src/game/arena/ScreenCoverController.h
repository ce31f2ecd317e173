// The screen cover of a game scene's scripted moments (the boss entry): the HUD hub's own
// fade overlay, borrowed onto this canvas above the HUD while it covers, because such a
// moment switches the HUD canvas off and the overlay would vanish with it. Once the fade
// has lifted (the overlay switches itself off) it goes back to its place in the HUD, under
// the windows, where the game-over screen uses it.
#pragma once
#include "game/frame/ScreenCover.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace gn::game {

class FadeInOutController;

class ScreenCoverController : public Behaviour, public IScreenCover {
    GN_COMPONENT(ScreenCoverController, Behaviour)
public:
    static void Fields(FieldList& f);

    void FadeIn() override;
    void FadeOut() override;
    // Whether the hub's overlay is on this canvas now.
    bool HoldsOverlay() const { return static_cast<bool>(borrowed_); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static FadeInOutController* HubFade();
    void ReturnOverlay();
    Ref<GameObject> borrowed_;
    Ref<Transform> home_;
    int homeIndex_ = 0;
};

}  // namespace gn::game
