// A full-screen tap area: raises ImageClicked when a pointer (a finger, or the mouse
// standing in for one) is let go over it. A press that slides off before it is let go, or
// one let go over something drawn on top of it, does not count.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/ui/EventInterfaces.h"

namespace gn::game {

class ClickableImage : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
    GN_COMPONENT(ClickableImage, Behaviour)
public:
    static void Fields(FieldList&) {}

    Event<> ImageClicked;

    // Taking the press is what makes the release come back here.
    void OnPointerDown(PointerEventData&) override {}
    void OnPointerUp(PointerEventData& data) override;
};

}  // namespace gn::game
