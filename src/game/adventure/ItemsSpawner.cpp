#include "game/adventure/ItemsSpawner.h"

#include "game/frame/ObjectPool.h"
#include "game/frame/PooledObjects.h"
#include "game/frame/RPGPlayerData.h"
#include "platform/Log.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Random.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/Physics.h"

namespace gn::game {

GN_REGISTER(ItemsSpawner)

void ItemsSpawner::Fields(FieldList& f) {
    f.Add("spawnOnEnabling", &ItemsSpawner::spawnOnEnabling)
        .Add("itemSpawnMode", &ItemsSpawner::itemSpawnMode)
        .Add("itemToSpawn", &ItemsSpawner::itemToSpawn)
        .Add("minSpawnedItems", &ItemsSpawner::minSpawnedItems)
        .Add("maxSpawnedItems", &ItemsSpawner::maxSpawnedItems)
        .Add("spawningRadius", &ItemsSpawner::spawningRadius)
        .Add("levelItemsYWithSpawner", &ItemsSpawner::levelItemsYWithSpawner)
        .Add("showGizmo", &ItemsSpawner::showGizmo)
        .Add("showSmallGizmo", &ItemsSpawner::showSmallGizmo)
        .Add("gizmoColor", &ItemsSpawner::gizmoColor);
}

namespace {
// How near the end of a path must come to a point for the point to count as reached.
constexpr float kReachedDistance = 0.5f;

// The night count of the running adventure, or -1 while neither the night controller
// nor the adventure record is there yet.
int NightsPassedNow() {
    if (const RPGameController* nights = RPGameController::Instance()) return nights->NightsPassed();
    const RPGPlayerData* record = RPGPlayerData::LoadedForScene();
    return record ? record->NightsPassed() : -1;
}
}  // namespace

void ItemsSpawner::OnEnable() {
    if (!spawnOnEnabling) return;
    int nights = NightsPassedNow();
    if (nights < 0) {
        // Enabled before the adventure record is there (the scene is still loading):
        // look again on the first frame.
        checkPending_ = true;
        return;
    }
    SpawnOnEnabling(nights);
}

void ItemsSpawner::Update() {
    if (!checkPending_) return;
    checkPending_ = false;
    int nights = NightsPassedNow();
    if (nights >= 0) SpawnOnEnabling(nights);
}

void ItemsSpawner::SpawnOnEnabling(int nightsPassed) {
    if (nightsPassed == lastDayItemsWereSpawned) return;
    if (!currentlySpawnedItems.empty()) DespawnAllItems();
    lastDayItemsWereSpawned = nightsPassed;
    SpawnItemsRandomly();
}

void ItemsSpawner::SpawnItemsRandomly() {
    int count = 0;
    // The bound is drawn anew before every item, the first included.
    while (maxSpawnedItems >= 1 && count < Random::Range(minSpawnedItems, maxSpawnedItems + 1)) {
        Vector3 at;
        if (!TryRandomPositionInRadius(at)) return;
        GameObject* item = GetItem();
        if (!item) return;
        if (levelItemsYWithSpawner) at.y = GetTransform()->Position().y;
        item->GetTransform()->SetPosition(at);
        item->GetTransform()->SetRotation(Quat::identity);
        currentlySpawnedItems.emplace_back(item);
        ++count;
    }
}

GameObject* ItemsSpawner::GetItem() {
    GameObject* source = itemToSpawn.Get();
    if (!source) return nullptr;
    if (itemSpawnMode == SpawnMode::Pooled) {
        ObjectPool* pool = source->GetComponent<ObjectPool>();
        return pool ? pool->TakeFromPool() : nullptr;
    }
    GameObject* copy = Instantiate(source, GetTransform()->Position(), Quat::identity);
    copy->SetActive(true);  // the template may be kept switched off in the scene
    return copy;
}

void ItemsSpawner::DespawnAllItems() {
    if (itemSpawnMode == SpawnMode::Pooled) {
        PooledObjects* pooled = PooledObjects::Instance();
        for (Ref<GameObject>& item : currentlySpawnedItems)
            if (GameObject* g = item.Get()) {
                if (pooled)
                    pooled->AssignAndReturnItem(g);
                else
                    g->SetActive(false);
            }
    } else {
        // Copies left lying would pile up night after night: they go with the night.
        for (Ref<GameObject>& item : currentlySpawnedItems)
            if (GameObject* g = item.Get()) Destroy(g);
    }
    currentlySpawnedItems.clear();
}

bool ItemsSpawner::TryRandomPositionInRadius(Vector3& point) {
    const Vector3 origin = GetTransform()->Position();
    for (int attempt = 0; attempt < MaxPointAttempts; ++attempt) {
        Vector3 candidate = origin + Random::InsideUnitSphere() * spawningRadius + Vector3{0, 10, 0};
        RaycastHit hit;
        // Trigger volumes (the base's, other pickups') are not ground to lie on.
        if (Physics::Raycast(candidate, Vec3::down, hit, Physics::Infinity, Physics::DefaultRaycastLayers,
                             QueryTriggerInteraction::Ignore))
            candidate = hit.point;
        if (IsPointReachable(candidate)) {
            point = candidate;
            return true;
        }
    }
    // An area with no reachable point must not stall the night: lay the item at the
    // spawner itself if that is reachable, else lay nothing and say so once.
    if (NavMeshHit hit; NavMesh::SamplePosition(origin, hit, 1.0f, NavMesh::AllAreas)) {
        point = hit.position;
        return true;
    }
    if (!loggedNoPoint_) {
        loggedNoPoint_ = true;
        Log::Warn("items spawner \"{}\" finds no reachable point near ({:.1f}, {:.1f}, {:.1f}); it lays out nothing",
                     GetGameObject()->Name(), origin.x, origin.y, origin.z);
    }
    return false;
}

Vector3 ItemsSpawner::RandomPositionInRadius() {
    Vector3 at = GetTransform()->Position();
    TryRandomPositionInRadius(at);
    return at;
}

bool ItemsSpawner::IsPointReachable(const Vector3& point) const {
    NavMeshPath path;
    if (!NavMesh::CalculatePath(GetTransform()->Position(), point, NavMesh::AllAreas, path)) return false;
    // The search snaps its end to the mesh nearby, so a point on a car roof or under the
    // ground would count as reached: the path must end at the point itself.
    return path.status == NavMeshPathStatus::PathComplete && !path.corners.empty() &&
           Vec3::Distance(path.corners.back(), point) < kReachedDistance;
}

}  // namespace gn::game
