/*
 * Tilts the camera while the rotation plane is dragged and, when asked to, keeps walls from coming
 * between it and the player. Update changes only the local rotation and LateUpdate only the
 * position, so neither undoes the other. LateUpdate measures from a remembered rest position, so
 * pulling in does not build up from frame to frame.
 */
#include "game/player/MainCameraController.h"

#include "game/player/PlayerInputController.h"
#include "game/player/PlayerPrefs.h"
#include "game/player/PlayerRotation.h"
#include "game/player/QuaternionClamp.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace gn::game {

GN_REGISTER(MainCameraController)

void MainCameraController::Fields(FieldList& f) {
    f.Add("minAngle", &MainCameraController::minAngle)
        .Add("maxAngle", &MainCameraController::maxAngle)
        .Add("keepPlayerInSight", &MainCameraController::keepPlayerInSight)
        .Add("sightBlockers", &MainCameraController::sightBlockers);
}

void MainCameraController::Awake() {
    bool claimed = instance.Claim(this);
    SetFov();
    if (!claimed) Destroy(this);
}

void MainCameraController::SetFov() {
    if (Camera* cam = GetComponent<Camera>()) cam->fieldOfView = static_cast<float>(PlayerPrefs::CameraFov());
}

void MainCameraController::Update() {
    PlayerInputController* input = PlayerInputController::Instance();
    PlayerRotation* plane = input ? input->CharacterRotationPlane() : nullptr;
    if (!plane || !plane->IsDragged()) return;
    Transform* t = GetTransform();
    // The turn is multiplied on the right, so it is about the camera's own x axis. A positive drag
    // y gives a negative angle.
    Quaternion target = t->LocalRotation() * Quat::AngleAxis(-plane->Direction().y, Vec3::right);
    target = ClampX(target, minAngle, maxAngle);
    targetRotation = target;
    // Goes only part of the way to the target: a frame of 0.02 s and a speed of 10 give 0.02 * 10
    // * 0.5 = 0.1, a tenth of the turn.
    t->SetLocalRotation(Quat::Slerp(t->LocalRotation(), target, Time::deltaTime * plane->RotationSpeed() * 0.5f));
}

void MainCameraController::LateUpdate() {
    Transform* t = GetTransform();
    Transform* carrier = t->Parent();
    if (!keepPlayerInSight || !carrier) return;
    // Taken once, before the first pull-in. Read again later, a pulled-in place would become the
    // new rest position.
    if (!restLocalPosition_) restLocalPosition_ = t->LocalPosition();
    constexpr float kEyeHeight = 1.6f, kRoofReach = 4.5f, kRadius = 0.25f, kNearest = 0.4f, kCloseUp = 1.8f;
    Vector3 eye = carrier->TransformPoint({0.0f, kEyeHeight, 0.0f});
    Vector3 rest = carrier->TransformPoint(*restLocalPosition_);
    Vector3 back = rest - eye;
    float length = Vec3::Magnitude(back);
    RaycastHit hit;
    // Out in the open the camera keeps its place: trees and fences behind the player must
    // not make it jump about.
    bool indoors = Physics::Raycast(eye, Vec3::up, kRoofReach, sightBlockers, QueryTriggerInteraction::Ignore);
    // The length test comes first because the cast direction divides by it.
    if (indoors && length > 1e-3f &&
        Physics::SphereCast(eye, kRadius, back / length, hit, length, sightBlockers, QueryTriggerInteraction::Ignore)) {
        // Stops 0.05 before the wall but at least 0.4 from the eye. A hit at 1.05 gives a reach of
        // 1.0 and so a lift of 1.8 - 1.0 = 0.8.
        float reach = std::max(hit.distance - 0.05f, kNearest);
        Vector3 at = eye + back / length * reach;
        // Pulled in close (a wall just behind): rise over the head instead of looking
        // at the back of it, as far as the ceiling allows.
        float lift = std::max(0.0f, kCloseUp - reach);
        RaycastHit ceiling;
        // The ray looks 0.3 beyond the lift to keep that gap under the ceiling: with a lift of
        // 0.8, a ceiling at 0.9 lowers it to 0.6.
        if (lift > 0.0f && Physics::Raycast(at, Vec3::up, ceiling, lift + 0.3f, sightBlockers, QueryTriggerInteraction::Ignore))
            lift = std::max(0.0f, ceiling.distance - 0.3f);
        t->SetPosition(at + Vec3::up * lift);
        return;
    }
    // Also brings the camera back after an earlier pull-in.
    t->SetLocalPosition(*restLocalPosition_);
}

}  // namespace gn::game
