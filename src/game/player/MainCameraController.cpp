#include "game/player/MainCameraController.h"

#include "game/player/PlayerInputController.h"
#include "game/player/PlayerPrefs.h"
#include "game/player/PlayerRotation.h"
#include "game/player/QuaternionClamp.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace gn::game {

GN_REGISTER(MainCameraController)

void MainCameraController::Fields(FieldList& f) {
    f.Add("minAngle", &MainCameraController::minAngle).Add("maxAngle", &MainCameraController::maxAngle);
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
    Quaternion target = t->LocalRotation() * Quat::AngleAxis(-plane->Direction().y, Vec3::right);
    target = ClampX(target, minAngle, maxAngle);
    targetRotation = target;
    t->SetLocalRotation(Quat::Slerp(t->LocalRotation(), target, Time::deltaTime * plane->RotationSpeed() * 0.5f));
}

}  // namespace gn::game
