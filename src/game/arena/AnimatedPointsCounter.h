// The HUD score: counts up to the current score a step per frame and pulses when
// points arrive.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace gn {
class Animator;
class Text;
}

namespace gn::game {

class AnimatedPointsCounter : public Behaviour {
    GN_COMPONENT(AnimatedPointsCounter, Behaviour)
public:
    static void Fields(FieldList& f);

    int Shown() const { return tempCounter; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnValidate() override;

    Ref<Text> counter;
    Ref<Animator> animator;
    int counterStep = 7;
    int updatePointsAnimatorTrigger = 0;
    int tempCounter = 0;
    int actualCounter = 0;

private:
    void OnPointsUpdated(int points);
    EventConnection points_;
};

}  // namespace gn::game
