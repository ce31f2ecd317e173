// Evaluates every enabled Animator once a frame, after Update and routines and before
// LateUpdate, so LateUpdate sees this frame's poses.
#pragma once
#include <vector>

#include "platform/core/System.h"
#include "platform/core/World.h"

namespace gn {

class Animator;

class AnimationSystem : public System {
public:
    void AfterUpdate() override;
    void Add(Animator* animator);
    void Remove(Animator* animator);
    size_t Count() const;

private:
    std::vector<Animator*> animators_;  // null where one left during a pass
    bool compact_ = false;
};

}  // namespace gn
