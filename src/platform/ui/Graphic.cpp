/*
 * Multiplies a graphic's own colour by its tint and the group's alpha for subclasses to draw with,
 * and supplies a default hit test that accepts whatever the rectangle contains.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"
#include "platform/ui/RectTransform.h"

namespace gn {

GN_REGISTER(Graphic)

void Graphic::Fields(FieldList& f) {
    f.Add("color", &Graphic::color).Add("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }

bool Graphic::RaycastContains(const RectTransform& rect, const Vector2& screen) const {
    return rect.ContainsScreenPoint(screen);
}

// A white tint and a group alpha of 1 leave color unchanged.
Color Graphic::DrawColor(float groupAlpha) const {
    return Color(color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * groupAlpha);
}

}  // namespace gn
