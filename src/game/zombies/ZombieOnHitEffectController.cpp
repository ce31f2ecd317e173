#include "game/zombies/ZombieOnHitEffectController.h"

#include <algorithm>

#include "game/zombies/BaseZombieController.h"
#include "game/zombies/ZombieAnimatorController.h"
#include "game/zombies/ZombieHealth.h"
#include "platform/animation/Animator.h"
#include "platform/core/Registration.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Model.h"

namespace gn::game {

GN_REGISTER(ZombieOnHitEffectController)

void ZombieOnHitEffectController::Fields(FieldList& f) {
    f.Add("zombieHealth", &ZombieOnHitEffectController::zombieHealth)
        .Add("baseController", &ZombieOnHitEffectController::baseController)
        .Add("zombieMaterial", &ZombieOnHitEffectController::zombieMaterial)
        .Add("immuneToFire", &ZombieOnHitEffectController::immuneToFire)
        .Add("burningParticles", &ZombieOnHitEffectController::burningParticles)
        .Add("immuneToFreeze", &ZombieOnHitEffectController::immuneToFreeze)
        .Add("frozenParticles", &ZombieOnHitEffectController::frozenParticles)
        .Add("burningDamageDelay", &ZombieOnHitEffectController::burningDamageDelay)
        .Add("burnOutDelay", &ZombieOnHitEffectController::burnOutDelay)
        .Add("frozenAnimationSpeed", &ZombieOnHitEffectController::frozenAnimationSpeed)
        .Add("frozenZombieColor", &ZombieOnHitEffectController::frozenZombieColor)
        .Add("burningZombieColor", &ZombieOnHitEffectController::burningZombieColor)
        .Add("burntZombieColor", &ZombieOnHitEffectController::burntZombieColor)
        .Add("damageTintTime", &ZombieOnHitEffectController::damageTintTime)
        .Add("healingGlowTime", &ZombieOnHitEffectController::healingGlowTime)
        .Add("healingParticles", &ZombieOnHitEffectController::healingParticles);
}

MeshRenderer* ZombieOnHitEffectController::ZombieMaterial() const { return zombieMaterial.Get(); }

void ZombieOnHitEffectController::SetZombieMaterial(MeshRenderer* renderer) { zombieMaterial.Reset(renderer); }

Color ZombieOnHitEffectController::CurrentModelColor() const {
    MeshRenderer* r = zombieMaterial.Get();
    return r ? r->GetMaterial()->color : Color::White();
}

void ZombieOnHitEffectController::SetModelColor(const Color& c) {
    if (MeshRenderer* r = zombieMaterial.Get()) r->GetMaterial()->color = c;
}

bool ZombieOnHitEffectController::ZombieIsAlive() const {
    ZombieHealth* h = zombieHealth.Get();
    return h && h->IsAlive();
}

void ZombieOnHitEffectController::OnEnable() {
    // Prefabs name no part (parts are built from the model), so the torso is looked up.
    if (!zombieMaterial)
        if (auto* model = GetComponentInChildren<Model>())
            if (GameObject* torso = model->FindPart("Torso")) zombieMaterial.Reset(torso->GetComponent<MeshRenderer>());
    originalModelColor = CurrentModelColor();
    ZombieHealth* h = zombieHealth.Get();
    if (!h) return;
    Ref<ZombieOnHitEffectController> self(this);
    damage_ = Connect(h->OnZombieReceivedDamage, [self] {
        if (auto* c = self.Get()) c->ShowDamageTint();
    });
    burned_ = Connect(h->OnZombieBurned, [self] {
        if (auto* c = self.Get()) c->ApplyBurningEffect();
    });
    frozen_ = Connect(h->OnZombieFrozen, [self] {
        if (auto* c = self.Get()) c->ApplyFrozenEffect();
    });
    death_ = Connect(h->OnZombieDeath, [self](GameObject* zombie) {
        if (auto* c = self.Get()) c->RemoveFlame(zombie);
    });
}

void ZombieOnHitEffectController::OnDisable() {
    damage_.Disconnect();
    burned_.Disconnect();
    frozen_.Disconnect();
    death_.Disconnect();
    StopAllRoutines();
    // A zombie put away and brought back starts its next life thawed, unburnt and unslowed.
    UndoLastingEffects();
}

void ZombieOnHitEffectController::UndoLastingEffects() {
    if (isFrozen) {
        if (BaseZombieController* mover = baseController.Get()) mover->SetIsChasingPlayer(chasedBeforeFreeze_);
        SetAnimationSpeed(1.0f);
        RestoreAgent();
    }
    if (ParticleSystem* p = burningParticles.Get()) p->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    if (ParticleSystem* p = frozenParticles.Get()) p->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    if (ParticleSystem* p = healingParticles.Get()) p->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    if (hasUnaffectedColor_) originalModelColor = unaffectedColor_;
    // A flash cut short would otherwise be read back as the base colour.
    SetModelColor(originalModelColor);
    isBurned = false;
    isFrozen = false;
    hasUnaffectedColor_ = false;
}

void ZombieOnHitEffectController::KeepUnaffectedColor() {
    if (hasUnaffectedColor_) return;
    unaffectedColor_ = originalModelColor;
    hasUnaffectedColor_ = true;
}

void ZombieOnHitEffectController::SetAnimationSpeed(float speed) {
    ZombieHealth* h = zombieHealth.Get();
    ZombieAnimatorController* anim = h ? h->ZombieAnimator() : nullptr;
    if (Animator* a = anim ? anim->GetAnimator() : nullptr) a->speed = speed;
}

void ZombieOnHitEffectController::SlowAgent() {
    BaseZombieController* mover = baseController.Get();
    NavMeshAgent* agent = mover ? mover->Agent() : nullptr;
    if (!agent) return;
    agentSpeedBeforeFreeze_ = agent->speed;
    agent->speed *= frozenAnimationSpeed;
}

void ZombieOnHitEffectController::RestoreAgent() {
    if (agentSpeedBeforeFreeze_ < 0.0f) return;
    BaseZombieController* mover = baseController.Get();
    if (NavMeshAgent* agent = mover ? mover->Agent() : nullptr) agent->speed = agentSpeedBeforeFreeze_;
    agentSpeedBeforeFreeze_ = -1.0f;
}

void ZombieOnHitEffectController::ShowDamageTint() {
    if (IsActiveAndEnabled()) StartRoutine(DamageTintRoutine());
}

Routine ZombieOnHitEffectController::DamageTintRoutine() {
    return FadeToBaseColorRoutine(Color(1.0f, 0.0f, 0.0f, 1.0f), damageTintTime);
}

Routine ZombieOnHitEffectController::FadeToBaseColorRoutine(Color from, float seconds) {
    float t = 0.0f;
    while (t < seconds) {
        t += Time::deltaTime;
        float k = seconds > 0 ? std::min(t / seconds, 1.0f) : 1.0f;
        // The base colour is read afresh, so a change during the fade is faded to.
        SetModelColor(k >= 1.0f ? originalModelColor : Color::Lerp(from, originalModelColor, k));
        co_await WaitFrame{};
    }
}

void ZombieOnHitEffectController::ApplyBurningEffect() {
    // Burning never stacks: many flame particles light one fire.
    if (isBurned || immuneToFire || !IsActiveAndEnabled()) return;
    isBurned = true;
    if (ParticleSystem* p = burningParticles.Get()) p->Play();
    KeepUnaffectedColor();
    // Shown at once; a flash already running fades to it.
    originalModelColor = burningZombieColor;
    SetModelColor(burningZombieColor);
    if (!ZombieIsAlive()) {
        // The killing bullet set the corpse alight: it burns out with no ticks to deal.
        StartRoutine(BurnOutRoutine());
        return;
    }
    StartRoutine(BurningRoutine());
}

Routine ZombieOnHitEffectController::BurningRoutine() {
    Ref<ZombieHealth> health = zombieHealth;
    while (isBurned) {
        co_await WaitSeconds{burningDamageDelay};
        ZombieHealth* h = health.Get();
        // A zombie that died of something else while the fire waited takes no more ticks.
        if (!h || !h->IsAlive()) co_return;
        h->ProcessDamage(1);
    }
}

void ZombieOnHitEffectController::RemoveFlame(GameObject*) {
    // A frozen zombie dies at normal speed and its ice stops forming.
    if (isFrozen) {
        SetAnimationSpeed(1.0f);
        RestoreAgent();
        if (ParticleSystem* p = frozenParticles.Get()) p->Stop();
    }
    if (!isBurned) return;
    // Stops the burn ticks (also the one whose damage is killing it now), flashes and glow.
    StopAllRoutines();
    StartRoutine(BurnOutRoutine());
}

Routine ZombieOnHitEffectController::BurnOutRoutine() {
    co_await WaitSeconds{burnOutDelay};
    if (ParticleSystem* p = burningParticles.Get()) p->Stop();
    originalModelColor = burntZombieColor;
    SetModelColor(burntZombieColor);
}

void ZombieOnHitEffectController::ApplyFrozenEffect() {
    if (isFrozen || immuneToFreeze || !IsActiveAndEnabled()) return;
    isFrozen = true;
    KeepUnaffectedColor();
    originalModelColor = frozenZombieColor;
    SetModelColor(frozenZombieColor);
    // The killing bullet may freeze a corpse: it turns blue but is never slowed.
    if (!ZombieIsAlive()) return;
    if (BaseZombieController* mover = baseController.Get()) {
        chasedBeforeFreeze_ = mover->IsChasingPlayer();
        mover->SetIsChasingPlayer(false);
    }
    // A straight chaser now stands; a path follower trudges on at the frozen pace.
    SetAnimationSpeed(frozenAnimationSpeed);
    SlowAgent();
    if (ParticleSystem* p = frozenParticles.Get()) p->Play();
}

void ZombieOnHitEffectController::ApplyHealingEffect() {
    ZombieHealth* h = zombieHealth.Get();
    // A corpse is not mended: one hit point would set it walking with no body to hit.
    if (!h || !h->IsAlive()) return;
    if (h->HealthPoints() == h->MaxHealthPoints()) h->SetMaxHealthPoints(h->MaxHealthPoints() + 1);
    h->SetHealthPoints(h->HealthPoints() + 1);
    // A burning or frozen zombie keeps its red or blue; the glow would hide it.
    if (isBurned || isFrozen || !IsActiveAndEnabled()) return;
    if (ParticleSystem* p = healingParticles.Get()) p->Play();
    StartRoutine(HealingGlowRoutine());
}

bool ZombieOnHitEffectController::HealZombie(GameObject* zombie) {
    if (!zombie) return false;
    auto* effects = zombie->GetComponent<ZombieOnHitEffectController>();
    if (!effects) effects = zombie->GetComponentInChildren<ZombieOnHitEffectController>();
    if (!effects) return false;
    effects->ApplyHealingEffect();
    return true;
}

Routine ZombieOnHitEffectController::HealingGlowRoutine() {
    return FadeToBaseColorRoutine(Color(0.0f, 1.0f, 0.0f, 1.0f), healingGlowTime);
}

}  // namespace gn::game
