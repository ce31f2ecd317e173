#include "game/zombies/ZombieOnHitEffectController.h"

#include "game/zombies/BaseZombieController.h"
#include <algorithm>

#include "game/zombies/ZombieHealth.h"
#include "platform/core/Registration.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Model.h"

namespace gn::game {

GN_REGISTER(ZombieOnHitEffectController)

void ZombieOnHitEffectController::Fields(FieldList& f) {
    f.Add("zombieHealth", &ZombieOnHitEffectController::zombieHealth)
        .Add("baseController", &ZombieOnHitEffectController::baseController)
        .Add("zombieMaterial", &ZombieOnHitEffectController::zombieMaterial)
        .Add("damageTintTime", &ZombieOnHitEffectController::damageTintTime);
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

void ZombieOnHitEffectController::OnEnable() {
    // Prefabs name no part (parts are built from the model), so the torso is looked up.
    if (!zombieMaterial)
        if (auto* model = GetComponentInChildren<Model>())
            if (GameObject* torso = model->FindPart("Torso")) zombieMaterial.Reset(torso->GetComponent<MeshRenderer>());
    originalModelColor = CurrentModelColor();
    if (ZombieHealth* h = zombieHealth.Get()) {
        Ref<ZombieOnHitEffectController> self(this);
        damage_ = Connect(h->OnZombieReceivedDamage, [self] {
            if (auto* c = self.Get()) c->ShowDamageTint();
        });
    }
}

void ZombieOnHitEffectController::OnDisable() {
    damage_.Disconnect();
    StopAllRoutines();
}

void ZombieOnHitEffectController::ShowDamageTint() {
    if (IsActiveAndEnabled()) StartRoutine(DamageTintRoutine());
}

Routine ZombieOnHitEffectController::DamageTintRoutine() {
    const Color red(1.0f, 0.0f, 0.0f, 1.0f);
    float t = 0.0f;
    while (t < damageTintTime) {
        t += Time::deltaTime;
        float k = damageTintTime > 0 ? std::min(t / damageTintTime, 1.0f) : 1.0f;
        // The base colour is read afresh, so a change during the flash is faded to.
        SetModelColor(k >= 1.0f ? originalModelColor : Color::Lerp(red, originalModelColor, k));
        co_await WaitFrame{};
    }
}

}  // namespace gn::game
