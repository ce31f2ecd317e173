// Base of the layout groups: places the active children of its element (those not
// ignoring layout) inside its rectangle less the padding. A placed child is anchored to
// the group's top left and sized by the group; its own position and size are overwritten
// on every layout.
#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/ui/Text.h"

namespace gn {

class RectTransform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    static void Fields(FieldList& f);
    float Horizontal() const { return static_cast<float>(left + right); }
    float Vertical() const { return static_cast<float>(top + bottom); }
};

class LayoutGroup : public Behaviour {
    GN_COMPONENT(LayoutGroup, Behaviour)
public:
    static void Fields(FieldList& f);
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    struct Child {
        RectTransform* rect;
        Vector2 preferred;  // what the child would like (layout element, group, text, sprite or own size)
        Vector2 current;    // its own size (sizeDelta)
        Vector2 position{0.0f};  // out: top-left corner from the group's top left, y down
        Vector2 size{0.0f};      // out
    };
    // The size the group needs for these children, given the width it has.
    virtual Vector2 PreferredSize(const std::vector<Child>& children, float availableWidth) const = 0;
    // Fills each child's position and size for a rectangle of this size.
    virtual void Arrange(const Vector2& size, std::vector<Child>& children) const = 0;
    // Writes the arranged positions and sizes into the children's RectTransforms.
    static void Apply(const std::vector<Child>& children);

protected:
    // 0, 0.5 or 1 of the free space, by childAlignment.
    float AlignX() const { return 0.5f * static_cast<float>(static_cast<int>(childAlignment) % 3); }
    float AlignY() const { return 0.5f * static_cast<float>(static_cast<int>(childAlignment) / 3); }
};

}  // namespace gn
