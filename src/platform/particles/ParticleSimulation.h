// Steps every enabled ParticleSystem once per fixed step, after the physics world, so
// particle collisions see the colliders where this step put them.
#pragma once
#include "platform/core/PassList.h"
#include "platform/core/System.h"
#include "platform/core/World.h"

namespace gn {

class ParticleSystem;

class ParticleSimulation : public System {
public:
    void FixedStep() override;
    int Order() const override { return 100; }
    void Add(ParticleSystem* system) { systems_.Add(system); }
    void Remove(ParticleSystem* system) { systems_.Remove(system); }
    size_t Count() const { return systems_.Count(); }

private:
    PassList<ParticleSystem> systems_;
};

}  // namespace gn
