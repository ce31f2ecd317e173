/*
 * Changes made in code or by a click go through SetIsOnWithoutNotify, which refreshes the
 * checkmark before SetIsOn raises the event; Awake does the same for a value that was loaded
 * straight into isOn_.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/Registration.h"

namespace gn {

GN_REGISTER(Toggle)

void Toggle::Fields(FieldList& f) { f.Add("isOn", &Toggle::isOn_).Add("graphic", &Toggle::graphic); }

void Toggle::Awake() {
    Selectable::Awake();
    ShowCheckmark();
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn_ = value;
    ShowCheckmark();
}

void Toggle::SetIsOn(bool value) {
    if (value == isOn_) return;
    SetIsOnWithoutNotify(value);
    Event<bool> listeners = onValueChanged;  // survives a listener destroying this toggle
    listeners.Invoke(isOn_);
}

void Toggle::ShowCheckmark() {
    if (graphic) graphic->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

}  // namespace gn
