// A survivor at the base who cowers while a raid is on: sets the animation bool
// "isFrightened" when a raid begins and clears it when the raid ends. A figure switched
// on during a raid stays calm until the raid state changes next.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace gn {
class Animator;
}

namespace gn::game {

class SurvivorFrightened : public Behaviour {
    GN_COMPONENT(SurvivorFrightened, Behaviour)
public:
    static void Fields(FieldList& f);
    static inline const char* const FrightenedParameter = "isFrightened";

    SurvivorFrightened();
    void ToggleFrightening(bool isFrightened);

    void OnEnable() override;
    void OnDisable() override;

    Ref<Animator> survivorAnimator;
    const int frightenedAnimationID;

private:
    EventConnection raid_;
};

}  // namespace gn::game
