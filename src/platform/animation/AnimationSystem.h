// Evaluates every enabled Animator once a frame, after Update and routines and before
// LateUpdate, so LateUpdate sees this frame's poses.
#pragma once
#include "platform/core/PassList.h"
#include "platform/core/System.h"
#include "platform/core/World.h"

namespace gn {

class Animator;

class AnimationSystem : public System {
public:
    void AfterUpdate() override;
    void Add(Animator* animator) { animators_.Add(animator); }
    void Remove(Animator* animator) { animators_.Remove(animator); }
    size_t Count() const { return animators_.Count(); }

private:
    PassList<Animator> animators_;
};

}  // namespace gn
