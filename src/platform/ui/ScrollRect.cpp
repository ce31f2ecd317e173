/*
 * Dragging, the wheel, the normalized setters and the glide after a drag all become a pixel delta
 * for MoveContent, which applies the axis switches and limits and moves the content's pivot.
 * OnDrag builds up a smoothed velocity, and LateUpdate uses it once no drag is under way. The
 * geometry is that of the last layout, in screen pixels.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/core/Registration.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

namespace gn {

GN_REGISTER(ScrollRect)

const std::vector<std::pair<std::string, MovementType>>& EnumTraits<MovementType>::Values() {
    static const std::vector<std::pair<std::string, MovementType>> v = {{"Unrestricted", MovementType::Unrestricted},
                                                                         {"Elastic", MovementType::Elastic},
                                                                         {"Clamped", MovementType::Clamped}};
    return v;
}

void ScrollRect::Fields(FieldList& f) {
    f.Add("content", &ScrollRect::content)
        .Add("viewport", &ScrollRect::viewport)
        .Add("horizontal", &ScrollRect::horizontal)
        .Add("vertical", &ScrollRect::vertical)
        .Add("movementType", &ScrollRect::movementType)
        .Add("inertia", &ScrollRect::inertia)
        .Add("decelerationRate", &ScrollRect::decelerationRate)
        .Add("scrollSensitivity", &ScrollRect::scrollSensitivity);
}

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

void ScrollRect::MoveContent(Vector2 d) {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    // Before its first layout the content has an empty rectangle, which would give meaningless
    // limits.
    if (!c || !v || !c->LaidOut()) return;
    if (!horizontal) d.x = 0.0f;
    if (!vertical) d.y = 0.0f;
    Rect cr = c->ScreenRect(), vr = v->ScreenRect();
    Rect moved = cr;
    moved.x += d.x;
    moved.y += d.y;
    if (movementType != MovementType::Unrestricted) {
        // Content no wider than the view is pinned to its left edge. Wider content must cover the
        // view: a view at x 0, 100 wide, lets content 300 wide move between x -200 and 0.
        if (horizontal) {
            if (moved.width <= vr.width) moved.x = vr.x;
            else moved.x = std::clamp(moved.x, vr.x + vr.width - moved.width, vr.x);
        }
        if (vertical) {
            // Short content sits at the top; long content may not leave a gap at either end.
            if (moved.height <= vr.height) moved.y = vr.y + vr.height - moved.height;
            else moved.y = std::clamp(moved.y, vr.y + vr.height - moved.height, vr.y);
        }
    }
    Vector2 applied(moved.x - cr.x, moved.y - cr.y);
    if (applied.x != d.x) velocity_.x = 0.0f;
    if (applied.y != d.y) velocity_.y = 0.0f;
    if (applied.x != 0.0f || applied.y != 0.0f) c->SetScreenPosition(c->ScreenPosition() + applied);
}

float ScrollRect::HorizontalNormalizedPosition() const {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return 0.0f;
    Rect cr = c->ScreenRect(), vr = v->ScreenRect();
    if (cr.width <= vr.width) return 0.0f;
    // The part hidden on the left divided by all that is hidden: content 300 wide at x -50 in a
    // view 100 wide at x 0 gives 50 / 200 = 0.25.
    return Mathf::Clamp01((vr.x - cr.x) / (cr.width - vr.width));
}

float ScrollRect::VerticalNormalizedPosition() const {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return 1.0f;
    Rect cr = c->ScreenRect(), vr = v->ScreenRect();
    // Content that fits leaves no hidden height to divide by. It counts as being at the top, where
    // MoveContent puts it when movement is limited.
    if (cr.height <= vr.height) return 1.0f;
    return Mathf::Clamp01((vr.y - cr.y) / (cr.height - vr.height));
}

void ScrollRect::SetHorizontalNormalizedPosition(float n) {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return;
    Rect cr = c->ScreenRect(), vr = v->ScreenRect();
    // Inverse of HorizontalNormalizedPosition: 0.25 with 200 pixels hidden puts the content's left
    // edge 50 pixels left of the view's. The max keeps content that fits from being shifted.
    float target = vr.x - Mathf::Clamp01(n) * std::max(0.0f, cr.width - vr.width);
    MoveContent(Vector2(target - cr.x, 0.0f));
}

void ScrollRect::SetVerticalNormalizedPosition(float n) {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return;
    Rect cr = c->ScreenRect(), vr = v->ScreenRect();
    float target = vr.y - Mathf::Clamp01(n) * std::max(0.0f, cr.height - vr.height);
    MoveContent(Vector2(0.0f, target - cr.y));
}

// Clears leftover speed so that an earlier glide is not blended into the next drag.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = Vector2(0.0f); }

void ScrollRect::OnBeginDrag(PointerEventData&) { dragging_ = true; }

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_) return;
    MoveContent(data.delta);
    float dt = Time::unscaledDeltaTime;
    if (dt > 0.0f) {
        Vector2 now = data.delta / dt;
        // Blends towards the newest speed so one uneven frame does not set the glide: a frame of
        // 0.02 s counts for 0.2. The min keeps the weight at 1 for frames longer than 0.1 s.
        velocity_ = Vec2::Lerp(velocity_, now, std::min(1.0f, dt * 10.0f));
    }
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& data) {
    Vector2 d = data.scrollDelta * scrollSensitivity;
    // The wheel scrolls the list's one axis when it has only one.
    if (vertical && !horizontal) d = Vector2(0.0f, d.y != 0.0f ? d.y : d.x);
    if (horizontal && !vertical) d = Vector2(d.x != 0.0f ? d.x : d.y, 0.0f);
    // Wheel up shows what is above: the content moves down.
    MoveContent(Vector2(d.x, -d.y));
}

void ScrollRect::LateUpdate() {
    if (dragging_ || !inertia) return;
    float dt = Time::unscaledDeltaTime;
    // The decay below only approaches zero, so a glide slower than one pixel per second on both
    // axes is ended here.
    if (dt <= 0.0f || (std::abs(velocity_.x) < 1.0f && std::abs(velocity_.y) < 1.0f)) {
        velocity_ = Vector2(0.0f);
        return;
    }
    MoveContent(velocity_ * dt);
    // Raising the rate to dt makes the decay independent of frame rate: two frames of 0.5 s
    // multiply to 0.135, the same as one frame of 1 s.
    velocity_ *= std::pow(decelerationRate, dt);
}

}  // namespace gn
