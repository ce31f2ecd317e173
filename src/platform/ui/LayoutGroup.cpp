/*
 * Converts arranged child rectangles, measured down from the group's top left, into RectTransform
 * values.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/Registration.h"
#include "platform/ui/RectTransform.h"

namespace gn {

GN_REGISTER(LayoutGroup)

void RectOffset::Fields(FieldList& f) {
    f.Add("left", &RectOffset::left).Add("right", &RectOffset::right).Add("top", &RectOffset::top).Add("bottom", &RectOffset::bottom);
}

void LayoutGroup::Fields(FieldList& f) {
    f.Add("padding", &LayoutGroup::padding).Add("childAlignment", &LayoutGroup::childAlignment);
}

void LayoutGroup::Apply(const std::vector<Child>& children) {
    for (const Child& c : children) {
        RectTransform* rt = c.rect;
        rt->anchorMin = rt->anchorMax = Vector2(0.0f, 1.0f);
        rt->sizeDelta = c.size;
        // The pivot point is what gets positioned, and y flips to point up: position (10, 20),
        // size 100 x 40 and a central pivot give (60, -40).
        rt->anchoredPosition = Vector2(c.position.x + rt->pivot.x * c.size.x, -(c.position.y + (1.0f - rt->pivot.y) * c.size.y));
    }
}

}  // namespace gn
