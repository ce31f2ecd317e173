// A clickable selectable. onClick fires on a click (press and release on the button)
// while it is active and interactable: first the calls authored in the scene
// (onClickCalls), then the listeners added in code. Listeners may destroy the button;
// one that another listener unsubscribes during the same click is still called for it.
#pragma once
#include <vector>

#include "platform/core/Event.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/Selectable.h"

namespace gn {

class Button : public Selectable, public IPointerClickHandler {
    GN_COMPONENT(Button, Selectable)
public:
    static void Fields(FieldList& f);

    Event<> onClick;
    std::vector<PersistentCall> onClickCalls;

    void OnPointerClick(PointerEventData& data) override;
    // Clicks in code (as a click would), if active and interactable.
    void Press();
    void OnValidate() override;
};

}  // namespace gn
