#include "platform/particles/ParticleCollisionQuery.h"

namespace gn {

bool ParticleCollisionQuery::Cast(const Vector3&, const Vector3&, float, LayerMask, ParticleHit&) { return false; }

}  // namespace gn
