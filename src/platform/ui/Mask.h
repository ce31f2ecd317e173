// Clips everything below its element to its rectangle, for drawing and for pointers
// (a scroll view's viewport). It clips to the rectangle, not to its graphic's shape.
#pragma once
#include "platform/core/Behaviour.h"

namespace gn {

class Mask : public Behaviour {
    GN_COMPONENT(Mask, Behaviour)
public:
    static void Fields(FieldList& f);
    bool showMaskGraphic = true;
};

}  // namespace gn
