#include "game/player/Interactions.h"

#include "game/frame/GlobalVariables.h"
#include "game/player/IInteractable.h"
#include "game/player/Player.h"
#include "game/player/PlayerInputController.h"
#include "platform/physics/Collider.h"

namespace gn::game {

namespace {
bool IsPlayer(Collider* other) {
    return other && other->GetGameObject() && other->GetGameObject()->CompareTag(GlobalVariables::PlayerTag);
}

// Through the player, whose event the HUD listens to; straight to the HUD without one.
void SetOffer(IInteractable* value) {
    if (Player* p = Player::Instance())
        p->SetInteraction(value);
    else if (PlayerInputController* input = PlayerInputController::Instance())
        input->ConfigureInteractionButton(value);
}
}  // namespace

IInteractable* Interactions::HeldOffer() {
    PlayerInputController* input = PlayerInputController::Instance();
    return input ? input->Interaction() : nullptr;
}

void Interactions::ApproachInteraction(Collider* other, IInteractable* interacter) {
    if (!interacter || !IsPlayer(other)) return;
    if (HeldOffer()) return;
    SetOffer(interacter);
}

void Interactions::LeaveInteraction(Collider* other, IInteractable* interacter) {
    if (!interacter || !IsPlayer(other)) return;
    if (HeldOffer() == interacter) SetOffer(nullptr);
}

void Interactions::WithdrawOffer(IInteractable* interacter) {
    PlayerInputController* input = PlayerInputController::Instance();
    // Compared with what is stored, live or not: a withdrawing object is already inactive.
    if (interacter && input && input->StoredInteraction() == interacter) SetOffer(nullptr);
}

}  // namespace gn::game
