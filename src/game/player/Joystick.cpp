/*
 * Turns a finger's place on the background, or a controller stick's axes, into one direction and
 * moves the knob to match. Presses and drags pass through FollowPointer to ApplyLocalPoint, which
 * marks the widget held; Update reads the controller only while it is not held. Both inputs end in
 * Release, which zeroes the direction, recentres the knob and then fires the event, so listeners
 * already see the stick at rest.
 */
#include "game/player/Joystick.h"

#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace gn::game {

GN_REGISTER(Joystick)

void Joystick::Fields(FieldList& f) {
    f.Add("backgroundImage", &Joystick::backgroundImage)
        .Add("joystickImage", &Joystick::joystickImage)
        .Add("maxJoystickOffset", &Joystick::maxJoystickOffset)
        .Add("bgImageSizeX", &Joystick::bgImageSizeX)
        .Add("bgImageSizeY", &Joystick::bgImageSizeY)
        .Add("controllerStick", &Joystick::controllerStick);
}

void Joystick::OnValidate() {
    // The knob's travel is divided by it.
    if (maxJoystickOffset == 0.0f) throw ValidationFailure("maxJoystickOffset must not be 0");
    if (!controllerStick.empty() && controllerStick != "Left" && controllerStick != "Right")
        throw ValidationFailure("controllerStick must be \"Left\", \"Right\" or empty");
}

void Joystick::Awake() {
    pos = Vec2::zero;
    // A background with a RectTransform overrides the authored sizes.
    if (Image* bg = backgroundImage.Get())
        if (auto* rect = bg->GetComponent<RectTransform>()) SetBackgroundSize(rect->sizeDelta);
}

void Joystick::OnPointerDown(PointerEventData& data) { FollowPointer(data); }
void Joystick::OnDrag(PointerEventData& data) { FollowPointer(data); }
void Joystick::OnPointerUp(PointerEventData&) { Release(); }

void Joystick::FollowPointer(const PointerEventData& data) {
    Image* bg = backgroundImage.Get();
    auto* rect = bg ? bg->GetComponent<RectTransform>() : nullptr;
    // Not laid out yet: there is no local point to take.
    if (!rect || !rect->LaidOut() || rect->WorldScale().x == 0.0f || rect->WorldScale().y == 0.0f) return;
    // Dividing by the scale turns a distance on screen into the background's own units, which the
    // division by its size relies on.
    Vector2 local = (data.position - rect->ScreenPosition()) / rect->WorldScale();
    ApplyLocalPoint(local);
}

void Joystick::SetBackgroundSize(const Vector2& size) {
    bgImageSizeX = size.x;
    bgImageSizeY = size.y;
}

void Joystick::ApplyLocalPoint(const Vector2& localPoint) {
    held_ = true;
    padDriving_ = false;
    // A background of no size has no directions.
    if (bgImageSizeX == 0.0f || bgImageSizeY == 0.0f) {
        inputDirection = Vec2::zero;
    } else {
        // With a 200 by 200 background, the point (100, 0) gives (0.5, 0), while (300, 0) gives
        // length 1.5 and is cut back to (1, 0).
        inputDirection = {localPoint.x / bgImageSizeX, localPoint.y / bgImageSizeY};
        if (Vec2::Magnitude(inputDirection) > 1.0f) inputDirection = Vec2::Normalized(inputDirection);
    }
    PlaceKnob();
}

void Joystick::PlaceKnob() {
    // A larger maxJoystickOffset means shorter travel: size 200 and offset 4 put the knob 200 / 4
    // = 50 from the centre at full tilt.
    knobPosition_ = maxJoystickOffset == 0.0f
                        ? Vec2::zero
                        : Vector2(inputDirection.x * (bgImageSizeX / maxJoystickOffset),
                                  inputDirection.y * (bgImageSizeY / maxJoystickOffset));
    if (Image* knob = joystickImage.Get())
        if (auto* rect = knob->GetComponent<RectTransform>()) rect->anchoredPosition = knobPosition_;
}

void Joystick::Release() {
    held_ = false;
    padDriving_ = false;
    inputDirection = Vec2::zero;
    PlaceKnob();
    OnJoystickRelease.Invoke();
}

void Joystick::Update() {
    if (held_ || controllerStick.empty()) return;
    // "Left" reads the axes "LeftStickX" and "LeftStickY".
    Vector2 stick{Input::GetAxis(controllerStick + "StickX"), Input::GetAxis(controllerStick + "StickY")};
    if (Vec2::Magnitude(stick) > 1.0f) stick = Vec2::Normalized(stick);
    if (stick.x != 0.0f || stick.y != 0.0f) {
        padDriving_ = true;
        inputDirection = stick;
        // padDriving_ remembers that the controller moved the stick, so its return to the centre
        // calls Release once and not in every idle frame.
        PlaceKnob();
    } else if (padDriving_) {
        Release();
    }
}

void Joystick::OnDisable() {
    // Otherwise a direction held while the widget is disabled would stay set for its readers. An
    // idle stick fires no event.
    if (held_ || padDriving_) Release();
}

}  // namespace gn::game
