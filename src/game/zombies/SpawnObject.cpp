/*
 * Drops copies of a template at the zombie's position, one after each wait. The routine listens to
 * no death event; it looks at the health after each drop and ends itself.
 */
#include "game/zombies/SpawnObject.h"

#include "game/zombies/ZombieHealth.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"

namespace gn::game {

GN_REGISTER(SpawnObject)

void SpawnObject::Fields(FieldList& f) {
    f.Add("zombieHealth", &SpawnObject::zombieHealth)
        .Add("objectToSpawn", &SpawnObject::objectToSpawn)
        .Add("spawnTime", &SpawnObject::spawnTime)
        .Add("spawnedObjectLifetime", &SpawnObject::spawnedObjectLifetime);
}

void SpawnObject::OnValidate() {
    if (!(spawnTime > 0.0f)) throw ValidationFailure("spawnTime must be above 0");
    // 0 passes because it means that copies are kept.
    if (spawnedObjectLifetime < 0.0f) throw ValidationFailure("spawnedObjectLifetime must not be negative");
}

void SpawnObject::Start() { StartRoutine(DroppingRoutine()); }

Routine SpawnObject::DroppingRoutine() {
    // A zombie that dies during a wait still drops one last copy when the wait ends.
    while (true) {
        co_await WaitSeconds{spawnTime};
        DropObject();
        // With a wait of 5 and a death at second 12, copies fall at 5, 10 and 15. Without a health
        // reference one copy falls and the loop ends.
        if (!zombieHealth || !zombieHealth->IsAlive()) break;
    }
}

GameObject* SpawnObject::DropObject() {
    GameObject* tmpl = objectToSpawn.Get();
    if (!tmpl) return nullptr;
    GameObject* copy = Instantiate(tmpl, GetTransform()->Position(), Quat::identity);
    // The test for 0 matters: a delay of 0 would ask for the copy's removal straight away.
    if (copy && spawnedObjectLifetime > 0.0f) Destroy(copy, spawnedObjectLifetime);
    return copy;
}

}  // namespace gn::game
