#include "platform/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/core/Time.h"

namespace gn {

void AnimationSystem::Add(Animator* animator) {
    if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end()) animators_.push_back(animator);
}

void AnimationSystem::Remove(Animator* animator) {
    auto it = std::find(animators_.begin(), animators_.end(), animator);
    if (it == animators_.end()) return;
    *it = nullptr;
    compact_ = true;
}

size_t AnimationSystem::Count() const {
    return static_cast<size_t>(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

void AnimationSystem::AfterUpdate() {
    // Index loop: events may enable (append) or disable (null) animators meanwhile.
    for (size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i];
        if (!a) continue;
        a->Evaluate(a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
    }
    if (compact_) {
        std::erase(animators_, nullptr);
        compact_ = false;
    }
}

}  // namespace gn
