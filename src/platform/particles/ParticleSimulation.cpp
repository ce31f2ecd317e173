#include "platform/particles/ParticleSimulation.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/particles/ParticleSystem.h"

namespace gn {

void ParticleSimulation::Add(ParticleSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void ParticleSimulation::Remove(ParticleSystem* system) {
    auto it = std::find(systems_.begin(), systems_.end(), system);
    if (it == systems_.end()) return;
    *it = nullptr;
    compact_ = true;
}

size_t ParticleSimulation::Count() const {
    return static_cast<size_t>(std::count_if(systems_.begin(), systems_.end(), [](ParticleSystem* s) { return s; }));
}

void ParticleSimulation::FixedStep() {
    // Index loop: collision callbacks may start or stop systems meanwhile.
    for (size_t i = 0; i < systems_.size(); ++i)
        if (ParticleSystem* s = systems_[i]) s->Step(Time::fixedDeltaTime);
    if (compact_) {
        std::erase(systems_, nullptr);
        compact_ = false;
    }
}

}  // namespace gn
