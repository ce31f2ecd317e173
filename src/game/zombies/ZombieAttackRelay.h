// On a body worn under a zombie's root (the boss's twelve bodies): passes the attack
// clip's hit moment on to the zombie's movement component, which raises OnAttackSignal.
#pragma once
#include "platform/core/Behaviour.h"

namespace gn::game {

class ZombieAttackRelay : public Behaviour {
    GN_COMPONENT(ZombieAttackRelay, Behaviour)
public:
    static void Fields(FieldList& f);
    void SignalAttackEvent();
};

}  // namespace gn::game
