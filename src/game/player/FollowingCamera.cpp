/*
 * Moves the camera each frame to the player's position plus an offset and any shake, then aims it.
 * Start looks the player up once, and without one LateUpdate leaves the camera alone.
 */
#include "game/player/FollowingCamera.h"

#include "game/frame/CameraShake.h"
#include "game/player/Player.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(FollowingCamera)

void FollowingCamera::Fields(FieldList& f) {
    f.Add("cameraOffset", &FollowingCamera::cameraOffset).Add("lookAtOffset", &FollowingCamera::lookAtOffset);
}

void FollowingCamera::Start() {
    if (Player* p = Player::Instance()) playerPlacement = Ref<Transform>(p->GetTransform());
}

void FollowingCamera::LateUpdate() {
    Transform* player = playerPlacement.Get();
    if (!player) return;
    // The position is set before LookAt, since the aim depends on where the camera stands.
    GetTransform()->SetPosition(player->Position() + cameraOffset + CameraShake::Offset());
    GetTransform()->LookAt(player->Position() + lookAtOffset);
}

}  // namespace gn::game
