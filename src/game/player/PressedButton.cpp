#include "game/player/PressedButton.h"

#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(PressedButton)

void PressedButton::Press() {
    isPressed = true;
    OnButtonStateChange.Invoke(true);
}

void PressedButton::Release() {
    isPressed = false;
    OnButtonStateChange.Invoke(false);
}

void PressedButton::OnDisable() {
    // A hidden button cannot be let go of; do not keep firing.
    if (isPressed) Release();
}

}  // namespace gn::game
