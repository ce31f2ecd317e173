/*
 * Carries out a rescue in one use: the phrase, the entry at the base, then the figure's removal
 * from the world. While the figure is enabled, its trigger volume makes and withdraws the offer
 * through Interactions.
 */
#include "game/survivors/SurvivorPickUp.h"

#include "game/adventure/PlayerBaseController.h"
#include "game/player/Interactions.h"
#include "game/player/Player.h"
#include "game/survivors/SurvivorController.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(SurvivorPickUp)

void SurvivorPickUp::Fields(FieldList& f) {
    f.Add("survivorID", &SurvivorPickUp::survivorID).Add("survivorPhrase", &SurvivorPickUp::survivorPhrase);
}

void SurvivorPickUp::Interact() {
    SurvivorController::ShowPhrase(survivorPhrase);
    if (PlayerBaseController* base = PlayerBaseController::Instance()) base->AddSurvivor(survivorID);
    GetGameObject()->SetActive(false);
    // The figure is inactive by now, so the player must not keep it as the thing to use.
    if (Player* player = Player::Instance()) player->SetInteraction(nullptr);
}

void SurvivorPickUp::OnEnable() {
    // Someone already at the base does not wait in the world as well, whoever switched
    // this figure on.
    PlayerBaseController* base = PlayerBaseController::Instance();
    // Without a base controller there is nothing to check against, and the figure stays.
    if (base && base->CurrentSurvivorsAtBase().Contains(survivorID)) GetGameObject()->SetActive(false);
}

void SurvivorPickUp::OnVolumeEntered(Collider* other) { Interactions::ApproachInteraction(other, this); }
void SurvivorPickUp::OnVolumeLeft(Collider* other) { Interactions::LeaveInteraction(other, this); }
// Withdrawn here and on destruction too, so that the offer's end does not depend on a trigger
// exit.
void SurvivorPickUp::OnDisable() { Interactions::WithdrawOffer(this); }
void SurvivorPickUp::OnDestroy() { Interactions::WithdrawOffer(this); }

}  // namespace gn::game
