/*
 * Rolls loot tables when the zombie's death event fires and lays the winning drops around the
 * body. DropLoot picks the tables by game mode, TryToDropLoot rolls the lines and takes objects
 * from the pool, and ReachablePlace moves each landing spot to where the player can walk. The
 * death connection lasts only while the component is enabled.
 */
#include "game/zombies/ZombieLootController.h"

#include "game/frame/GlobalVariables.h"
#include "game/frame/PooledObjects.h"
#include "game/zombies/ChampionGenerator.h"
#include "game/zombies/ZombieHealth.h"
#include "platform/core/Random.h"
#include "platform/core/Registration.h"
#include "platform/navigation/NavMesh.h"

namespace gn::game {

GN_REGISTER(ZombieLootController)

void ZombieLootController::Fields(FieldList& f) {
    f.Add("zombieHealth", &ZombieLootController::zombieHealth)
        .Add("championGenerator", &ZombieLootController::championGenerator)
        .Add("possibleLoot", &ZombieLootController::possibleLoot)
        .Add("possibleAdventureLoot", &ZombieLootController::possibleAdventureLoot)
        .Add("possibleChampionLoot", &ZombieLootController::possibleChampionLoot)
        .Add("lootRadius", &ZombieLootController::lootRadius)
        .Add("reachSearchDistance", &ZombieLootController::reachSearchDistance);
}

void ZombieLootController::OnEnable() {
    ZombieHealth* health = zombieHealth.Get();
    if (!health) return;
    Ref<ZombieLootController> self(this);
    death_ = Connect(health->OnZombieDeath, [self](GameObject* zombie) {
        if (ZombieLootController* c = self.Get()) c->DropLoot(zombie);
    });
}

void ZombieLootController::OnDisable() { death_.Disconnect(); }

// A zombie without a champion component is never a champion.
bool ZombieLootController::IsChampion() const {
    ChampionGenerator* generator = championGenerator.Get();
    return generator && generator->IsChampion();
}

// Any mode other than Arena uses the adventure table. A champion's table is rolled on top of it,
// not instead, so one death can drop from both.
void ZombieLootController::DropLoot(GameObject*) {
    if (GlobalVariables::GameMode == GameMode::Arena) {
        TryToDropLoot(possibleLoot);
        return;
    }
    TryToDropLoot(possibleAdventureLoot);
    if (IsChampion()) TryToDropLoot(possibleChampionLoot);
}

int ZombieLootController::TryToDropLoot(const std::vector<LootItemWithChance>& list) {
    PooledObjects* pools = PooledObjects::Instance();
    ObjectPool* pool = pools ? pools->Loot() : nullptr;
    GameObject* player = GameObject::FindWithTag(GlobalVariables::PlayerTag);
    int dropped = 0;
    for (const LootItemWithChance& entry : list) {
        if (!entry.DropsOn(Random::Range(0, 100))) continue;
        // A line that wins its roll is lost when there is no pool or the pool gives nothing; it is
        // not counted and the next line still gets its turn.
        GameObject* drop = pool ? pool->TakeFromPool() : nullptr;
        if (!drop) continue;
        ILootedItem* item = nullptr;
        // Stops at the first component that offers the interface; if none does, item ends as null
        // and the object is still placed and counted, only without a type.
        for (const auto& c : drop->Components())
            if ((item = dynamic_cast<ILootedItem*>(c.get()))) break;
        if (item) {
            item->SetType(entry.ItemType());
            item->SetupItem();
        }
        // The offset is a point in a sphere, and its height is then thrown away. With radius 1, an
        // offset of (0.6, 0.5, 0.3) lands 0.6 and 0.3 from the body, at height 0.
        Vector3 spot = GetTransform()->Position() + Random::InsideUnitSphere() * lootRadius;
        spot.y = 0.0f;
        Vector3 walker = player ? player->GetTransform()->Position() : Vector3(0.0f);
        // Without a player a null walker is passed, so the zero vector is not taken for a place to
        // walk from.
        drop->GetTransform()->SetPosition(ReachablePlace(spot, player ? &walker : nullptr, reachSearchDistance));
        ++dropped;
    }
    return dropped;
}

Vector3 ZombieLootController::ReachablePlace(const Vector3& spot, const Vector3* walker, float searchDistance) {
    if (!NavMesh::HasData()) return spot;
    NavMeshHit hit;
    if (!NavMesh::SamplePosition(spot, hit, searchDistance, NavMesh::AllAreas)) return spot;
    Vector3 place = hit.position;
    // A spot on a walkable island the player cannot get to (behind a fence) counts as
    // out of reach too: the way from the player ends at the nearest point it can reach.
    NavMeshPath path;
    // Only a partial path moves the drop, to the path's last corner. A complete path, or a failed
    // calculation, leaves it at the sampled point.
    if (walker && NavMesh::CalculatePath(*walker, place, NavMesh::AllAreas, path) &&
        path.status == NavMeshPathStatus::PathPartial && !path.corners.empty())
        place = path.corners.back();
    // The mesh point may lie higher or lower than the spot, so the caller's height is put back;
    // for TryToDropLoot that is 0.
    place.y = spot.y;
    return place;
}

}  // namespace gn::game
