// A value between minValue and maxValue set by pressing or dragging along its track (the
// handle's parent rectangle, else the fill's parent, else its own). The fill rectangle
// and the handle follow the value on every layout.
#pragma once
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace gn {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
template <>
struct EnumTraits<SliderDirection> {
    static const std::vector<std::pair<std::string, SliderDirection>>& Values();
};

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
    GN_COMPONENT(Slider, Selectable)
public:
    static void Fields(FieldList& f);

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    float Value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    void SetNormalizedValue(float n);

    void OnValidate() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnUiLayout(bool groupsAllowInteraction) override;

private:
    float Clamped(float v) const;
    void SetFromPointer(const Vector2& screen);
    void UpdateVisuals();
    int Axis() const { return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1; }
    bool Reversed() const { return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom; }
    float value_ = 0.0f;
};

}  // namespace gn
