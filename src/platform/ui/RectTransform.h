// The 2D layout of a UI element: anchors in the parent's rectangle, pivot, position and
// size, and a local scale. Every object already has a Transform; the RectTransform is a
// separate component beside it holding only the UI layout (the Transform of a UI object
// is not moved by it). The rectangle is recomputed from the parent's rectangle each time
// the UI is laid out (before pointer events and before drawing).
// Screen coordinates are pixels from the bottom left, as Input gives them.
#pragma once
#include "platform/core/Component.h"
#include "platform/render/Camera.h"

namespace gn {

class RectTransform final : public Component {
    GN_COMPONENT(RectTransform, Component)
public:
    static void Fields(FieldList& f);

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector3 localScale{1.0f, 1.0f, 1.0f};

    // Edges relative to the anchors: lower-left and upper-right corner offsets.
    Vector2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vector2 OffsetMax() const { return anchoredPosition + sizeDelta * (Vector2(1.0f) - pivot); }
    void SetOffsetMin(const Vector2& value);
    void SetOffsetMax(const Vector2& value);
    // Stretches over the whole parent (anchors 0..1, no offsets).
    void StretchToParent();
    void SetSizeWithCurrentAnchors(int axis, float size);

    // From the last layout: the rectangle in local units around the pivot...
    const Rect& GetRect() const { return rect_; }
    // ...its four corners on the screen (bottom left, top left, top right, bottom right)...
    void GetWorldCorners(Vector3 corners[4]) const;
    // ...and the screen rectangle in pixels.
    Rect ScreenRect() const;
    bool ContainsScreenPoint(const Vector2& screen) const;
    // Between screen pixels and local units around the pivot (on-screen sticks read where
    // a finger is inside their rectangle), by the last layout.
    Vector2 ScreenToLocalPoint(const Vector2& screen) const;
    Vector2 LocalToScreenPoint(const Vector2& local) const { return worldPivot_ + local * worldScale_; }
    // Pixels per local unit on the screen (canvas scale times the scales above).
    const Vector2& WorldScale() const { return worldScale_; }
    const Vector2& ParentWorldScale() const { return parentScale_; }
    // The pivot on the screen; SetScreenPosition moves the pivot there.
    const Vector2& ScreenPosition() const { return worldPivot_; }
    void SetScreenPosition(const Vector2& screen);
    bool LaidOut() const { return laidOut_; }

    void OnValidate() override;

    // Layout internals (UiSystem).
    void SetLayout(const Rect& rect, const Vector2& worldPivot, const Vector2& worldScale, const Vector2& parentScale);

private:
    Rect rect_{0, 0, 0, 0};
    Vector2 worldPivot_{0.0f};
    Vector2 worldScale_{1.0f};
    Vector2 parentScale_{1.0f};
    bool laidOut_ = false;
    // Authoring shorthand: applied once after load, then forgotten.
    Vector2 authoredOffsetMin_{NAN, NAN};
    Vector2 authoredOffsetMax_{NAN, NAN};
};

}  // namespace gn
