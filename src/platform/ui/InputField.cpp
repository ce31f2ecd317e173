/*
 * Edits a line of UTF-8 text from the frame's typed input and mirrors it into a label and a
 * placeholder. A static reference holds the field activated last, so activating another takes
 * editing over, though keyboard focus counts as editing too. Update applies typed characters, then
 * Backspace, then raises the change and submit events, and Show brings the visible objects in line
 * with the state.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"

namespace gn {

GN_REGISTER(InputField)

namespace {

// The length of the UTF-8 sequence a lead byte starts, or 0 for a byte that cannot lead.
size_t SequenceLength(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) return 2;
    if ((c & 0xF0) == 0xE0) return 3;
    if ((c & 0xF8) == 0xF0) return 4;
    return 0;
}

size_t CountCharacters(const std::string& s) {
    size_t n = 0;
    // Continuation bytes have the form 10xxxxxx; counting the others counts code points.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

void InputField::Fields(FieldList& f) {
    f.Add("textComponent", &InputField::textComponent)
        .Add("placeholder", &InputField::placeholder)
        .Add("characterLimit", &InputField::characterLimit);
}

// Copies whole sequences, so the limit never splits a character. Copying stops at a bad lead byte
// or truncated sequence and keeps what came before; a negative limit acts as zero.
void InputField::SetText(const std::string& value) {
    text_.clear();
    size_t limit = static_cast<size_t>(std::max(0, characterLimit)), count = 0;
    for (size_t i = 0; i < value.size() && count < limit;) {
        size_t len = SequenceLength(static_cast<unsigned char>(value[i]));
        if (len == 0 || i + len > value.size()) break;
        text_.append(value, i, len);
        i += len, ++count;
    }
    Show();
}

bool InputField::IsEditing() const { return editing_.Get() == this || IsFocused(); }

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    editing_ = Ref<InputField>(this);
    Show();
}

void InputField::DeactivateInputField() {
    // Only the current holder clears the shared reference, so disabling one field doesn't end
    // editing in another.
    if (editing_.Get() == this) editing_ = Ref<InputField>();
    Show();
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    if (!IsEditing() || !IsInteractable()) {
        Show();
        return;
    }
    bool changed = false;
    const std::string& typed = Input::InputString();
    size_t limit = static_cast<size_t>(std::max(0, characterLimit));
    for (size_t i = 0; i < typed.size();) {
        unsigned char c = static_cast<unsigned char>(typed[i]);
        size_t len = SequenceLength(c);
        if (len == 0 || i + len > typed.size()) break;  // not UTF-8: drop the rest of this frame's text
        bool control = len == 1 && (c < 0x20 || c == 0x7F);
        // At the limit further characters are skipped, but the loop still steps over them in whole
        // sequences.
        if (!control && CountCharacters(text_) < limit) {
            text_.append(typed, i, len);
            changed = true;
        }
        i += len;
    }
    if (Input::GetRawKeyDown("backspace") && !text_.empty()) {
        // Steps back over continuation bytes to the lead byte, so a three-byte character is erased
        // whole.
        size_t at = text_.size() - 1;
        while (at > 0 && (static_cast<unsigned char>(text_[at]) & 0xC0) == 0x80) --at;
        text_.erase(at);
        changed = true;
    }
    // Listeners may destroy this field, so self is checked after each event before members are
    // touched again. Each event is copied to a local first, so the one being invoked does not live
    // inside the field.
    Ref<InputField> self(this);
    if (changed) {
        Event<std::string> listeners = onValueChanged;
        listeners.Invoke(text_);
        if (!self) return;
    }
    if (Input::GetRawKeyDown("return") || Input::GetRawKeyDown("enter")) {
        Event<std::string> listeners = onSubmit;
        listeners.Invoke(text_);
        if (!self) return;
    }
    Show();
}

void InputField::Show() {
    bool editing = IsEditing();
    if (Text* t = textComponent.Get()) {
        // The caret blinks twice a second on the clock that runs while the game is paused.
        bool caret = editing && std::fmod(Time::unscaledTime, 1.0) < 0.5;
        std::string shown = text_ + (caret ? "|" : "");
        // The label is set only when its string differs from the last one shown, such as when the
        // caret blinks.
        if (shown != shown_) t->SetText(shown_ = shown);
    }
    if (Text* p = placeholder.Get()) p->GetGameObject()->SetActive(text_.empty() && !editing);
}

}  // namespace gn
