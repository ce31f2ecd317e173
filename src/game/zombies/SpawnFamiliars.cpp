/*
 * Calls extra zombies through the arena game at a fixed interval while the caller lives. Start
 * hooks the death event and launches the routine, whose every round goes through SpawnZombies;
 * death stops the routine through StopAllActions. The familiars have their own calling switched
 * off as they arrive, which keeps the number of callers from growing.
 */
#include "game/zombies/SpawnFamiliars.h"

#include "game/zombies/ArenaGame.h"
#include "game/zombies/ZombieHealth.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"
#include "platform/particles/ParticleSystem.h"

namespace gn::game {

GN_REGISTER(SpawnFamiliars)

void SpawnFamiliars::Fields(FieldList& f) {
    f.Add("zombieHealth", &SpawnFamiliars::zombieHealth)
        .Add("spawningTime", &SpawnFamiliars::spawningTime)
        .Add("zombieAmountToSpawn", &SpawnFamiliars::zombieAmountToSpawn)
        .Add("callParticles", &SpawnFamiliars::callParticles);
}

void SpawnFamiliars::OnValidate() {
    if (!(spawningTime > 0.0f)) throw ValidationFailure("spawningTime must be above 0");
    // 0 is allowed: the rounds still run, but they call nobody and play no glow.
    if (zombieAmountToSpawn < 0) throw ValidationFailure("zombieAmountToSpawn must not be negative");
}

void SpawnFamiliars::Start() {
    if (ZombieHealth* health = zombieHealth.Get()) {
        Ref<SpawnFamiliars> self(this);
        death_ = Connect(health->OnZombieDeath, [self](GameObject* z) {
            if (SpawnFamiliars* s = self.Get()) s->StopAllActions(z);
        });
    }
    spawning_ = StartRoutine(SpawningRoutine());
}

void SpawnFamiliars::OnDestroy() { death_.Disconnect(); }

Routine SpawnFamiliars::SpawningRoutine() {
    while (zombieHealth && zombieHealth->IsAlive()) {
        co_await WaitSeconds{spawningTime};
        // The caller may have died or been removed during the wait, and then must not call once
        // more.
        if (!zombieHealth || !zombieHealth->IsAlive()) break;
        SpawnZombies();
    }
}

int SpawnFamiliars::SpawnZombies() {
    // The arena game may be gone (scene change) or never have been there.
    IArenaGame* game = ArenaGame::current.Get();
    // Only this round is lost; the routine asks again after the next wait, so an arena that
    // appears later is used.
    if (!game) return 0;
    int made = 0;
    for (int i = 0; i < zombieAmountToSpawn; ++i) {
        GameObject* familiar = game->SpawnZombie();
        // A refused spawn is not retried. Asked for 2 with one refused, the method returns 1.
        if (!familiar) continue;
        ++made;
        // Familiars are ordinary zombies: a caller among them does not call in turn, or
        // the calls would multiply without end.
        for (SpawnFamiliars* caller : familiar->GetComponentsInChildren<SpawnFamiliars>(true))
            caller->SetEnabled(false);
    }
    // The glow needs at least one arrival, so a call that nobody answers stays unseen.
    if (made > 0)
        if (ParticleSystem* p = callParticles.Get()) p->Play();
    return made;
}

void SpawnFamiliars::StopAllActions(GameObject*) { StopRoutine(spawning_); }

}  // namespace gn::game
