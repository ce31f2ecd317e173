// Lets bombs and traps hurt zombies: the health on the reached collider's object or on
// one of its parents takes the damage through the usual door; a collider with none is
// left alone, whatever its tag.
#include <memory>

#include "game/combat/ZombieTargets.h"
#include "game/zombies/ZombieHealth.h"
#include "platform/physics/Collider.h"

namespace gn::game {
namespace {

class ZombieCombatTargets : public IZombieTargets {
public:
    std::optional<int> HealthPoints(Collider* reached) override {
        ZombieHealth* health = HealthOf(reached);
        if (!health) return std::nullopt;
        return health->HealthPoints();
    }
    void ProcessDamage(Collider* reached, int damage) override {
        if (ZombieHealth* health = HealthOf(reached)) health->ProcessDamage(damage);
    }

private:
    static ZombieHealth* HealthOf(Collider* reached) {
        return reached ? reached->GetComponentInParent<ZombieHealth>() : nullptr;
    }
};

[[maybe_unused]] const bool kInstalled = [] {
    ZombieTargets::Installation().Install(std::make_unique<ZombieCombatTargets>());
    return true;
}();

}  // namespace
}  // namespace gn::game
