// A raid: switched on by the world's events, it sends a wave of zombies at the base and
// tells everyone when the raid begins and ends.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace gn::game {

class ZombieRaidSpawner : public Behaviour {
    GN_COMPONENT(ZombieRaidSpawner, Behaviour)
public:
    static void Fields(FieldList& f);

    // True when a raid begins, false when its last zombie has died.
    static inline Event<bool> OnRaidStateChanged;
};

}  // namespace gn::game
