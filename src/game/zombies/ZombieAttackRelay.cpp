/*
 * Looks the zombie's controller up through the parents on every signal, so the body stores no link
 * to it, and drops the signal when none is found.
 */
#include "game/zombies/ZombieAttackRelay.h"

#include "game/zombies/BaseZombieController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"
#include "platform/core/Transform.h"

namespace gn::game {

GN_REGISTER(ZombieAttackRelay)

void ZombieAttackRelay::Fields(FieldList& f) { f.Method("SignalAttackEvent", &ZombieAttackRelay::SignalAttackEvent); }

void ZombieAttackRelay::SignalAttackEvent() {
    if (auto* c = GetGameObject()->GetComponentInParent<BaseZombieController>()) c->SignalAttackEvent();
}

}  // namespace gn::game
