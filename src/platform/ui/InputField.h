// A one-line text field: a click, a tap or the keyboard focus starts editing; typed text
// is appended up to characterLimit characters (control characters never), Backspace
// takes the last character back, Return submits. The field shows its text with a blinking
// caret while editing, and the placeholder while empty and not editing. Only one field
// edits at a time.
#pragma once
#include <string>

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace gn {

class Text;

class InputField : public Selectable, public IPointerClickHandler {
    GN_COMPONENT(InputField, Selectable)
public:
    static void Fields(FieldList& f);

    Ref<Text> textComponent;
    Ref<Text> placeholder;
    int characterLimit = 20;

    Event<std::string> onValueChanged;
    Event<std::string> onSubmit;

    const std::string& GetText() const { return text_; }
    // Cut to the limit; raises no event (the caller knows what it set).
    void SetText(const std::string& value);
    bool IsEditing() const;
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& data) override;
    void Update() override;
    void OnDisable() override;

private:
    void Show();
    std::string text_;
    std::string shown_ = "\x01";  // what the label shows now; starts as nothing it could show
    static inline Ref<InputField> editing_;
};

}  // namespace gn
