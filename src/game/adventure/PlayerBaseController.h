// The player's base: its trigger volume tells whether the player is inside (the night
// ends safely only there), it holds the list of survivors living at the base, whose
// figures it switches on when they are rescued or come back with a loaded save, and it
// changes its layout while a raid is on (barricades up, extra lights, the sniper on the
// wall walk), with a fanfare when the raid is beaten.
#pragma once
#include <vector>

#include "game/adventure/SurvivorContainer.h"
#include "game/frame/Enumerations.h"
#include "game/frame/SavedList.h"
#include "game/frame/SingleInstance.h"
#include "platform/core/GameObject.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace gn::game {

class RPGSaveFileController;

class PlayerBaseController : public Behaviour {
    GN_COMPONENT(PlayerBaseController, Behaviour)
public:
    static void Fields(FieldList& f);
    static PlayerBaseController* Instance() { return instance.Get(); }

    // Raised with true when the player enters the base's volume, false when it leaves.
    Event<bool> OnPlayerPresenceChanged;

    SavedList<Survivors>& CurrentSurvivorsAtBase() { return currentSurvivorsAtBase; }
    void SetCurrentSurvivorsAtBase(SavedList<Survivors> value) { currentSurvivorsAtBase = std::move(value); }
    bool IsPlayerInside() const { return isPlayerInside_; }
    // Whether the base is in its raid layout.
    bool IsDuringRaid() const { return isDuringRaid_; }

    // The raid layout on (true) or back to the everyday one (false).
    void HandleRaidedBase(bool isDuringRaid);
    // Puts a rescued sniper at its raid or its everyday place.
    void TryChangingSniperPosition(bool isDuringRaid);

    // --- survivors
    const std::vector<SurvivorContainer>& GetSurvivors() const { return survivors; }
    // Adds the survivor to the base (once) and switches on its figure there.
    void AddSurvivor(Survivors survivorID);
    static void ToggleSurvivorObjects(const SurvivorContainer& container);
    // After a load: the stored survivors become the base's and their figures come back.
    void LoadSurvivorsFromSave();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

    std::vector<Ref<GameObject>> thingsToDisableDuringRaid;
    std::vector<Ref<GameObject>> thingsToEnableDuringRaid;
    Ref<GameObject> sniperPositionDuringRaid, sniperPositionRegular;
    SavedList<Survivors> currentSurvivorsAtBase;
    // The sniper survivor's figure.
    Ref<GameObject> sniper;
    std::vector<SurvivorContainer> survivors;
    // The adventure file; found in the scene when not authored.
    Ref<RPGSaveFileController> saveController;

private:
    static inline SingleInstance<PlayerBaseController> instance;
    bool isPlayerInside_ = false;
    bool isDuringRaid_ = false;
    int runningRaids_ = 0;
    EventConnection raid_;
    EventConnection gameLoaded_;
};

}  // namespace gn::game
