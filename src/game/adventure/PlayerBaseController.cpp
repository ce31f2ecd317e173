#include "game/adventure/PlayerBaseController.h"

#include "game/adventure/RPGSaveFileController.h"
#include "game/frame/GlobalVariables.h"
#include "game/frame/RPGPlayerData.h"
#include "platform/Log.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(PlayerBaseController)

namespace {
bool IsPlayer(Collider* other) { return other && other->CompareTag(GlobalVariables::PlayerTag); }
}  // namespace

void PlayerBaseController::Fields(FieldList& f) {
    f.Add("sniper", &PlayerBaseController::sniper)
        .Add("survivors", &PlayerBaseController::survivors)
        .Add("saveController", &PlayerBaseController::saveController);
}

void PlayerBaseController::Awake() { instance.ClaimOrDestroyObject(this); }

void PlayerBaseController::Start() {
    // Subscribed at start, not on creation: the save controller may be created after the
    // base, and it loads in its own start, which comes after this one.
    if (!saveController) saveController.Reset(FindObjectOfType<RPGSaveFileController>(true));
    if (RPGSaveFileController* save = saveController.Get())
        gameLoaded_ = Connect(save->OnGameLoaded, [this] { LoadSurvivorsFromSave(); });
    // A save read before this start (another order of starts) still brings its survivors.
    if (RPGPlayerData::IsLoadedForScene()) LoadSurvivorsFromSave();
}

void PlayerBaseController::OnDestroy() {
    gameLoaded_.Disconnect();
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
