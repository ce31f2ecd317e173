// Static boxes that the navigation bake treats as ground and obstacles, for geometry that
// has no collider. Boxes are in the object's local space; with none listed the object is
// one unit box scaled by its transform.
#pragma once
#include <vector>

#include "platform/core/Behaviour.h"

namespace gn {

struct NavMeshBox {
    Vector3 center{0.0f};
    Vector3 size{1.0f};
    static void Fields(FieldList& f);
};

class NavMeshSource : public Behaviour {
    GN_COMPONENT(NavMeshSource, Behaviour)
public:
    static void Fields(FieldList& f);
    std::vector<NavMeshBox> boxes;
};

}  // namespace gn
