// A scroll view: dragging (or the mouse wheel) moves the content rectangle inside the
// viewport (put a Mask on the viewport to clip it). Clamped keeps the content covering the
// viewport; Elastic behaves as Clamped here (no spring-back). With inertia the content
// glides on after a drag. Works in unscaled time, so lists scroll while the game is paused.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/FieldTraits.h"
#include "platform/ui/EventInterfaces.h"

namespace gn {

class RectTransform;

enum class MovementType { Unrestricted, Elastic, Clamped };
template <>
struct EnumTraits<MovementType> {
    static const std::vector<std::pair<std::string, MovementType>>& Values();
};

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    GN_COMPONENT(ScrollRect, Behaviour)
public:
    static void Fields(FieldList& f);

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // default: this object's rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept per second
    float scrollSensitivity = 20.0f;  // pixels per wheel step

    const Vector2& Velocity() const { return velocity_; }
    // 0: left / bottom, 1: right / top (by the last layout).
    float HorizontalNormalizedPosition() const;
    float VerticalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float n);
    void SetVerticalNormalizedPosition(float n);
    // Moves the content by screen pixels, within the movement limits.
    void MoveContent(Vector2 screenDelta);

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;
    void LateUpdate() override;

private:
    RectTransform* View() const;
    bool dragging_ = false;
    Vector2 velocity_{0.0f};
};

}  // namespace gn
