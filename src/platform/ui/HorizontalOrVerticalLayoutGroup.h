// The shared base of HorizontalLayoutGroup (a row) and VerticalLayoutGroup (a column):
// children in sibling order, with spacing. With childControlWidth/Height the group sets
// the children's sizes from their preferred sizes (else it keeps their own), and with
// childForceExpand controlled children share the free space.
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

}  // namespace gn
