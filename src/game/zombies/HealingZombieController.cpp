/*
 * Sends out healing pulses at a fixed interval until the healer dies or its allowance is used up.
 * Start sets the allowance by game mode, hooks the death event and launches the routine; each
 * pulse goes through HealEveryoneInRadius, which hands every zombie it finds to
 * ZombieOnHitEffectController.
 */
#include "game/zombies/HealingZombieController.h"

#include "game/frame/GlobalVariables.h"
#include "game/zombies/ZombieGameLinks.h"
#include "game/zombies/ZombieHealth.h"
#include "game/zombies/ZombieOnHitEffectController.h"
#include "platform/core/Layers.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace gn::game {

GN_REGISTER(HealingZombieController)

void HealingZombieController::Fields(FieldList& f) {
    f.Add("zombieHealth", &HealingZombieController::zombieHealth)
        .Add("healingTime", &HealingZombieController::healingTime)
        .Add("healingRadius", &HealingZombieController::healingRadius)
        .Add("healingParticles", &HealingZombieController::healingParticles)
        .Add("arenaMaxHeals", &HealingZombieController::arenaMaxHeals);
}

void HealingZombieController::OnValidate() {
    if (!(healingTime > 0.0f)) throw ValidationFailure("healingTime must be above 0");
    if (healingRadius < 0.0f) throw ValidationFailure("healingRadius must not be negative");
}

void HealingZombieController::Start() {
    // Read once, so nights that pass later do not raise it. With 3 nights passed the healer pulses
    // three times; with 0 the routine ends without a pulse. It must be set before the routine
    // starts, whose loop condition reads it.
    maxHeals = GlobalVariables::GameMode == GameMode::Adventure ? ZombieGameLinks::NightsPassed() : arenaMaxHeals;
    if (ZombieHealth* health = zombieHealth.Get()) {
        Ref<HealingZombieController> self(this);
        death_ = Connect(health->OnZombieDeath, [self](GameObject* z) {
            if (HealingZombieController* s = self.Get()) s->StopAllActions(z);
        });
    }
    healing_ = StartRoutine(HealingRoutine());
}

void HealingZombieController::OnDestroy() { death_.Disconnect(); }

Routine HealingZombieController::HealingRoutine() {
    while (zombieHealth && zombieHealth->IsAlive() && currentHeals < maxHeals) {
        // The wait comes first, so nobody is healed at the moment the healer appears.
        co_await WaitSeconds{healingTime};
        if (!zombieHealth || !zombieHealth->IsAlive()) break;
        HealEveryoneInRadius();
        // The pulse counts even if no other zombie was in reach.
        ++currentHeals;
    }
}

void HealingZombieController::HealEveryoneInRadius() {
    // The healer is mended directly, so it gets its point even if the sphere does not find its
    // body.
    if (ZombieHealth* own = zombieHealth.Get()) HealZombie(own->GetGameObject());
    if (ParticleSystem* p = healingParticles.Get()) p->Play();
    // Only zombies carry health; their bodies are on the zombie layer. Once per collider
    // found, so the healer's own body, in the sphere, is mended a second time.
    int zombieLayer = Layers::NameToLayer("Zombie");
    // A layer index becomes one bit of the mask: 8 gives 256. A negative index means there is no
    // such layer; all layers are then searched, and the health test below sorts out the zombies.
    QueryMask mask = zombieLayer >= 0 ? QueryMask(1 << zombieLayer) : QueryMask(Physics::AllLayers);
    for (Collider* c : Physics::OverlapSphere(GetTransform()->Position(), healingRadius, mask)) {
        GameObject* other = c ? c->GetGameObject() : nullptr;
        if (other && other->GetComponent<ZombieHealth>()) HealZombie(other);
    }
}

void HealingZombieController::HealZombie(GameObject* zombie) { ZombieOnHitEffectController::HealZombie(zombie); }

// Ends the routine even during a wait, so no further pulse follows a death.
void HealingZombieController::StopAllActions(GameObject*) { StopRoutine(healing_); }

}  // namespace gn::game
