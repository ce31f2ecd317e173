/*
 * Shows one hit's damage as a floating number and gives the object back afterwards.
 * SetupDamageIndicator fills in a lent copy and needs the trigger hash that Awake computes;
 * GoBackToPool ends the loan. In the adventure the number is also turned to the camera, once per
 * setup and not while it floats.
 */
#include "game/zombies/DamageIndicatorController.h"

#include <cmath>
#include <string>

#include "game/frame/GlobalVariables.h"
#include "game/frame/PooledObjects.h"
#include "game/player/MainCameraController.h"
#include "platform/Log.h"
#include "platform/animation/Animator.h"
#include "platform/core/Registration.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"

namespace gn::game {

GN_REGISTER(DamageIndicatorController)

void DamageIndicatorController::Fields(FieldList& f) {
    f.Add("text", &DamageIndicatorController::text).Add("animator", &DamageIndicatorController::animator);
    // Exposed by name because the float-up animation calls it; the string must match the name used
    // there.
    f.Method("GoBackToPool", &DamageIndicatorController::GoBackToPool);
}

void DamageIndicatorController::Awake() { criticalAnimationHash = Animator::StringToHash("criticalHit"); }

void DamageIndicatorController::SetupDamageIndicator(int damage, bool isCritical) {
    if (TextMesh* t = text.Get()) t->text = std::to_string(damage);
    if (isCritical)
        if (Animator* a = animator.Get()) a->SetTrigger(criticalAnimationHash);
    // In other modes the number keeps the rotation it already has.
    if (GlobalVariables::GameMode != GameMode::Adventure) return;
    // The adventure camera orbits, so the number turns to it, upright.
    Transform* eye = nullptr;
    if (MainCameraController* c = MainCameraController::Instance()) eye = c->GetTransform();
    else if (Camera* cam = Camera::Main()) eye = cam->GetTransform();
    if (!eye) return;
    Transform* self = GetTransform();
    self->LookAt(eye->Position());
    // LookAt serves only to find the yaw; pitch and roll are dropped. The half turn makes the
    // forward axis point away from the camera: a yaw of 30 becomes 210.
    float yaw = self->EulerAngles().y;
    self->SetEulerAngles({0.0f, yaw + 180.0f, 0.0f});
}

void DamageIndicatorController::GoBackToPool() {
    Log::Debug("BACK IN POOL");  // one per number: the file keeps it, the terminal does not
    PooledObjects* pools = PooledObjects::Instance();
    ObjectPool* pool = pools ? pools->DamageIndicatorPool() : nullptr;
    if (pool) pool->PutBackInPool(GetGameObject());
    else GetGameObject()->SetActive(false);
}

}  // namespace gn::game
