// A button that reports being held: true on press, false on release (the fire button).
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/ui/EventInterfaces.h"

namespace gn::game {

class PressedButton : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
    GN_COMPONENT(PressedButton, Behaviour)
public:
    static void Fields(FieldList& f) {}

    Event<bool> OnButtonStateChange;
    bool IsPressed() const { return isPressed; }

    void OnPointerDown(PointerEventData&) override { Press(); }
    void OnPointerUp(PointerEventData&) override { Release(); }
    void Press();
    void Release();
    void OnDisable() override;

    bool isPressed = false;
};

}  // namespace gn::game
