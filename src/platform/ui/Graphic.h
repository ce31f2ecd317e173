// Base of everything the UI draws (Image, Text): a colour, whether it catches pointers,
// and a tint that selectables set for their pressed/highlighted/disabled looks.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/FieldTraits.h"

namespace gn {

struct UiDrawContext;
class RectTransform;

class Graphic : public Behaviour {
    GN_COMPONENT(Graphic, Behaviour)
public:
    static void Fields(FieldList& f);

    Color color = Color::White();
    bool raycastTarget = true;

    const Color& Tint() const { return tint_; }
    void SetTint(const Color& tint) { tint_ = tint; }
    RectTransform* GetRectTransform() const;

    // Adds this graphic's vertices for its rectangle on the screen (pixels, bottom left).
    virtual void Populate(UiDrawContext& context, const RectTransform& rect) {}
    // Whether a screen point inside the rectangle hits this graphic.
    virtual bool RaycastContains(const RectTransform& rect, const Vector2& screen) const;
    // Size it would like in local units (layout groups, content size fitters); negative: none.
    virtual Vector2 PreferredSize() const { return Vector2(-1.0f); }

protected:
    Color DrawColor(float groupAlpha) const;

private:
    Color tint_ = Color::White();
};

}  // namespace gn
