// Children in a row, in sibling order (see HorizontalOrVerticalLayoutGroup.h).
#pragma once
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace gn {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    GN_COMPONENT(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)
protected:
    int MainAxis() const override { return 0; }
};

}  // namespace gn
