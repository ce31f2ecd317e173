/*
 * Runs a fill routine for each reload announced through the shared GunController::OnReloadBegin
 * event, whose argument is the duration. The connection lasts from OnEnable to OnDisable, and a
 * new announcement replaces the fill still running, so one routine at a time drives the image.
 */
#include "game/combat/ReloadingUIIndicator.h"

#include "game/combat/GunController.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

namespace gn::game {

GN_REGISTER(ReloadingUIIndicator)

void ReloadingUIIndicator::Fields(FieldList& f) { f.Add("reloadingIndicator", &ReloadingUIIndicator::reloadingIndicator); }

void ReloadingUIIndicator::OnEnable() {
    if (Image* img = reloadingIndicator.Get()) img->GetGameObject()->SetActive(false);
    reloadConnection_ = Connect(GunController::OnReloadBegin, [this](float d) {
        StopAllRoutines();
        StartRoutine(FillRoutine(d));
    });
}

void ReloadingUIIndicator::OnDisable() { reloadConnection_.Disconnect(); }

Routine ReloadingUIIndicator::FillRoutine(float duration) {
    float elapsed = 0.0f;
    if (Image* img = reloadingIndicator.Get()) {
        img->SetFillAmount(0.0f);
        img->GetGameObject()->SetActive(true);
    }
    while (true) {
        co_await WaitEndOfFrame{};
        Image* img = reloadingIndicator.Get();
        if (!img) co_return;
        // Tested before the division, so a duration of 0 hides the image instead of dividing by
        // it.
        if (elapsed >= duration) {
            img->GetGameObject()->SetActive(false);
            co_return;
        }
        img->SetFillAmount(elapsed / duration);
        elapsed += Time::deltaTime;
    }
}

}  // namespace gn::game
