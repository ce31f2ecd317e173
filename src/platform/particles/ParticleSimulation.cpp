#include "platform/particles/ParticleSimulation.h"

#include "platform/core/Time.h"
#include "platform/particles/ParticleSystem.h"

namespace gn {

void ParticleSimulation::FixedStep() {
    // Collision callbacks may start or stop systems meanwhile (see PassList).
    systems_.ForEach([](ParticleSystem* s) { s->Step(Time::fixedDeltaTime); });
}

}  // namespace gn
