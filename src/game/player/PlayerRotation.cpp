/*
 * Turns one finger's movement into the input vector that TPPlayer reads through Direction.
 * PointerDown picks the finger, Update follows it through the touch list, and PointerUp, OnDisable
 * or the end of the touch lets it go. A touchId of -1 means that no finger is followed.
 */
#include "game/player/PlayerRotation.h"

#include "game/player/PlayerPrefs.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/input/Input.h"

namespace gn::game {

GN_REGISTER(PlayerRotation)

void PlayerRotation::Fields(FieldList& f) {
    f.Add("rotationSpeed", &PlayerRotation::rotationSpeed).Add("rotationThreshold", &PlayerRotation::rotationThreshold);
}

void PlayerRotation::OnEnable() {
    // Both as stored, decimals and all (the options window writes them).
    rotationSpeed = PlayerPrefs::CameraSensitivityValue(rotationSpeed);
    // The field's present value is the default, so the authored number holds until a setting is
    // stored. The result lies between 0.05 and 1.
    rotationThreshold = PlayerPrefs::CameraThreshold(rotationThreshold);
}

void PlayerRotation::OnDisable() {
    touchId = -1;
    input = Vec2::zero;
    isDragged = false;
}

void PlayerRotation::PointerDown(int pointerId) {
    // The first finger keeps the plane; a second press does not take over touchId.
    if (touchId == -1) touchId = pointerId;
    isDragged = true;
}

void PlayerRotation::PointerUp(int pointerId) {
    if (pointerId == touchId) {
        touchId = -1;
        input = Vec2::zero;
    }
    isDragged = false;
}

void PlayerRotation::Update() {
    if (touchId == -1) return;
    for (int i = 0; i < Input::TouchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        // Matched by finger id, since a finger's place in the touch list can change as others come
        // and go.
        if (t.fingerId != touchId) continue;
        switch (t.phase) {
            case TouchPhase::Moved: input = t.deltaPosition; break;
            // Without this reset the last movement would go on turning the character under a
            // resting finger.
            case TouchPhase::Stationary: input = Vec2::zero; break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                input = Vec2::zero;
                touchId = -1;
                break;
            case TouchPhase::Began: break;
        }
    }
}

}  // namespace gn::game
