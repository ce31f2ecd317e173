// The adventure HUD's experience bar: the progress to the next level and the level
// number, redrawn after every gain of experience.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace gn {
class Slider;
class Text;
}

namespace gn::game {

class ExperienceController;

class ExperienceBarController : public Behaviour {
    GN_COMPONENT(ExperienceBarController, Behaviour)
public:
    static void Fields(FieldList& f);

    void UpdateBar();

    void Start() override;
    void OnDestroy() override;

    Ref<Slider> expBar;
    Ref<Text> levelDigit;
    Ref<ExperienceController> expController;

private:
    Routine FirstDrawRoutine();
    EventConnection gainConnection_;
};

}  // namespace gn::game
