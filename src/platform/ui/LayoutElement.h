// Overrides the size a layout group or content size fitter gives an element, or takes it
// out of its group's layout. Negative sizes mean "not set".
#pragma once
#include "platform/core/Behaviour.h"

namespace gn {

class LayoutElement : public Behaviour {
    GN_COMPONENT(LayoutElement, Behaviour)
public:
    static void Fields(FieldList& f);
    bool ignoreLayout = false;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
};

}  // namespace gn
