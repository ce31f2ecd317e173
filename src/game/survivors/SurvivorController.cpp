/*
 * Supplies what the derived survivors share: the offer made in the trigger volume, the voice, the
 * phrase window and the subscription to the night's end. OnEnable() and Start() both try to
 * subscribe; ListenToNights() leaves an existing subscription alone and does nothing while there
 * is no night controller.
 */
#include "game/survivors/SurvivorController.h"

#include "game/adventure/InformationWindowController.h"
#include "game/adventure/RPGameController.h"
#include "game/arena/CanvasController.h"
#include "game/player/EasyStats.h"
#include "game/player/Interactions.h"
#include "game/player/Player.h"
#include "game/survivors/SurvivorServices.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"
#include "platform/localisation/Localisation.h"

namespace gn::game {

GN_REGISTER(SurvivorController)

void SurvivorController::Fields(FieldList& f) {
    f.Add("information", &SurvivorController::information)
        .Add("sound", &SurvivorController::sound)
        .Add("pitch", &SurvivorController::pitch);
}

void SurvivorController::Interact() { ShowPhrase(information); }

void SurvivorController::PlayNPCSound() {
    if (ISurvivorVoice* voice = SurvivorServices::voice.Get()) voice->PlayPeopleSound(sound, pitch);
}

void SurvivorController::ShowPhrase(const std::string& phrase) {
    // A text left unauthored shows no empty window.
    if (phrase.empty()) return;
    CanvasController* hub = CanvasController::Instance();
    GameObject* window = hub ? hub->InfoWindow() : nullptr;
    // The hub, its window and the component on it may each be absent; the phrase is then dropped
    // without being translated.
    if (auto* info = window ? window->GetComponent<InformationWindowController>() : nullptr)
        info->DisplayInfo(Localisation::Translate(phrase), false);
}

EasyStats* SurvivorController::PlayerStats() {
    Player* player = Player::Instance();
    return player ? player->Stats() : nullptr;
}

void SurvivorController::OnVolumeEntered(Collider* other) { Interactions::ApproachInteraction(other, this); }
void SurvivorController::OnVolumeLeft(Collider* other) { Interactions::LeaveInteraction(other, this); }

void SurvivorController::OnEnable() { ListenToNights(); }
// The night controller may wake after this figure; the first frame catches up.
void SurvivorController::Start() { ListenToNights(); }

// The night subscription is left in place, so NightEnded() still reaches a figure that is switched
// off.
void SurvivorController::OnDisable() { Interactions::WithdrawOffer(this); }

void SurvivorController::OnDestroy() {
    Interactions::WithdrawOffer(this);
    nightEnded_.Disconnect();
}

// Both parts must hold: a destroyed night controller reads as none, so ListenToNights() can then
// subscribe to its successor.
bool SurvivorController::IsListeningToNights() const { return nightSource_ && nightEnded_.Connected(); }

void SurvivorController::ListenToNights() {
    // RenewsDaily() is false in the base class, so survivors without a daily offer never
    // subscribe.
    if (!RenewsDaily() || IsListeningToNights()) return;
    RPGameController* night = RPGameController::Instance();
    if (!night) return;
    nightSource_.Reset(night);
    nightEnded_ = Connect(night->OnNightEnded, [this] { NightEnded(); });
}

}  // namespace gn::game
