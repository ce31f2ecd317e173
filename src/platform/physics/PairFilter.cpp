/*
 * Tells Bullet's broadphase which overlapping pairs deserve contact work. Describe reduces either
 * object to a Side read through its user pointer, and needBroadphaseCollision then runs the
 * refusals first, so the trigger rule applies only after the layer matrix has agreed. An object
 * without a user pointer keeps the defaults of Side.
 */
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsInternal.h"

namespace gn::physics_detail {

namespace {
struct Side {
    int layer = 0;
    bool hasBody = false;  // body or character: may raise trigger events
    bool dynamic = false;
    bool trigger = false;
    bool shapeless = false;
    const BodyProxy* body = nullptr;
};

Side Describe(const btCollisionObject* o) {
    Side s;
    auto* sim = static_cast<SimObject*>(o->getUserPointer());
    if (!sim) return s;
    if (sim->kind == SimObject::BodyObject) {
        auto* b = static_cast<const BodyProxy*>(sim);
        s.layer = b->layer;
        s.hasBody = true;
        s.dynamic = b->IsDynamic();
        s.shapeless = b->shapeless;
        s.body = b;
    } else {
        auto* c = static_cast<const ColliderProxy*>(sim);
        s.layer = c->layer;
        s.hasBody = c->body || c->isCharacter;
        s.trigger = c->isTrigger;
        s.body = c->body;
    }
    return s;
}
}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    Side a = Describe(o0), b = Describe(o1);
    if (a.shapeless || b.shapeless) return false;
    if (!a.hasBody && !b.hasBody) return false;
    if (a.body && a.body == b.body) return false;  // parts of one body
    if (!((Physics::GetLayerCollisionMask(a.layer) >> b.layer) & 1)) return false;
    if (a.trigger || b.trigger) return true;
    // Without a trigger at least one side must be dynamic: a kinematic body against a static wall
    // gives false here, since neither would be pushed.
    return a.dynamic || b.dynamic;
}

}  // namespace gn::physics_detail
