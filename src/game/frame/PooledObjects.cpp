/*
 * Holds the scene's pools behind one claimed instance and sends a used object back to the pool it
 * came from. The way back is found by name, which works because ObjectPool names each copy after
 * its template.
 */
#include "game/frame/PooledObjects.h"

#include "platform/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace gn::game {

GN_REGISTER(PooledObjects)

void PooledObjects::Fields(FieldList& f) {
    f.Add("playerBullets", &PooledObjects::playerBullets)
        .Add("enemyBullets", &PooledObjects::enemyBullets)
        .Add("loot", &PooledObjects::loot)
        .Add("cashPool", &PooledObjects::cashPool)
        .Add("foodPool", &PooledObjects::foodPool)
        .Add("ammoPool", &PooledObjects::ammoPool)
        .Add("damageIndicatorPool", &PooledObjects::damageIndicatorPool)
        .Add("resourcesJunkPool", &PooledObjects::resourcesJunkPool)
        .Add("resourcesClothPool", &PooledObjects::resourcesClothPool)
        .Add("resourcesWoodPool", &PooledObjects::resourcesWoodPool)
        .Add("resourcesStonePool", &PooledObjects::resourcesStonePool)
        .Add("resourcesElectronicPartsPool", &PooledObjects::resourcesElectronicPartsPool)
        .Add("pools", &PooledObjects::pools);
}

void PooledObjects::Awake() {
    // A scene change destroys the old instance, so a live one here is a second copy.
    instance.ClaimOrDestroyObject(this);
}

// Searches only the "pools" list, not the named fields, so a pool must be listed there to get its
// objects back. If two templates share a name, the first pool in the list takes the object;
// renaming a lent copy breaks the match.
void PooledObjects::AssignAndReturnItem(GameObject* item) {
    if (!item) return;
    for (auto& pool : pools) {
        ObjectPool* p = pool.Get();
        if (p && p->ObjectTemplate() && p->ObjectTemplate()->Name() == item->Name()) {
            p->PutBackInPool(item);
            return;
        }
    }
    // Hidden anyway, so a collected pickup cannot be collected twice.
    Log::Warn("no pool for \"{}\"; deactivated", item->Name());
    item->SetActive(false);
}

}  // namespace gn::game
