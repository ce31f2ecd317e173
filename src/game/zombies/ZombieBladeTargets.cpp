// Lets the melee weapon's blade hurt zombies: a collider tagged as a zombie whose object
// carries zombie health takes the blade's damage through the usual door.
#include <memory>

#include "game/combat/BladeTargets.h"
#include "game/frame/GlobalVariables.h"
#include "game/zombies/ZombieHealth.h"
#include "platform/physics/Collider.h"

namespace gn::game {
namespace {

class ZombieBladeTargets : public IBladeTargets {
public:
    bool TryDamaging(Collider* struck, int damage) override {
        if (!struck) return false;
        GameObject* object = struck->GetGameObject();
        if (!object->CompareTag(GlobalVariables::ZombieTag)) return false;
        ZombieHealth* health = object->GetComponent<ZombieHealth>();
        if (!health || !health->IsAlive()) return false;
        health->ProcessDamage(damage);
        return true;
    }
};

[[maybe_unused]] const bool kInstalled = [] {
    BladeTargets::Installation().Install(std::make_unique<ZombieBladeTargets>());
    return true;
}();

}  // namespace
}  // namespace gn::game
