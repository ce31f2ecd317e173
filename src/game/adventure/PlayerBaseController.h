// The player's base: its trigger volume tells whether the player is inside (the night
// ends safely only there), and it holds the list of survivors living at the base. Only
// presence and the survivors' list for now; the bed, entrances and raids join it later.
#pragma once
#include "game/frame/Enumerations.h"
#include "game/frame/SavedList.h"
#include "game/frame/SingleInstance.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace gn::game {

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

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

    SavedList<Survivors> currentSurvivorsAtBase;

private:
    static inline SingleInstance<PlayerBaseController> instance;
    bool isPlayerInside_ = false;
};

}  // namespace gn::game
