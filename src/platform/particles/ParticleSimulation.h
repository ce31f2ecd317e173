// Steps every enabled ParticleSystem once per fixed step, after the physics world, so
// particle collisions see the colliders where this step put them.
#pragma once
#include <vector>

#include "platform/core/System.h"
#include "platform/core/World.h"

namespace gn {

class ParticleSystem;

class ParticleSimulation : public System {
public:
    void FixedStep() override;
    int Order() const override { return 100; }
    void Add(ParticleSystem* system);
    void Remove(ParticleSystem* system);
    size_t Count() const;

private:
    std::vector<ParticleSystem*> systems_;  // null where one left during a pass
    bool compact_ = false;
};

}  // namespace gn
