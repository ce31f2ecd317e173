#include "game/adventure/FirePlaceScript.h"

#include "game/frame/GlobalVariables.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"

namespace gn::game {

GN_REGISTER(FirePlaceScript)

void FirePlaceScript::Fields(FieldList& f) {
    f.Add("fireParticles", &FirePlaceScript::fireParticles)
        .Add("collider", &FirePlaceScript::collider)
        .Add("fireBurningTime", &FirePlaceScript::fireBurningTime);
}

void FirePlaceScript::Start() { StartRoutine(CeaseAfterRoutine(fireBurningTime)); }

Routine FirePlaceScript::CeaseAfterRoutine(float seconds) {
    co_await WaitSeconds{seconds};
    CeaseFire();
}

Routine FirePlaceScript::DestroyAfterRoutine(float seconds) {
    co_await WaitSeconds{seconds};
    DestroyThis();
}

void FirePlaceScript::OnTriggerEnter(Collider* other) {
    if (ceased_ || !other || !other->CompareTag(GlobalVariables::PlayerTag)) return;
    PlayerHealth* health = other->GetComponentInParent<PlayerHealth>();
    if (!health)
        if (Player* p = Player::Instance()) health = p->GetPlayerHealth();
    // The hit would be ignored and the fire wasted: it burns on until the player can be hurt.
    if (health && health->IsInvincible()) return;
    if (health) health->ReceiveDamage(1);
    CeaseFire();
}

void FirePlaceScript::CeaseFire() {
    // Touched, then timed out (or the other way round): the fire goes out once, and is
    // removed once.
    if (ceased_) return;
    ceased_ = true;
    if (ParticleSystem* p = fireParticles.Get()) p->Stop();
    if (BoxCollider* c = collider.Get()) c->SetEnabled(false);
    StartRoutine(DestroyAfterRoutine(RemoveAfterSeconds));
}

void FirePlaceScript::DestroyThis() {
    if (destroying_) return;
    destroying_ = true;
    Destroy(GetGameObject());
}

}  // namespace gn::game
