#include "game/zombies/ZombieDespawnerController.h"

#include "game/frame/GlobalVariables.h"
#include "game/zombies/BaseZombieController.h"
#include "game/zombies/ZombieAnimatorController.h"
#include "game/zombies/ZombieHealth.h"
#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(ZombieDespawnerController)

void ZombieDespawnerController::Fields(FieldList& f) {
    f.Add("animator", &ZombieDespawnerController::animator)
        .Add("maxRange", &ZombieDespawnerController::maxRange)
        .Add("baseController", &ZombieDespawnerController::baseController)
        .Add("zombieHealth", &ZombieDespawnerController::zombieHealth)
        .Add("checkingDelay", &ZombieDespawnerController::checkingDelay);
}

void ZombieDespawnerController::OnEnable() {
    // The arena keeps every zombie it spawns: there the despawner switches itself off
    // before it ever checks.
    if (GlobalVariables::GameMode != GameMode::Adventure) {
        SetEnabled(false);
        return;
    }
    // Switched back on after a pause: the check goes on where Start began it.
    if (IsStarted()) StartChecking();
}

void ZombieDespawnerController::Start() {
    if (GlobalVariables::GameMode != GameMode::Adventure) return;
    player_.Reset(GameObject::FindWithTag(GlobalVariables::PlayerTag));
    StartChecking();
}

// Routines outlive a disabled behaviour, so a despawner switched off (the raid's zombies
// must reach the base) stops its check here.
void ZombieDespawnerController::OnDisable() { StopRoutine(check_); }

bool ZombieDespawnerController::IsChecking() const { return check_.IsRunning(); }

void ZombieDespawnerController::StartChecking() {
    if (check_.IsRunning()) return;
    check_ = StartRoutine(CheckDistanceRoutine());
}

Routine ZombieDespawnerController::CheckDistanceRoutine() {
    Ref<ZombieDespawnerController> self(this);
    auto farAway = [self] {
        ZombieDespawnerController* d = self.Get();
        GameObject* player = d ? d->player_.Get() : nullptr;
        if (!player) return false;
        return Vec3::Distance(d->GetTransform()->Position(), player->GetTransform()->Position()) >= d->maxRange;
    };
    auto alive = [self] {
        ZombieDespawnerController* d = self.Get();
        ZombieHealth* health = d ? d->zombieHealth.Get() : nullptr;
        return health && health->IsAlive() && !health->IsDespawning();
    };
    do {
        co_await WaitSeconds{checkingDelay};
        if (!self) co_return;
    } while (alive() && !farAway());
    if (alive()) DespawnZombie();
}

void ZombieDespawnerController::DespawnZombie() {
    ZombieHealth* health = zombieHealth.Get();
    // Once only, and never for a corpse: a dead zombie sinks by itself.
    if (!health || !health->IsAlive() || health->IsDespawning()) return;
    // From here no hit lands on it, so it cannot still die and pay out loot or experience.
    health->BeginDespawn();
    health->OnZombieDespawned(GetGameObject());
    if (ZombieAnimatorController* anim = animator.Get()) anim->DespawnZombie();
    if (BaseZombieController* movement = baseController.Get()) {
        movement->SetIsChasingPlayer(false);
        movement->DisableAllLifeFunctions(GetGameObject());
    }
}

}  // namespace gn::game
