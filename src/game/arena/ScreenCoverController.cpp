/*
 * FadeIn records the overlay's parent and sibling index before moving it here, Update polls for
 * the end of the fade, and ReturnOverlay puts it back using that record. A set borrowed_ marks the
 * overlay as being on loan.
 */
#include "game/arena/ScreenCoverController.h"

#include "game/arena/CanvasController.h"
#include "game/arena/FadeInOutController.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(ScreenCoverController)

void ScreenCoverController::Fields(FieldList&) {}

void ScreenCoverController::Awake() { ScreenCover::Installation().Install(this); }

void ScreenCoverController::OnDestroy() {
    // Must come first, while the overlay still hangs under this object.
    ReturnOverlay();
    ScreenCover::Installation().Uninstall(this);
}

FadeInOutController* ScreenCoverController::HubFade() {
    CanvasController* hub = CanvasController::Instance();
    return hub ? hub->FadeInOut() : nullptr;
}

void ScreenCoverController::FadeIn() {
    FadeInOutController* fade = HubFade();
    if (!fade) return;
    // A second FadeIn during a loan must not record this canvas as the overlay's home.
    if (!borrowed_) {
        Transform* overlay = fade->GetTransform();
        home_.Reset(overlay->Parent());
        homeIndex_ = overlay->SiblingIndex();
        overlay->SetParent(GetTransform(), false);
        borrowed_.Reset(fade->GetGameObject());
    }
    fade->FadeIn();
}

void ScreenCoverController::FadeOut() {
    if (FadeInOutController* fade = HubFade()) fade->FadeOut();
}

void ScreenCoverController::Update() {
    // The fade-out switches the overlay off when it has lifted.
    if (GameObject* overlay = borrowed_.Get(); overlay && !overlay->ActiveSelf()) ReturnOverlay();
}

void ScreenCoverController::ReturnOverlay() {
    GameObject* overlay = borrowed_.Get();
    // Cleared even when the home is gone, so Update does not retry every frame.
    borrowed_.Reset();
    Transform* home = home_.Get();
    if (!overlay || !home) return;
    overlay->GetTransform()->SetParent(home, false);
    // The index counts among the home's children, so the parent is set first.
    overlay->GetTransform()->SetSiblingIndex(homeIndex_);
}

}  // namespace gn::game
