#include "game/combat/MeleeWeaponController.h"

#include "game/combat/BladeTargets.h"
#include "game/player/PlayerAnimatorController.h"
#include "platform/Log.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/EnumTraits.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Random.h"
#include "platform/core/Registration.h"
#include "platform/core/Routine.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"

namespace gn::game {

GN_REGISTER(MeleeWeaponController)

void MeleeWeaponController::Fields(FieldList& f) {
    f.Add("playerAnimator", &MeleeWeaponController::playerAnimator)
        .Add("damagerTurnOnDelay", &MeleeWeaponController::damagerTurnOnDelay)
        .Add("damagerTurnOffDelay", &MeleeWeaponController::damagerTurnOffDelay)
        .Add("damagerCollider", &MeleeWeaponController::damagerCollider)
        .Add("meleeSubTypes", &MeleeWeaponController::meleeSubTypes)
        .Add("bladeHitSound", &MeleeWeaponController::bladeHitSound);
}

void MeleeWeaponController::OnEnable() {
    // Shown again after a switch: the blade starts closed whatever it was left as.
    SetBladeOpen(false);
}

void MeleeWeaponController::OnDisable() {
    GunController::OnDisable();
    // Hiding the model mid-swing ends the blade routine before it could close the blade.
    SetBladeOpen(false);
}

bool MeleeWeaponController::IsBladeOpen() const {
    Collider* blade = damagerCollider.Get();
    return blade && blade->Enabled();
}

void MeleeWeaponController::SetBladeOpen(bool open) {
    if (Collider* blade = damagerCollider.Get()) blade->SetEnabled(open);
    // The gun's flash is the blade's trail here: drawn while the blade can hurt, so the
    // player sees the reach of the swing.
    if (ParticleSystem* trail = particles.Get()) {
        if (open) trail->Play();
        else if (trail->IsEmitting()) trail->Stop();
    }
}

void MeleeWeaponController::Shoot() {
    if (PlayerAnimatorController* a = playerAnimator.Get()) a->TriggerMeleeAttackAnimation();
    StartRoutine(BladeRoutine());
    PlayShootingSound();
    if (useAmmo) {
        --bulletsInClip;
        OnBulletsCountChanged.Invoke(bulletsInClip);
    }
}

Routine MeleeWeaponController::BladeRoutine() {
    co_await WaitSeconds{damagerTurnOnDelay};
    SetBladeOpen(true);
    co_await WaitSeconds{damagerTurnOffDelay};
    SetBladeOpen(false);
}

void MeleeWeaponController::OnTriggerEnter(Collider* other) {
    if (!IsBladeOpen()) return;
    if (!BladeTargets::TryDamaging(other, bulletDamage)) return;
    if (AudioSource* s = bladeHitSound.Get()) {
        s->pitch = Random::Range(0.9f, 1.1f);
        s->Play();
    }
}

void MeleeWeaponController::ChangeWeaponSubType(SubWeapons subType) {
    size_t index = static_cast<size_t>(subType);
    if (index >= meleeSubTypes.size() || !meleeSubTypes[index]) {
        Log::Warn("MeleeWeaponController on {}: no look for {}; the blade keeps its own", GetGameObject()->Name(),
                  EnumName(subType));
        return;
    }
    // Entry 0 stays active (it may carry more than its looks) and only stops drawing.
    if (GameObject* plain = meleeSubTypes[0].Get())
        for (Renderer* r : plain->GetComponentsInChildren<Renderer>(true)) r->SetEnabled(index == 0);
    for (size_t i = 1; i < meleeSubTypes.size(); ++i)
        if (GameObject* look = meleeSubTypes[i].Get()) look->SetActive(i == index);
}

}  // namespace gn::game
