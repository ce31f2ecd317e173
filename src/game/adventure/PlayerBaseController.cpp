#include "game/adventure/PlayerBaseController.h"

#include "game/frame/GlobalVariables.h"
#include "platform/physics/Collider.h"
#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(PlayerBaseController)

namespace {
bool IsPlayer(Collider* other) { return other && other->CompareTag(GlobalVariables::PlayerTag); }
}  // namespace

void PlayerBaseController::Fields(FieldList& f) { (void)f; }

void PlayerBaseController::Awake() { instance.ClaimOrDestroyObject(this); }
void PlayerBaseController::OnDestroy() { instance.Release(this); }

void PlayerBaseController::OnTriggerEnter(Collider* other) {
    if (!IsPlayer(other) || isPlayerInside_) return;
    isPlayerInside_ = true;
    OnPlayerPresenceChanged(true);
}

void PlayerBaseController::OnTriggerExit(Collider* other) {
    if (!IsPlayer(other) || !isPlayerInside_) return;
    isPlayerInside_ = false;
    OnPlayerPresenceChanged(false);
}

}  // namespace gn::game
