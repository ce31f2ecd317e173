/*
 * Keeps the player's health and turns changes to it into notices. ReceiveDamage lowers health
 * through SetHealthPoints, which signals the change, and then either starts InvulnerabilityRoutine
 * or goes on to RaiseDeath. The routine and OnDisable both end the invulnerability through
 * RestoreLayer, with savedLayer_ telling whether the body was moved to another layer. Once
 * deathRaised_ is set, further death notices are held back until health is set above zero.
 */
#include "game/player/PlayerHealth.h"

#include "game/frame/GlobalVariables.h"
#include "game/player/PlayerAnimatorController.h"
#include "platform/Log.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Layers.h"
#include "platform/core/Registration.h"
#include "platform/core/Routine.h"
#include "platform/physics/Collider.h"

namespace gn::game {

GN_REGISTER(PlayerHealth)

void PlayerHealth::Fields(FieldList& f) {
    f.Add("maxHealthPoints", &PlayerHealth::maxHealthPoints)
        .Add("healthPoints", &PlayerHealth::healthPoints, FieldNotCloned)
        .Add("isInvincible", &PlayerHealth::isInvincible, FieldNotCloned)
        .Add("getHitSound", &PlayerHealth::getHitSound)
        .Add("playerAnimator", &PlayerHealth::playerAnimator)
        .Add("playerCollider", &PlayerHealth::playerCollider)
        .Add("invincibilityTime", &PlayerHealth::invincibilityTime)
        .Add("invulnerableLayer", &PlayerHealth::invulnerableLayer);
}

void PlayerHealth::SetMaxHealthPoints(int value) {
    maxHealthPoints = value;
    OnHealthChanged.Invoke();
}

void PlayerHealth::SetHealthPoints(int value) {
    // With a maximum of 3, a value of 5 is stored as 3, while -1 stays -1. Reaching zero raises no
    // death here: ReceiveDamage and ForceKillPlayer call RaiseDeath themselves afterwards.
    healthPoints = std::min(value, maxHealthPoints);
    if (healthPoints > 0) deathRaised_ = false;
    OnHealthChanged.Invoke();
}

void PlayerHealth::Start() {
    healthPoints = maxHealthPoints;
    // Zero damage still takes the whole hit path, so with a maximum above zero the player begins
    // with a health notice and a spell of invulnerability.
    ReceiveDamage(0);
}

void PlayerHealth::ReceiveDamage(int damage) {
    if (isInvincible) return;
    // The dead take no more hits: each life ends with exactly one death notice.
    if (healthPoints <= 0 && deathRaised_) return;
    if (AudioSource* s = getHitSound.Get()) s->Play();
    SetHealthPoints(healthPoints - damage);
    if (healthPoints > 0) {
        StartRoutine(InvulnerabilityRoutine());
        if (PlayerAnimatorController* a = playerAnimator.Get()) a->TriggerDamageReceiveAnimation();
    } else {
        RaiseDeath();
    }
}

// Does not look at isInvincible, so it also kills during the spell after a hit.
void PlayerHealth::ForceKillPlayer() {
    SetHealthPoints(0);
    RaiseDeath();
}

void PlayerHealth::CheckIfDied() {
    if (healthPoints <= 0) RaiseDeath();
}

void PlayerHealth::RaiseDeath() {
    if (deathRaised_) return;
    // Set before the notices go out, so a listener that leads back here cannot raise a second
    // death for the same life.
    deathRaised_ = true;
    if (PlayerAnimatorController* a = playerAnimator.Get()) a->TriggerDeathAnimation();
    OnPlayerDeath.Invoke();
}

Routine PlayerHealth::InvulnerabilityRoutine() {
    isInvincible = true;
    GameObject* body = playerCollider ? playerCollider->GetGameObject() : GetGameObject();
    int layer = Layers::NameToLayer(invulnerableLayer);
    // A savedLayer_ of 0 or more means the body has already been moved; saving again would record
    // the invulnerable layer as the one to go back to.
    if (layer >= 0 && savedLayer_ < 0) {
        savedLayer_ = body->Layer();
        body->SetLayer(layer);
    }
    co_await WaitSeconds{invincibilityTime};
    isInvincible = false;
    RestoreLayer();
}

void PlayerHealth::RestoreLayer() {
    if (savedLayer_ < 0) return;
    GameObject* body = playerCollider ? playerCollider->GetGameObject() : GetGameObject();
    body->SetLayer(savedLayer_);
    savedLayer_ = -1;
}

void PlayerHealth::OnDisable() {
    // The routine ends with the object; do not leave the player untouchable.
    isInvincible = false;
    RestoreLayer();
}

void PlayerHealth::OnParticleCollision(GameObject* other) {
    if (other && other->CompareTag(GlobalVariables::ZombieExplosion)) ReceiveDamage(1);
}

}  // namespace gn::game
