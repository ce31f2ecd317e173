// A zombie's visible reaction to hits: a short red flash on its model that fades back to
// the model's base colour. Champions and bosses re-point the model and the base colour.
#pragma once
#include "platform/Math.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace gn {
class MeshRenderer;
}

namespace gn::game {

class BaseZombieController;
class ZombieHealth;

class ZombieOnHitEffectController : public Behaviour {
    GN_COMPONENT(ZombieOnHitEffectController, Behaviour)
public:
    static void Fields(FieldList& f);

    MeshRenderer* ZombieMaterial() const;
    void SetZombieMaterial(MeshRenderer* renderer);
    const Color& OriginalModelColor() const { return originalModelColor; }
    void SetOriginalModelColor(const Color& c) { originalModelColor = c; }
    // The model's material colour now (white without a model).
    Color CurrentModelColor() const;
    void SetModelColor(const Color& c);

    void ShowDamageTint();

    void OnEnable() override;
    void OnDisable() override;

    Ref<ZombieHealth> zombieHealth;
    Ref<BaseZombieController> baseController;
    Ref<MeshRenderer> zombieMaterial;
    Color originalModelColor = Color::White();
    float damageTintTime = 0.25f;

private:
    Routine DamageTintRoutine();
    EventConnection damage_;
};

}  // namespace gn::game
