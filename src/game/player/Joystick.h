// An on-screen stick: a background and a knob. Pressing or dragging inside it gives a
// direction of length at most 1; releasing gives (0, 0). A connected game controller's
// stick feeds the same direction while no finger holds the widget.
#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/ui/EventInterfaces.h"

namespace gn {
class Image;
}

namespace gn::game {

class Joystick : public Behaviour, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
    GN_COMPONENT(Joystick, Behaviour)
public:
    static void Fields(FieldList& f);

    Event<> OnJoystickRelease;

    const Vector2& InputDirection() const { return inputDirection; }
    void SetInputDirection(const Vector2& value) { inputDirection = value; }
    // Where the knob sits relative to the background's centre, in the background's units.
    const Vector2& KnobPosition() const { return knobPosition_; }
    bool IsHeld() const { return held_; }

    // A press or drag at this point of the background's local rectangle (centre origin).
    void ApplyLocalPoint(const Vector2& localPoint);
    // The finger left the stick.
    void Release();
    void SetBackgroundSize(const Vector2& size);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnValidate() override;

    Ref<Image> backgroundImage;
    Ref<Image> joystickImage;
    float maxJoystickOffset = 0;
    Vector2 pos{0.0f};
    float bgImageSizeX = 0, bgImageSizeY = 0;
    Vector2 inputDirection{0.0f};
    // "Left", "Right" or empty: which controller stick drives this widget.
    std::string controllerStick;

private:
    void PlaceKnob();
    void FollowPointer(const PointerEventData& data);
    Vector2 knobPosition_{0.0f};
    bool held_ = false;
    bool padDriving_ = false;
};

}  // namespace gn::game
