// The player's base: its trigger volume tells whether the player is inside (the night
// ends safely only there), and it holds the list of survivors living at the base, whose
// figures it switches on when they are rescued or come back with a loaded save.
#pragma once
#include <vector>

#include "game/adventure/SurvivorContainer.h"
#include "game/frame/Enumerations.h"
#include "game/frame/SavedList.h"
#include "game/frame/SingleInstance.h"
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

    SavedList<Survivors> currentSurvivorsAtBase;
    // The sniper survivor's figure.
    Ref<GameObject> sniper;
    std::vector<SurvivorContainer> survivors;
    // The adventure file; found in the scene when not authored.
    Ref<RPGSaveFileController> saveController;

private:
    static inline SingleInstance<PlayerBaseController> instance;
    bool isPlayerInside_ = false;
    EventConnection gameLoaded_;
};

}  // namespace gn::game
