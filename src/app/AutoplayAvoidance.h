// The autoplayer's care for what hurts from a distance: it keeps away from exploders
// (alive, so it does not kill them at its feet, and bursting) and from dropped spore
// pods, and steps sideways out of the line of thrown globs.
#pragma once
#include "platform/Math.h"

namespace gn::app {

// A steering push on the ground plane (x, z) for a player standing at `me`; zero when
// nothing threatens.
Vector2 AvoidHazards(const Vector3& me);

}  // namespace gn::app
