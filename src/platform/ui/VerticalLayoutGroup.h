// Children in a column, in sibling order (see HorizontalOrVerticalLayoutGroup.h).
#pragma once
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace gn {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    GN_COMPONENT(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)
protected:
    int MainAxis() const override { return 1; }
};

}  // namespace gn
