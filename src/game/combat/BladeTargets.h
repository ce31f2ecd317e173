// What a swung blade asks of what it enters. Zombies sit above combat, so they fill this
// in (game/zombies/ZombieBladeTargets.cpp); with nothing installed a blade hurts nothing.
#pragma once
#include "game/frame/Installed.h"

namespace gn {
class Collider;
}

namespace gn::game {

class IBladeTargets {
public:
    virtual ~IBladeTargets() = default;
    // Deals damage to the zombie whose collider entered the blade; false when it is none.
    virtual bool TryDamaging(Collider* struck, int damage) = 0;
};

class BladeTargets {
public:
    // Held in a function so an installer that runs at start-up finds it built.
    static Installed<IBladeTargets>& Installation() {
        static Installed<IBladeTargets> installed;
        return installed;
    }
    static bool TryDamaging(Collider* struck, int damage) {
        IBladeTargets* targets = Installation().Get();
        return targets && targets->TryDamaging(struck, damage);
    }
};

}  // namespace gn::game
