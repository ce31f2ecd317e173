// A dropper: every few seconds it leaves a copy of a template object where it stands
// (the arena's droppers shed spore pods that burst under the player's feet).
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace gn::game {

class ZombieHealth;

class SpawnObject : public Behaviour {
    GN_COMPONENT(SpawnObject, Behaviour)
public:
    static void Fields(FieldList& f);

    // Drops one copy now (null without a template).
    GameObject* DropObject();

    void OnValidate() override;
    void Start() override;

    Ref<ZombieHealth> zombieHealth;
    Ref<GameObject> objectToSpawn;
    float spawnTime = 5.0f;
    // Seconds a dropped copy stays before it is removed; 0 keeps it for good. Without a
    // limit a long fight would strew the ground with copies.
    float spawnedObjectLifetime = 0.0f;

private:
    Routine DroppingRoutine();
};

}  // namespace gn::game
