// The scene's set of named pools, and the way back for objects whose pool the caller
// does not know (matched by the template's name).
#pragma once
#include <vector>

#include "game/frame/ObjectPool.h"
#include "game/frame/SingleInstance.h"
#include "platform/core/Behaviour.h"

namespace gn::game {

class PooledObjects : public Behaviour {
    GN_COMPONENT(PooledObjects, Behaviour)
public:
    static void Fields(FieldList& f);
    static PooledObjects* Instance() { return instance.Get(); }

    // Gives the item back to the first pool in `pools` whose template bears its name.
    void AssignAndReturnItem(GameObject* item);

    ObjectPool* PlayerBullets() const { return playerBullets.Get(); }
    ObjectPool* EnemyBullets() const { return enemyBullets.Get(); }
    ObjectPool* Loot() const { return loot.Get(); }
    ObjectPool* CashPool() const { return cashPool.Get(); }
    ObjectPool* FoodPool() const { return foodPool.Get(); }
    ObjectPool* AmmoPool() const { return ammoPool.Get(); }
    ObjectPool* DamageIndicatorPool() const { return damageIndicatorPool.Get(); }
    ObjectPool* ResourcesJunkPool() const { return resourcesJunkPool.Get(); }
    ObjectPool* ResourcesClothPool() const { return resourcesClothPool.Get(); }
    ObjectPool* ResourcesWoodPool() const { return resourcesWoodPool.Get(); }
    ObjectPool* ResourcesStonePool() const { return resourcesStonePool.Get(); }
    ObjectPool* ResourcesElectronicPartsPool() const { return resourcesElectronicPartsPool.Get(); }

    void Awake() override;

    Ref<ObjectPool> playerBullets, enemyBullets, loot, cashPool, foodPool, ammoPool, damageIndicatorPool,
        resourcesJunkPool, resourcesClothPool, resourcesWoodPool, resourcesStonePool, resourcesElectronicPartsPool;
    std::vector<Ref<ObjectPool>> pools;

private:
    static inline SingleInstance<PooledObjects> instance;
};

}  // namespace gn::game
