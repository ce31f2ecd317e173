/*
 * Turns its object by the same step in each Update, so the spin follows the frame rate.
 */
#include "game/player/ItemPickupSelector.h"

#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(ItemPickupSelector)

void ItemPickupSelector::Fields(FieldList& f) { f.Add("rotationSpeed", &ItemPickupSelector::rotationSpeed); }

// At the default step, a full turn takes 360 / 2 = 180 frames.
void ItemPickupSelector::Update() { GetTransform()->Rotate(rotationSpeed, Space::Self); }

}  // namespace gn::game
