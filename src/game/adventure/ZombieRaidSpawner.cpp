#include "game/adventure/ZombieRaidSpawner.h"

#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(ZombieRaidSpawner)

void ZombieRaidSpawner::Fields(FieldList&) {}

}  // namespace gn::game
