// A player built in code: body, controller, stats and health, with no HUD.
#pragma once
#include "game/combat/GunController.h"
#include "game/frame/ObjectPool.h"
#include "game/frame/PooledObjects.h"
#include "game/player/EasyStats.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "platform/input/Input.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/HeadlessWorld.h"

namespace gn::game::test {

// The controller type can be swapped, so TPPlayer tests share this wiring. It must convert to
// Player, because the stats component holds a Ref<Player>.
template <class Controller = Player>
struct PlayerRig {
    GameObject* object = nullptr;
    Controller* player = nullptr;
    EasyStats* stats = nullptr;
    PlayerHealth* health = nullptr;
    Rigidbody* body = nullptr;
    GunController* gun = nullptr;

    explicit PlayerRig(gn::test::HeadlessWorld& w, bool withBody = true) {
        object = w.Create("Player");
        // The object stays inactive until the last line of the constructor, so the references and
        // limits are set before it becomes active.
        object->SetActive(false);
        object->SetTag("Player");
        if (withBody) {
            object->AddComponent<CapsuleCollider>();
            body = object->AddComponent<Rigidbody>();
            // There is no floor in this rig; without gravity and rotation, the velocity a test
            // reads comes from the controller.
            body->SetUseGravity(false);
            body->SetFreezeRotation(true);
        }
        player = object->AddComponent<Controller>();
        stats = object->AddComponent<EasyStats>();
        health = object->AddComponent<PlayerHealth>();
        // Without a body this reference wraps a null pointer, which is the setup the TPPlayer
        // tests that only turn or fire use.
        player->rb = Ref<Rigidbody>(body);
        player->stats = Ref<EasyStats>(stats);
        player->playerHealth = Ref<PlayerHealth>(health);
        stats->player = Ref<Player>(player);
        stats->playerHealth = Ref<PlayerHealth>(health);
        stats->maximumMovementSpeed = 10;
        stats->minimumMovementSpeed = 1;
        // This is the cap on the maximum; the player itself begins with a maximum of 3.
        stats->maxHealthPoints = 10;
        health->maxHealthPoints = 3;
        GameObject* weapon = w.Create("Gun", object);
        gun = weapon->AddComponent<GunController>();
        // Shots need no ammunition entry in the stats, so tests can fire at once.
        gun->useAmmo = false;
        player->currentGun = Ref<GunController>(gun);
        stats->gunController = Ref<GunController>(gun);
        object->SetActive(true);
    }
};

}  // namespace gn::game::test
