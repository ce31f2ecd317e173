// The HUD's reload indicator: an image filling from 0 toward 1 over the reload time,
// hidden when the reload is done.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace gn {
class Image;
class Routine;
}

namespace gn::game {

class ReloadingUIIndicator : public Behaviour {
    GN_COMPONENT(ReloadingUIIndicator, Behaviour)
public:
    static void Fields(FieldList& f);

    void OnEnable() override;
    void OnDisable() override;

    Ref<Image> reloadingIndicator;

private:
    Routine FillRoutine(float duration);
    EventConnection reloadConnection_;
};

}  // namespace gn::game
