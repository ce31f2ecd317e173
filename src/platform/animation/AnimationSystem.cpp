#include "platform/animation/AnimationSystem.h"

#include "platform/animation/Animator.h"
#include "platform/core/Time.h"

namespace gn {

void AnimationSystem::AfterUpdate() {
    // Events may enable or disable animators meanwhile (see PassList).
    animators_.ForEach([](Animator* a) {
        a->Evaluate(a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
    });
}

}  // namespace gn
