// What a bomb or a trap asks of the collider it reaches. Zombies sit above combat, so they
// fill this in (game/zombies/ZombieCombatTargets.cpp); with nothing installed a blast or a
// trap hurts nothing. A collider counts when zombie health sits on its object or on one
// of its parents; a collider without any (a zombie's prop, a corpse's leftover) is none.
#pragma once
#include <optional>

#include "game/frame/Installed.h"

namespace gn {
class Collider;
}

namespace gn::game {

class IZombieTargets {
public:
    virtual ~IZombieTargets() = default;
    // The current health points of the zombie behind the collider; empty when it is none.
    virtual std::optional<int> HealthPoints(Collider* reached) = 0;
    // Hands the damage to that zombie's health (which ignores it once at 0 or below).
    virtual void ProcessDamage(Collider* reached, int damage) = 0;
};

class ZombieTargets {
public:
    // Held in a function so an installer that runs at start-up finds it built.
    static Installed<IZombieTargets>& Installation() {
        static Installed<IZombieTargets> installed;
        return installed;
    }
    static std::optional<int> HealthPoints(Collider* reached) {
        IZombieTargets* targets = Installation().Get();
        return targets && reached ? targets->HealthPoints(reached) : std::nullopt;
    }
    static void ProcessDamage(Collider* reached, int damage) {
        if (IZombieTargets* targets = Installation().Get(); targets && reached) targets->ProcessDamage(reached, damage);
    }
};

}  // namespace gn::game
