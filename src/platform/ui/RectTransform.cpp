/*
 * Holds a UI element's authored layout values beside the screen geometry worked out from them.
 * SetLayout stores the result of a layout pass, and the corner, hit-test and conversion methods
 * read that stored result, so changed anchors or offsets show there only after the next pass.
 * SetScreenPosition and SetSizeWithCurrentAnchors also update the stored copy themselves.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/core/Registration.h"

namespace gn {

GN_REGISTER(RectTransform)

void RectTransform::Fields(FieldList& f) {
    f.Add("anchorMin", &RectTransform::anchorMin)
        .Add("anchorMax", &RectTransform::anchorMax)
        .Add("pivot", &RectTransform::pivot)
        .Add("anchoredPosition", &RectTransform::anchoredPosition)
        .Add("sizeDelta", &RectTransform::sizeDelta)
        .Add("localScale", &RectTransform::localScale)
        .Add("offsetMin", &RectTransform::authoredOffsetMin_, FieldNotCloned)
        .Add("offsetMax", &RectTransform::authoredOffsetMax_, FieldNotCloned);
}

void RectTransform::OnValidate() {
    // Offsets are edges; applying min then max keeps both (each moves one edge).
    if (!std::isnan(authoredOffsetMin_.x)) SetOffsetMin(authoredOffsetMin_);
    if (!std::isnan(authoredOffsetMax_.x)) SetOffsetMax(authoredOffsetMax_);
    // NaN marks an offset as not authored. Resetting both here keeps a later validation from
    // overwriting a position or size changed since.
    authoredOffsetMin_ = authoredOffsetMax_ = Vector2(NAN, NAN);
}

// Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5, position 0
// and size 100 the left edge is at -50; asking for -70 gives offset -20, size 120 and position
// -10, and the right edge stays at 50.
void RectTransform::SetOffsetMin(const Vector2& value) {
    Vector2 offset = value - (anchoredPosition - sizeDelta * pivot);
    sizeDelta -= offset;
    anchoredPosition += offset * (Vector2(1.0f) - pivot);
}

void RectTransform::SetOffsetMax(const Vector2& value) {
    Vector2 offset = value - (anchoredPosition + sizeDelta * (Vector2(1.0f) - pivot));
    sizeDelta += offset;
    anchoredPosition += offset * pivot;
}

void RectTransform::StretchToParent() {
    anchorMin = Vector2(0.0f);
    anchorMax = Vector2(1.0f);
    anchoredPosition = Vector2(0.0f);
    sizeDelta = Vector2(0.0f);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    // The parent size is known from the last layout: rect = anchors span + sizeDelta.
    float current = axis == 0 ? rect_.width : rect_.height;
    // The anchors' span does not change, so the difference goes straight into sizeDelta: a width
    // of 300 with sizeDelta -20, set to 200, gives -120.
    sizeDelta[axis] += size - current;
    if (axis == 0)
        rect_.width = size;
    else
        rect_.height = size;
}

void RectTransform::SetLayout(const Rect& rect, const Vector2& worldPivot, const Vector2& worldScale,
                              const Vector2& parentScale) {
    rect_ = rect;
    worldPivot_ = worldPivot;
    worldScale_ = worldScale;
    parentScale_ = parentScale;
    laidOut_ = true;
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    Rect s = ScreenRect();
    corners[0] = Vector3(s.x, s.y, 0.0f);
    corners[1] = Vector3(s.x, s.y + s.height, 0.0f);
    corners[2] = Vector3(s.x + s.width, s.y + s.height, 0.0f);
    corners[3] = Vector3(s.x + s.width, s.y, 0.0f);
}

Rect RectTransform::ScreenRect() const {
    return Rect{worldPivot_.x + rect_.x * worldScale_.x, worldPivot_.y + rect_.y * worldScale_.y,
                rect_.width * worldScale_.x, rect_.height * worldScale_.y};
}

bool RectTransform::ContainsScreenPoint(const Vector2& p) const {
    Rect s = ScreenRect();
    // A negative scale makes the width or height negative, so the edges are sorted first. The
    // upper edges are exclusive, so a point on a shared border belongs to one neighbour only.
    float x0 = std::min(s.x, s.x + s.width), x1 = std::max(s.x, s.x + s.width);
    float y0 = std::min(s.y, s.y + s.height), y1 = std::max(s.y, s.y + s.height);
    return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1;
}

Vector2 RectTransform::ScreenToLocalPoint(const Vector2& screen) const {
    Vector2 scale(worldScale_.x != 0.0f ? worldScale_.x : 1.0f, worldScale_.y != 0.0f ? worldScale_.y : 1.0f);
    return (screen - worldPivot_) / scale;
}

void RectTransform::SetScreenPosition(const Vector2& screen) {
    if (parentScale_.x == 0.0f || parentScale_.y == 0.0f) return;
    // anchoredPosition is in the parent's units: at a parent scale of 2, a move of 10 pixels adds
    // 5.
    Vector2 move = (screen - worldPivot_) / parentScale_;
    anchoredPosition += move;
    // Storing the new pivot lets further moves before the next layout add up from here, as
    // ScrollRect::MoveContent needs.
    worldPivot_ = screen;
}

}  // namespace gn
