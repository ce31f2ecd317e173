/*
 * Using the bed plays its sound, clears the player's current interaction and cuts the running
 * night down to its last second. Entering the bed's volume puts it on offer through Interactions;
 * leaving the volume takes the offer back.
 */
#include "game/adventure/PlayerBedController.h"

#include "game/adventure/RPGameController.h"
#include "game/player/Interactions.h"
#include "game/player/Player.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(PlayerBedController)

void PlayerBedController::Fields(FieldList& f) { f.Add("sleepSound", &PlayerBedController::sleepSound); }

void PlayerBedController::Interact() {
    if (AudioSource* s = sleepSound.Get()) s->Play();
    if (Player* player = Player::Instance()) player->SetInteraction(nullptr);
    // Between nights this does nothing: the next night sets its own countdown.
    if (RPGameController* night = RPGameController::Instance()) night->EndNightNow();
}

void PlayerBedController::OnVolumeEntered(Collider* other) { Interactions::ApproachInteraction(other, this); }
void PlayerBedController::OnVolumeLeft(Collider* other) { Interactions::LeaveInteraction(other, this); }
// Withdrawn here too, because a bed switched off or destroyed with the player beside it may get no
// exit event.
void PlayerBedController::OnDisable() { Interactions::WithdrawOffer(this); }
void PlayerBedController::OnDestroy() { Interactions::WithdrawOffer(this); }

}  // namespace gn::game
