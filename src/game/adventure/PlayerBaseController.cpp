#include "game/adventure/PlayerBaseController.h"

#include <algorithm>

#include "game/adventure/RPGSaveFileController.h"
#include "game/adventure/ZombieRaidSpawner.h"
#include "game/frame/GlobalVariables.h"
#include "game/frame/MiscSoundRequests.h"
#include "game/frame/RPGPlayerData.h"
#include "platform/Log.h"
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
        .Add("sniper", &PlayerBaseController::sniper)
        .Add("survivors", &PlayerBaseController::survivors)
        .Add("saveController", &PlayerBaseController::saveController);
}

void PlayerBaseController::Awake() { instance.ClaimOrDestroyObject(this); }

void PlayerBaseController::Start() {
    if (instance.Get() != this) return;
    // Subscribed at start, not on creation: the save controller may be created after the
    // base, and it loads in its own start, which comes after this one.
    if (!saveController) saveController.Reset(FindObjectOfType<RPGSaveFileController>(true));
    if (RPGSaveFileController* save = saveController.Get())
        gameLoaded_ = Connect(save->OnGameLoaded, [this] { LoadSurvivorsFromSave(); });
    // A save read before this start (another order of starts) still brings its survivors.
    if (RPGPlayerData::IsLoadedForScene()) LoadSurvivorsFromSave();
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
    gameLoaded_.Disconnect();
    raid_.Disconnect();
    instance.Release(this);
}

// ------------------------------------------------------------------ survivors

void PlayerBaseController::AddSurvivor(Survivors survivorID) {
    if (!currentSurvivorsAtBase.Contains(survivorID)) currentSurvivorsAtBase.Add(survivorID);
    for (const SurvivorContainer& c : survivors) {
        if (c.Survivor() != survivorID) continue;
        ToggleSurvivorObjects(c);
        return;
    }
    // Kept as rescued all the same: the save must not lose a survivor for want of a figure.
    Log::Warn("The base has no place for the survivor {}; it counts as rescued without a figure",
              EnumName(survivorID));
}

void PlayerBaseController::ToggleSurvivorObjects(const SurvivorContainer& container) {
    // Any of the three may be left out of a container; what is absent is skipped.
    if (GameObject* figure = container.SurvivorObject()) figure->SetActive(true);
    if (GameObject* off = container.ThingsToDisable()) off->SetActive(false);
    if (GameObject* on = container.ThingsToEnable()) on->SetActive(true);
}

void PlayerBaseController::LoadSurvivorsFromSave() {
    // The record the save controller has just read (or, from Start, the scene's own).
    RPGPlayerData* record = RPGPlayerData::Instance();
    if (!record) return;
    currentSurvivorsAtBase = record->unlockedSurvivors;
    // A copy: AddSurvivor never grows the list here, but it must not walk what it edits.
    std::vector<Survivors> stored(currentSurvivorsAtBase.begin(), currentSurvivorsAtBase.end());
    for (Survivors s : stored) AddSurvivor(s);
}

// ------------------------------------------------------------------ raids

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
