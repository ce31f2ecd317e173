// Children in a row (HorizontalLayoutGroup) or a column (VerticalLayoutGroup), in
// sibling order, with spacing. With childControlWidth/Height the group sets the children's
// sizes from their preferred sizes (else it keeps their own), and with childForceExpand
// controlled children share the free space.
#pragma once
#include "platform/ui/LayoutGroup.h"

namespace gn {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    GN_COMPONENT(HorizontalOrVerticalLayoutGroup, LayoutGroup)
public:
    static void Fields(FieldList& f);
    float spacing = 0.0f;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    Vector2 PreferredSize(const std::vector<Child>& children, float availableWidth) const override;
    void Arrange(const Vector2& size, std::vector<Child>& children) const override;

protected:
    virtual int MainAxis() const = 0;  // 0: horizontal, 1: vertical

private:
    float ChildSize(const Child& c, int axis) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    GN_COMPONENT(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)
protected:
    int MainAxis() const override { return 0; }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    GN_COMPONENT(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)
protected:
    int MainAxis() const override { return 1; }
};

}  // namespace gn
