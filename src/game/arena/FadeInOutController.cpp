#include "game/arena/FadeInOutController.h"

#include "platform/animation/Animator.h"
#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(FadeInOutController)

void FadeInOutController::Fields(FieldList& f) {
    f.Add("animator", &FadeInOutController::animator)
        .Add("fadeIn", &FadeInOutController::fadeIn)
        .Add("fadeOut", &FadeInOutController::fadeOut)
        .Method("DeactivateObject", &FadeInOutController::DeactivateObject);
}

void FadeInOutController::FadeIn() {
    GetGameObject()->SetActive(true);
    if (Animator* a = animator.Get()) a->SetTrigger(fadeIn);
}

void FadeInOutController::FadeOut() {
    // Already clear: the trigger would wait in the switched-off overlay and lift the next
    // fade-in as soon as it began.
    if (!Covering()) return;
    if (Animator* a = animator.Get()) a->SetTrigger(fadeOut);
    // Without an animation nothing would ever lift the overlay.
    else DeactivateObject();
}

void FadeInOutController::DeactivateObject() { GetGameObject()->SetActive(false); }

}  // namespace gn::game
