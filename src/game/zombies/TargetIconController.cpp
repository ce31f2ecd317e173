/*
 * Keeps a marker above one living zombie and parks it far away otherwise. SetTargetToFollow stores
 * the target, works out the offset and listens for that zombie's death; Update adds the offset to
 * the target's position on each call. The height is measured when the target is set or dies, not
 * per frame.
 */
#include "game/zombies/TargetIconController.h"

#include "game/zombies/ZombieHealth.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"

namespace gn::game {

GN_REGISTER(TargetIconController)

void TargetIconController::Fields(FieldList& f) {
    f.Add("targetToFollow", &TargetIconController::targetToFollow)
        .Add("offset", &TargetIconController::offset)
        .Add("rotationSpeed", &TargetIconController::rotationSpeed);
}

void TargetIconController::SetTargetToFollow(Transform* target) {
    // Null is let through even when nothing is followed, so it always clears the listener and the
    // offset.
    if (target && target == targetToFollow.Get()) return;
    targetToFollow.Reset(target);
    // The previous zombie's death no longer concerns the marker.
    death_.Disconnect();
    // Reads the stored target, so it has to come after the Reset above.
    ComputeOffset();
    ZombieHealth* health = target ? target->GetComponent<ZombieHealth>() : nullptr;
    if (!health) return;
    death_ = Connect(health->OnZombieDeath, [this](GameObject*) {
        death_.Disconnect();
        ComputeOffset();
    });
}

void TargetIconController::ComputeOffset() {
    Transform* target = targetToFollow.Get();
    ZombieHealth* health = target ? target->GetComponent<ZombieHealth>() : nullptr;
    if (!health || health->HealthPoints() <= 0) {
        // Used as an offset, this is relative to the target: one at (10, 0, 5) sends the marker to
        // (-90, -100, -95).
        offset = OutOfSight;
        return;
    }
    // Used when the zombie has no collider, which puts the marker 3 above its position.
    float height = 2.0f;
    Collider* shape = health->zombieCollider.Get();
    if (auto* capsule = dynamic_cast<CapsuleCollider*>(shape))
        height = capsule->Height() * capsule->GetTransform()->LossyScale().y;
    else if (shape)
        height = shape->GetBounds().Size().y;
    // The extra 1 leaves a gap over the head: a capsule 2 high at scale 1.3 measures 2.6, so the
    // marker floats at 3.6.
    offset = Vector3(0.0f, height + 1.0f, 0.0f);
}

void TargetIconController::Update() {
    Transform* self = GetTransform();
    Transform* target = targetToFollow.Get();
    if (!target) {
        // Removed without dying (despawned, pooled): the marker must not hang in the air.
        if (self->Position() != OutOfSight) self->SetPosition(OutOfSight);
        return;
    }
    self->SetPosition(target->Position() + offset);
    self->Rotate(rotationSpeed, Space::Self);
}

}  // namespace gn::game
