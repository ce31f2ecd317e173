// Lays out a random number of copies of one pickup at random reachable points around
// itself each night, and takes them back when the night ends. Items are new copies of a
// template or are taken from an object pool. A spawner inside a place switched on only
// when the player enters it lays out its items on switching on, at most once a night.
#pragma once
#include <vector>

#include "game/adventure/RPGameController.h"
#include "game/frame/Enumerations.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace gn::game {

class ItemsSpawner : public Behaviour, public IItemsSpawner {
    GN_COMPONENT(ItemsSpawner, Behaviour)
public:
    using SpawnMode = ::gn::game::SpawnMode;
    static void Fields(FieldList& f);

    // Attempts at a random point before the spawner settles for its own position.
    static constexpr int MaxPointAttempts = 30;

    void SpawnItemsRandomly() override;
    void DespawnAllItems() override;
    GameObject* GetItem();
    // A random reachable point in the radius; false when none was found (see the .cpp).
    bool TryRandomPositionInRadius(Vector3& point);
    Vector3 RandomPositionInRadius();
    bool IsPointReachable(const Vector3& point) const;

    const std::vector<Ref<GameObject>>& CurrentlySpawnedItems() const { return currentlySpawnedItems; }
    int LastDayItemsWereSpawned() const { return lastDayItemsWereSpawned; }

    void OnEnable() override;
    void Update() override;

    bool spawnOnEnabling = false;
    ::gn::game::SpawnMode itemSpawnMode = ::gn::game::SpawnMode::Pooled;
    Ref<GameObject> itemToSpawn;
    int minSpawnedItems = 1, maxSpawnedItems = 1;
    float spawningRadius = 5.0f;
    bool levelItemsYWithSpawner = false;
    bool showGizmo = false, showSmallGizmo = false;
    Color gizmoColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<Ref<GameObject>> currentlySpawnedItems;
    int lastDayItemsWereSpawned = 999;

private:
    void SpawnOnEnabling(int nightsPassed);
    bool checkPending_ = false;
    bool loggedNoPoint_ = false;
};

}  // namespace gn::game
