/*
 * Combines the widget's own flag, the canvas groups' verdict, the focus and counts of pointers
 * down and inside into one selection state, which picks the tint. Each method that changes one of
 * these ends in ApplyTint, which works the colour out afresh. Painting uses the groups' verdict
 * from the last layout, while IsInteractable walks the parents at the moment of asking.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"

namespace gn {

GN_REGISTER(Selectable)

const std::vector<std::pair<std::string, Transition>>& EnumTraits<Transition>::Values() {
    static const std::vector<std::pair<std::string, Transition>> v = {{"None", Transition::None},
                                                                       {"ColorTint", Transition::ColorTint}};
    return v;
}

void Selectable::Fields(FieldList& f) {
    f.Add("interactable", &Selectable::interactable_)
        .Add("transition", &Selectable::transition)
        .Add("targetGraphic", &Selectable::targetGraphic)
        .Add("normalColor", &Selectable::normalColor)
        .Add("highlightedColor", &Selectable::highlightedColor)
        .Add("pressedColor", &Selectable::pressedColor)
        .Add("disabledColor", &Selectable::disabledColor)
        .Add("colorMultiplier", &Selectable::colorMultiplier);
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    ApplyTint();
}

void Selectable::SetInteractable(bool value) {
    interactable_ = value;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    if (!interactable_) return false;
    // Walk the groups now rather than trusting the last layout: a handler may have changed one.
    for (Transform* t = GetTransform(); t; t = t->Parent()) {
        auto* g = t->GetGameObject()->GetComponent<CanvasGroup>();
        if (g && g->Enabled()) {
            if (!g->interactable) return false;
            // A group that ignores its parents has already had its own say above; only the groups
            // higher up are skipped.
            if (g->ignoreParentGroups) break;
        }
    }
    return true;
}

// The order of the tests is the priority. A press shows only while a pointer is inside, so sliding
// off drops the pressed look and sliding back restores it, because pointersDown_ is kept until
// release.
SelectionState Selectable::CurrentSelectionState() const {
    if (!interactable_ || !groupsAllow_) return SelectionState::Disabled;
    if (pointersDown_ > 0 && pointersInside_ > 0) return SelectionState::Pressed;
    if (pointersInside_ > 0 || focused_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::ApplyTint() {
    if (transition != Transition::ColorTint) return;
    // A graphic added after the selectable still becomes its target.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    if (!targetGraphic) return;
    Color c = normalColor;
    switch (CurrentSelectionState()) {
        case SelectionState::Highlighted: c = highlightedColor; break;
        case SelectionState::Pressed: c = pressedColor; break;
        case SelectionState::Disabled: c = disabledColor; break;
        default: break;
    }
    float m = colorMultiplier;
    // The multiplier scales alpha too: a disabled alpha of 0.5 with multiplier 2 becomes 1.
    targetGraphic->SetTint(Color(c.r * m, c.g * m, c.b * m, c.a * m));
}

void Selectable::SetFocused(bool value) {
    focused_ = value;
    ApplyTint();
}

void Selectable::OnUiLayout(bool groupsAllowInteraction) {
    groupsAllow_ = groupsAllowInteraction;
    ApplyTint();
}

void Selectable::OnDisable() {
    // The matching release or exit may not reach a disabled widget, and a count left above zero
    // would show it as pressed or highlighted when enabled again.
    pointersDown_ = pointersInside_ = 0;
    ApplyTint();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    // A count rather than a flag, so with two fingers down, lifting one leaves the widget pressed.
    ++pointersDown_;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // A press refused by OnPointerDown was not counted, yet its release can still arrive, so the
    // count must not go below zero.
    if (pointersDown_ > 0) --pointersDown_;
    ApplyTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    ++pointersInside_;
    ApplyTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    if (pointersInside_ > 0) --pointersInside_;
    ApplyTint();
}

}  // namespace gn
