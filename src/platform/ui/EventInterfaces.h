// Pointer event handlers a UI component implements beside its Behaviour base, e.g.
//   class OnScreenStick : public Behaviour, public IPointerDownHandler, public IDragHandler,
//                         public IPointerUpHandler { ... };
// The EventSystem sends each event to the nearest object from the raycast hit upwards
// that has an enabled component implementing the handler.
#pragma once
#include "platform/ui/PointerEventData.h"

namespace gn {

struct IEventSystemHandler {
    virtual ~IEventSystemHandler() = default;
};
struct IPointerEnterHandler : virtual IEventSystemHandler {
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
struct IPointerExitHandler : virtual IEventSystemHandler {
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
struct IPointerDownHandler : virtual IEventSystemHandler {
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
struct IPointerUpHandler : virtual IEventSystemHandler {
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
struct IPointerClickHandler : virtual IEventSystemHandler {
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
struct IInitializePotentialDragHandler : virtual IEventSystemHandler {
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
struct IBeginDragHandler : virtual IEventSystemHandler {
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
struct IDragHandler : virtual IEventSystemHandler {
    virtual void OnDrag(PointerEventData& data) = 0;
};
struct IEndDragHandler : virtual IEventSystemHandler {
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
struct IScrollHandler : virtual IEventSystemHandler {
    virtual void OnScroll(PointerEventData& data) = 0;
};

}  // namespace gn
