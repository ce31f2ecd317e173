#include "game/zombies/Teleport.h"

#include "game/zombies/ArenaGame.h"
#include "game/zombies/BaseZombieController.h"
#include "game/zombies/ZombieHealth.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"

namespace gn::game {

GN_REGISTER(Teleport)

void Teleport::Fields(FieldList& f) {
    f.Add("zombieHealth", &Teleport::zombieHealth)
        .Add("zombieCollider", &Teleport::zombieCollider)
        .Add("teleportTime", &Teleport::teleportTime)
        .Add("teleportParticles", &Teleport::teleportParticles)
        .Add("teleportAnimationSteps", &Teleport::teleportAnimationSteps)
        .Add("stepTime", &Teleport::stepTime)
        .Add("undergroundTime", &Teleport::undergroundTime);
}

void Teleport::OnValidate() {
    if (!(teleportTime > 0.0f)) throw ValidationFailure("teleportTime must be above 0");
    if (teleportAnimationSteps < 1) throw ValidationFailure("teleportAnimationSteps must be at least 1");
}

void Teleport::Start() {
    Collider* body = zombieCollider.Get();
    actualCharacterHeight = body ? body->GetBounds().Size().y : 0.0f;
    singleTeleportStep = actualCharacterHeight / static_cast<float>(teleportAnimationSteps);
    if (ZombieHealth* health = zombieHealth.Get()) {
        Ref<Teleport> self(this);
        death_ = Connect(health->OnZombieDeath, [self](GameObject* z) {
            if (Teleport* s = self.Get()) s->EndTeleport(z);
        });
    }
    routine_ = StartRoutine(TeleportingRoutine());
    // Made after the routine started: its first wait is a single frame, so the first
    // teleport comes on the next frame and later ones every teleportTime.
    intervalMade_ = true;
}

void Teleport::OnDestroy() { death_.Disconnect(); }

bool Teleport::Alive() const { return zombieHealth && zombieHealth->IsAlive(); }

Routine Teleport::TeleportingRoutine() {
    while (Alive()) {
        if (intervalMade_)
            co_await WaitSeconds{teleportTime};
        else
            co_await WaitFrame{};
        if (Alive() && !isTeleporting_) TeleportToNewRandomPlace();
    }
}

void Teleport::TeleportToNewRandomPlace() {
    // Nowhere to go without the arena's spawner: the zombie is not even sunk.
    if (!ArenaGame::current.Get()) return;
    teleport_ = StartRoutine(Teleporting());
}

Routine Teleport::Teleporting() {
    Transform* root = zombieHealth ? zombieHealth->GetTransform() : GetTransform()->Parent();
    if (!root) co_return;
    isTeleporting_ = true;
    // A sunken zombie does not walk on under the ground towards the player.
    BaseZombieController* walker = root->GetGameObject()->GetComponent<BaseZombieController>();
    wasChasing_ = walker && walker->IsChasingPlayer();
    if (walker) walker->SetIsChasingPlayer(false);
    if (Collider* body = zombieCollider.Get()) body->SetEnabled(false);
    if (ParticleSystem* p = teleportParticles.Get()) p->Play();
    for (int i = 0; i < teleportAnimationSteps; ++i) {
        root->SetPosition(root->Position() - Vector3(0.0f, singleTeleportStep, 0.0f));
        co_await WaitSeconds{stepTime};
    }
    co_await WaitSeconds{undergroundTime};
    Vector3 place = root->Position();
    IArenaGame* game = ArenaGame::current.Get();
    if (game && game->RandomPositionInArena(place))
        root->SetPosition(place - Vector3(0.0f, actualCharacterHeight, 0.0f));
    else
        place.y += actualCharacterHeight;
    for (int i = 0; i < teleportAnimationSteps; ++i) {
        root->SetPosition(root->Position() + Vector3(0.0f, singleTeleportStep, 0.0f));
        co_await WaitSeconds{stepTime};
    }
    // Exactly on the ground again, whatever the steps added up to.
    root->SetPosition(place);
    if (ParticleSystem* p = teleportParticles.Get()) p->Play();
    if (walker && wasChasing_) walker->SetIsChasingPlayer(true);
    // A zombie that died under the ground keeps its body off: a corpse takes no hits.
    if (Alive())
        if (Collider* body = zombieCollider.Get()) body->SetEnabled(true);
    isTeleporting_ = false;
}

void Teleport::EndTeleport(GameObject*) {
    StopRoutine(routine_);
    if (!isTeleporting_) return;
    StopRoutine(teleport_);
    isTeleporting_ = false;
    if (zombieHealth)
        if (auto* walker = zombieHealth->GetGameObject()->GetComponent<BaseZombieController>())
            if (wasChasing_) walker->SetIsChasingPlayer(true);
}

}  // namespace gn::game
