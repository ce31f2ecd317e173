#include "app/AutoplayLoot.h"

#include <limits>
#include <vector>

#include "game/arena/GameController.h"
#include "game/crafting/ItemMagnet.h"
#include "game/crafting/LootedItem.h"
#include "game/frame/PooledObjects.h"
#include "game/spawning/ZombieSpawnController.h"
#include "platform/core/GameObject.h"

namespace gn::app {
namespace {

using namespace gn::game;

constexpr float kDetourReach = 11.0f;     // during a wave, drops farther than this wait
constexpr float kZombieNearMe = 5.5f;     // a zombie this close: no detours at all
constexpr float kZombieNearDrop = 4.5f;   // ... this close to the drop: leave it
constexpr float kZombieNearWay = 3.0f;    // ... this close to the way there: leave it
constexpr int kMaxGatherFrames = 900;     // between waves, give up on a drop after this

float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float len2 = glm::dot(ab, ab);
    float t = len2 > 1e-6f ? glm::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

template <class F>
void ForEachDrop(F&& fn) {
    PooledObjects* pools = PooledObjects::Instance();
    ObjectPool* pool = pools ? pools->Loot() : nullptr;
    if (!pool) return;
    for (Transform* t : pool->GetTransform()->Children()) {
        GameObject* o = t->GetGameObject();
        if (!o->ActiveInHierarchy()) continue;
        auto* item = o->GetComponent<LootedItem>();
        if (item && !item->HasBeenPicked()) fn(*item, Vector2(t->Position().x, t->Position().z));
    }
}

// The nearest drop that is safe to walk to, its offset from the bot; false when none.
bool SafeDrop(GameController* game, const Vector3& me3, float reach, Vector2& offset) {
    const Vector2 me(me3.x, me3.z);
    std::vector<Vector2> zombies;
    if (ZombieSpawnController* spawner = game ? game->ZombieSpawnerController() : nullptr)
        for (const Ref<GameObject>& z : spawner->CurrentlySpawnedZombies())
            if (GameObject* o = z.Get(); o && o->ActiveInHierarchy())
                zombies.emplace_back(o->GetTransform()->Position().x, o->GetTransform()->Position().z);
    for (const Vector2& z : zombies)
        if (glm::length(z - me) < kZombieNearMe) return false;
    float best = std::numeric_limits<float>::max();
    ForEachDrop([&](LootedItem& item, Vector2 at) {
        // Coins home in by themselves once their magnet is on.
        if (item.GetType() == LootType::Coin && item.itemMagnet && item.itemMagnet->Enabled()) return;
        float d = glm::length(at - me);
        if (d > reach || d >= best) return;
        for (const Vector2& z : zombies)
            if (glm::length(z - at) < kZombieNearDrop || DistanceToSegment(z, me, at) < kZombieNearWay) return;
        best = d;
        offset = at - me;
    });
    return best < std::numeric_limits<float>::max();
}

}  // namespace

void AutoplayLoot::CountCollected() {
    for (const Ref<GameObject>& drop : lying_)
        if (!drop || !drop->ActiveSelf()) ++collected_;
    lying_.clear();
    ForEachDrop([&](LootedItem& item, Vector2) { lying_.emplace_back(item.GetGameObject()); });
}

Vector2 AutoplayLoot::Detour(GameController* game, const Vector3& me) {
    CountCollected();
    Vector2 offset(0);
    // Between waves the whole yard is safe.
    const float reach = game && game->WaveRunning() ? kDetourReach : std::numeric_limits<float>::max();
    if (!SafeDrop(game, me, reach, offset) || glm::length(offset) < 0.05f) return Vector2(0);
    return glm::normalize(offset) * 0.9f;
}

bool AutoplayLoot::Gathering(GameController* game) {
    if (!game || game->WaveRunning()) {
        gatherFrames_ = 0;
        return false;
    }
    bool any = false;
    ForEachDrop([&](LootedItem&, Vector2) { any = true; });
    return any && ++gatherFrames_ <= kMaxGatherFrames;
}

}  // namespace gn::app
