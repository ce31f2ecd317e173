#include "game/adventure/PlayerBaseController.h"

#include <algorithm>

#include "game/adventure/ZombieRaidSpawner.h"
#include "game/frame/GlobalVariables.h"
#include "game/frame/MiscSoundRequests.h"
#include "game/frame/RPGPlayerData.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(PlayerBaseController)

namespace {
bool IsPlayer(Collider* other) { return other && other->CompareTag(GlobalVariables::PlayerTag); }
}  // namespace

void PlayerBaseController::Fields(FieldList& f) {
    f.Add("thingsToDisableDuringRaid", &PlayerBaseController::thingsToDisableDuringRaid)
        .Add("thingsToEnableDuringRaid", &PlayerBaseController::thingsToEnableDuringRaid)
        .Add("sniperPositionDuringRaid", &PlayerBaseController::sniperPositionDuringRaid)
        .Add("sniperPositionRegular", &PlayerBaseController::sniperPositionRegular)
        .Add("sniper", &PlayerBaseController::sniper);
}

void PlayerBaseController::Awake() { instance.ClaimOrDestroyObject(this); }

void PlayerBaseController::Start() {
    if (instance.Get() != this) return;
    // Two raids may overlap (one left alive into the night of the next): the base keeps
    // its raid layout until the last one is over.
    raid_ = Connect(ZombieRaidSpawner::OnRaidStateChanged, [this](bool on) {
        runningRaids_ = on ? runningRaids_ + 1 : std::max(0, runningRaids_ - 1);
        if (on && runningRaids_ > 1) return;
        if (!on && runningRaids_ > 0) return;
        HandleRaidedBase(on);
    });
    // A raid switched on before the base was listening (authored on, or begun in the same
    // frame as the scene) still gets its layout.
    for (ZombieRaidSpawner* raid : FindObjectsOfType<ZombieRaidSpawner>())
        if (raid->IsRaiding()) ++runningRaids_;
    if (runningRaids_ > 0) HandleRaidedBase(true);
}

void PlayerBaseController::OnDestroy() {
    raid_.Disconnect();
    instance.Release(this);
}

void PlayerBaseController::HandleRaidedBase(bool isDuringRaid) {
    isDuringRaid_ = isDuringRaid;
    for (const auto& thing : thingsToEnableDuringRaid)
        if (GameObject* o = thing.Get()) o->SetActive(isDuringRaid);
    for (const auto& thing : thingsToDisableDuringRaid)
        if (GameObject* o = thing.Get()) o->SetActive(!isDuringRaid);
    TryChangingSniperPosition(isDuringRaid);
    if (!isDuringRaid) MiscSoundRequests::Play(MiscellanousSounds::FanfareTrumpet);
}

void PlayerBaseController::TryChangingSniperPosition(bool isDuringRaid) {
    RPGPlayerData* record = RPGPlayerData::Instance();
    if (!record || !record->UnlockedSurvivors().Contains(Survivors::Sniper)) return;
    GameObject* figure = sniper.Get();
    GameObject* place = (isDuringRaid ? sniperPositionDuringRaid : sniperPositionRegular).Get();
    if (!figure || !place) return;
    Transform* from = place->GetTransform();
    figure->GetTransform()->SetPositionAndRotation(from->Position(), from->Rotation());
}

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
