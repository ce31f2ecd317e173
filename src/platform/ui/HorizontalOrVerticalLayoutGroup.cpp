/*
 * Places children one after another along a main axis, 0 for x or 1 for y, which the subclass
 * names through MainAxis. One body of code serves rows and columns by indexing vectors with main
 * and cross. ChildSize picks each child's base size for both measuring and arranging, and Arrange
 * then hands out any space left over.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include "platform/core/Registration.h"

namespace gn {

GN_REGISTER(HorizontalOrVerticalLayoutGroup)

void HorizontalOrVerticalLayoutGroup::Fields(FieldList& f) {
    f.Add("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Add("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Add("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .Add("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Add("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
}

float HorizontalOrVerticalLayoutGroup::ChildSize(const Child& c, int axis) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    return control ? c.preferred[axis] : c.current[axis];
}

Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize(const std::vector<Child>& children, float) const {
    int main = MainAxis();
    int cross = 1 - main;
    float along = 0.0f, across = 0.0f;
    for (const Child& c : children) {
        along += ChildSize(c, main);
        across = std::max(across, ChildSize(c, cross));
    }
    // The check matters because size() - 1 is unsigned and would wrap to a huge number for an
    // empty list.
    if (!children.empty()) along += spacing * static_cast<float>(children.size() - 1);
    Vector2 out;
    out[main] = along + (main == 0 ? padding.Horizontal() : padding.Vertical());
    out[cross] = across + (cross == 0 ? padding.Horizontal() : padding.Vertical());
    return out;
}

void HorizontalOrVerticalLayoutGroup::Arrange(const Vector2& size, std::vector<Child>& children) const {
    if (children.empty()) return;
    int main = MainAxis();
    int cross = 1 - main;
    Vector2 inner(size.x - padding.Horizontal(), size.y - padding.Vertical());
    Vector2 origin(static_cast<float>(padding.left), static_cast<float>(padding.top));
    Vector2 align(AlignX(), AlignY());
    bool controlMain = main == 0 ? childControlWidth : childControlHeight;
    bool expandMain = main == 0 ? childForceExpandWidth : childForceExpandHeight;
    bool controlCross = cross == 0 ? childControlWidth : childControlHeight;
    bool expandCross = cross == 0 ? childForceExpandWidth : childForceExpandHeight;

    // Starts with the gaps, so that free below is what remains after both gaps and children.
    float total = spacing * static_cast<float>(children.size() - 1);
    for (Child& c : children) {
        c.size[main] = ChildSize(c, main);
        total += c.size[main];
    }
    float free = inner[main] - total;
    float start = 0.0f;
    // Expansion needs control of the same axis as well. Three children of 50 with spacing 10 in an
    // inner width of 200 total 170, so each grows by 10. Without expansion the 30 left over shifts
    // the whole run by the alignment. When free is negative neither branch runs, and the children
    // overflow past the far edge.
    if (free > 0.0f && controlMain && expandMain) {
        float share = free / static_cast<float>(children.size());
        for (Child& c : children) c.size[main] += share;
    } else if (free > 0.0f) {
        start = free * align[main];
    }
    float at = start;
    for (Child& c : children) {
        c.position[main] = origin[main] + at;
        at += c.size[main] + spacing;
        // On the cross axis each child is sized and aligned on its own. A child larger than the
        // inner size makes the difference below negative, so centre alignment lets it overhang
        // both sides equally.
        float s = controlCross && expandCross ? inner[cross] : ChildSize(c, cross);
        c.size[cross] = s;
        c.position[cross] = origin[cross] + (inner[cross] - s) * align[cross];
    }
}

}  // namespace gn
