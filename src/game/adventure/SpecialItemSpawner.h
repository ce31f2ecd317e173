// Keeps at most one special item at its own position: after every night a chance in
// percent decides whether the item is there for the next day, when the night controller
// says a night has ended.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace gn::game {

class SpecialItemSpawner : public Behaviour {
    GN_COMPONENT(SpecialItemSpawner, Behaviour)
public:
    static void Fields(FieldList& f);

    void TryRespawningItem();
    // The chance test alone: true when the chance beats a draw in [0, 99].
    bool CanSpawnItem() const;
    GameObject* CurrentlySpawnedItem() const { return currentlySpawnedItem.Get(); }

    void Start() override;

    Ref<GameObject> itemToSpawn;
    float chanceToSpawnItem = 0.0f;
    Ref<GameObject> currentlySpawnedItem;

private:
    EventConnection nightEnded_;
};

}  // namespace gn::game
