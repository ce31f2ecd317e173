#include "game/zombies/TargetingController.h"

#include "game/zombies/ZombieHealth.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/render/Camera.h"

namespace gn::game {

GN_REGISTER(TargetingController)

void TargetingController::Fields(FieldList& f) {
    f.Add("zombieHealth", &TargetingController::zombieHealth).Add("viewPointHeight", &TargetingController::viewPointHeight);
}

bool TargetingController::SeenByCamera() const {
    Camera* view = Camera::Main();
    if (!view) return false;
    Vector3 v = view->WorldToViewportPoint(GetTransform()->Position() + Vector3(0.0f, viewPointHeight, 0.0f));
    return v.z > 0.0f && v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
}

void TargetingController::SetInView(bool seen) {
    if (seen == inView_) return;
    inView_ = seen;
    if (seen) {
        // A zombie already dead when it comes into view is no target.
        ZombieHealth* health = zombieHealth.Get();
        if (health && health->HealthPoints() > 0) OnVisibilityChanged(true, GetGameObject());
    } else {
        OnVisibilityChanged(false, GetGameObject());
    }
}

void TargetingController::LateUpdate() {
    // With no camera at all there is nothing to decide by; the last report stands.
    if (Camera::Main()) SetInView(SeenByCamera());
}

// Pooled or removed zombies leave the view too, so aim assist never keeps them.
void TargetingController::OnDisable() { SetInView(false); }

void TargetingController::OnMouseDown() { OnManuallyPicked(GetGameObject()); }

}  // namespace gn::game
