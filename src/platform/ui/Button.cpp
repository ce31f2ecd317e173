#include "platform/ui/Button.h"

#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"

namespace gn {

GN_REGISTER(Button)

void Button::Fields(FieldList& f) { f.Add("onClickCalls", &Button::onClickCalls); }

void Button::OnValidate() {
    for (size_t i = 0; i < onClickCalls.size(); ++i) {
        std::string problem = onClickCalls[i].Problem();
        if (!problem.empty()) throw ValidationFailure("onClickCalls[" + std::to_string(i) + "]: " + problem);
    }
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    Ref<Button> self(this);
    for (const PersistentCall& call : std::vector<PersistentCall>(onClickCalls)) {
        call.Invoke();
        if (!self) return;
    }
    // Raised on a copy: a listener may destroy this button, and its event with it, at once.
    Event<> listeners = onClick;
    listeners.Invoke();
}

}  // namespace gn
