/*
 * Converts a pointer position along the track into a value, and the value into anchors for the
 * fill and handle. Presses and drags pass through SetFromPointer and SetNormalizedValue to
 * SetValue, which limits the value, updates the visuals and tells the listeners.
 * SetValueWithoutNotify only stores the value, and the visuals catch up at the next layout.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace gn {

GN_REGISTER(Slider)

const std::vector<std::pair<std::string, SliderDirection>>& EnumTraits<SliderDirection>::Values() {
    static const std::vector<std::pair<std::string, SliderDirection>> v = {
        {"LeftToRight", SliderDirection::LeftToRight}, {"RightToLeft", SliderDirection::RightToLeft},
        {"BottomToTop", SliderDirection::BottomToTop}, {"TopToBottom", SliderDirection::TopToBottom}};
    return v;
}

void Slider::Fields(FieldList& f) {
    f.Add("fillRect", &Slider::fillRect)
        .Add("handleRect", &Slider::handleRect)
        .Add("direction", &Slider::direction)
        .Add("minValue", &Slider::minValue)
        .Add("maxValue", &Slider::maxValue)
        .Add("wholeNumbers", &Slider::wholeNumbers)
        .Add("value", &Slider::value_);
}

void Slider::OnValidate() {
    if (maxValue < minValue) throw ValidationFailure("maxValue is below minValue");
    value_ = Clamped(value_);
}

float Slider::Clamped(float v) const {
    v = Mathf::Clamp(v, minValue, maxValue);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float v) { value_ = Clamped(v); }

void Slider::SetValue(float v) {
    float next = Clamped(v);
    // An unchanged value stays silent: with wholeNumbers, dragging from 2.1 to 2.3 gives 2 both
    // times and raises no event. It also ends the recursion when a listener sets the same value
    // again.
    if (next == value_) return;
    value_ = next;
    UpdateVisuals();
    Event<float> listeners = onValueChanged;  // survives a listener destroying this slider
    listeners.Invoke(value_);
}

float Slider::NormalizedValue() const {
    // Equal limits leave no span to divide by, so the position is taken as 0.
    return maxValue > minValue ? Mathf::InverseLerp(minValue, maxValue, value_) : 0.0f;
}

void Slider::SetNormalizedValue(float n) { SetValue(Mathf::Lerp(minValue, maxValue, n)); }

void Slider::OnUiLayout(bool groupsAllowInteraction) {
    Selectable::OnUiLayout(groupsAllowInteraction);
    // This runs before the children are laid out, so anchors set here take effect in the same
    // pass.
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    int a = Axis();
    if (RectTransform* fill = fillRect.Get()) {
        // At 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed. Only the slider's own axis
        // is written; the other axis keeps its authored anchors.
        fill->anchorMin[a] = Reversed() ? 1.0f - n : 0.0f;
        fill->anchorMax[a] = Reversed() ? 1.0f : n;
    }
    if (RectTransform* handle = handleRect.Get()) {
        float at = Reversed() ? 1.0f - n : n;
        handle->anchorMin[a] = handle->anchorMax[a] = at;
    }
}

void Slider::SetFromPointer(const Vector2& screen) {
    RectTransform* track = nullptr;
    // A part without a parent, or whose parent has no RectTransform, is passed over for the next
    // choice.
    for (RectTransform* part : {handleRect.Get(), fillRect.Get()}) {
        if (part && part->GetTransform()->Parent()) {
            track = part->GetTransform()->Parent()->GetGameObject()->GetComponent<RectTransform>();
            if (track) break;
        }
    }
    if (!track) track = GetComponent<RectTransform>();
    if (!track) return;
    Rect r = track->ScreenRect();
    int a = Axis();
    float lo = a == 0 ? r.x : r.y, size = a == 0 ? r.width : r.height;
    if (size <= 0.0f) return;
    // On a track starting at 100 and 200 wide, a pointer at 150 gives 0.25, or 0.75 when reversed.
    // Positions beyond the ends count as the ends.
    float n = Mathf::Clamp01(((a == 0 ? screen.x : screen.y) - lo) / size);
    SetNormalizedValue(Reversed() ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    // The base method's own early return does not stop this one, so the check is repeated before
    // the value changes.
    if (!IsInteractable()) return;
    SetFromPointer(data.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& data) {
    // The slider may be disabled or blocked by a group in the middle of a drag.
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetFromPointer(data.position);
}

}  // namespace gn
