/*
 * Rolls when a night ends and then lays, keeps or removes the item; Start only connects, so the
 * first item can come no sooner than the end of a night.
 */
#include "game/adventure/SpecialItemSpawner.h"

#include "game/adventure/RPGameController.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Random.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace gn::game {

GN_REGISTER(SpecialItemSpawner)

void SpecialItemSpawner::Fields(FieldList& f) {
    f.Add("itemToSpawn", &SpecialItemSpawner::itemToSpawn).Add("chanceToSpawnItem", &SpecialItemSpawner::chanceToSpawnItem);
}

void SpecialItemSpawner::Start() {
    if (RPGameController* nights = RPGameController::Instance())
        nightEnded_ = Connect(nights->OnNightEnded, [this] { TryRespawningItem(); });
}

// The draw is a whole number, so a chance of 30 passes for 0 to 29, thirty draws in a hundred; 0
// never passes and 100 always does.
bool SpecialItemSpawner::CanSpawnItem() const { return chanceToSpawnItem > static_cast<float>(Random::Range(0, 100)); }

void SpecialItemSpawner::TryRespawningItem() {
    if (CanSpawnItem()) {
        // An item still lying there stays; one picked up (gone) is laid anew.
        if (!currentlySpawnedItem && itemToSpawn) {
            GameObject* copy = Instantiate(itemToSpawn.Get(), GetTransform()->Position(), Quat::identity);
            copy->SetActive(true);
            currentlySpawnedItem = Ref<GameObject>(copy);
        }
    } else if (GameObject* item = currentlySpawnedItem.Get()) {
        // A failed roll also takes away an item nobody has picked up.
        Destroy(item);
        currentlySpawnedItem = {};
    }
}

}  // namespace gn::game
