// One fixed step's work around Bullet's: poses in, poses and velocities out, and the
// collision and trigger messages of the pairs that began, stayed or ended touching.
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsInternal.h"

namespace gn::physics_detail {

void WorldImpl::SyncPoses() {
    Flush();
    bool refilter = false;
    if (matrixVersion != Physics::LayerCollisionVersion()) {
        matrixVersion = Physics::LayerCollisionVersion();
        refilter = true;
    }
    if (gravity != Physics::gravity) {
        gravity = Physics::gravity;
        world.setGravity(ToBt(gravity));
        for (auto& b : bodies)
            if (b->inWorld) ConfigureBody(*b);
    }
    std::vector<BodyProxy*> rebuild;
    // Objects whose layer changed: Bullet must look at their pairs again.
    std::vector<btCollisionObject*> moved;
    for (auto& bp : bodies) {
        BodyProxy& b = *bp;
        Transform* t = b.rb->GetTransform();
        int layer = b.rb->GetGameObject()->Layer();
        if (layer != b.layer) {
            b.layer = layer;
            moved.push_back(b.body.get());
        }
        if (b.hasMovePosition || b.hasMoveRotation) {
            btTransform pivot = b.Pivot();
            if (b.hasMovePosition) pivot.setOrigin(ToBt(b.movePosition));
            if (b.hasMoveRotation) pivot.setRotation(ToBt(b.moveRotation));
            btTransform pose = b.PivotToBody(pivot);
            b.body->setWorldTransform(pose);
            if (b.IsDynamic()) b.body->setInterpolationWorldTransform(pose);
            b.body->activate(true);
            b.seenPose = t->PoseVersion();
            continue;
        }
        if (t->PoseVersion() == b.seenPose) continue;
        b.seenPose = t->PoseVersion();
        btTransform pose = b.PivotToBody(ToBt(t->Position(), t->Rotation()));
        b.body->setWorldTransform(pose);
        // A dynamic body moved by its transform is teleported; a kinematic one travels
        // there during the step, so it pushes what it meets.
        if (b.IsDynamic()) b.body->setInterpolationWorldTransform(pose);
        b.body->activate(true);
    }
    for (auto& cp : colliders) {
        ColliderProxy& c = *cp;
        Collider* col = c.collider;
        int layer = col->GetGameObject()->Layer();
        if (layer != c.layer) {
            c.layer = layer;
            if (c.objectInWorld) moved.push_back(c.object.get());
        }
        Transform* t = col->GetTransform();
        if (t->PoseVersion() == c.seenPose) continue;
        c.seenPose = t->PoseVersion();
        // Moved under another body, or out of one (re-parenting marks the pose changed).
        if (FindBodyFor(col) != c.body) {
            ForgetPairsOf(c);
            DetachCollider(c);
            PlaceCollider(c);
            continue;
        }
        Vector3 scale = t->LossyScale();
        if (scale != c.seenScale) {
            // New dimensions: rebuild the shape where it lives.
            if (c.OwnsObject() || !c.body) {
                RemoveOwnObject(c);
                BuildColliderShape(c);
                AddOwnObject(c);
            } else {
                BuildColliderShape(c);
                if (std::find(rebuild.begin(), rebuild.end(), c.body) == rebuild.end()) rebuild.push_back(c.body);
            }
            continue;
        }
        if (c.objectInWorld) {
            bool wakes = c.IsStatic() && !c.isTrigger;
            if (wakes) WakeTouching(c.object.get());  // what rested on it where it was
            btTransform pose = ColliderWorldPose(col);
            c.object->setWorldTransform(pose);
            world.updateSingleAabb(c.object.get());
            if (wakes) WakeTouching(c.object.get());
        } else if (c.body && t != c.body->rb->GetTransform()) {
            // A solid part on a child object: follow it if it moved within the body.
            btTransform local = c.body->body->getWorldTransform().inverse() * ColliderWorldPose(col);
            if (!(local.getOrigin() - c.localPose.getOrigin()).fuzzyZero() ||
                local.getRotation().angleShortestPath(c.localPose.getRotation()) > 1e-4f) {
                if (std::find(rebuild.begin(), rebuild.end(), c.body) == rebuild.end()) rebuild.push_back(c.body);
            }
        }
    }
    for (BodyProxy* b : rebuild) RebuildBody(*b);
    if (refilter) {
        ReAddAll();
        return;
    }
    for (btCollisionObject* o : moved) {
        auto* sim = static_cast<SimObject*>(o->getUserPointer());
        if (sim->kind == SimObject::BodyObject) {
            auto* b = static_cast<BodyProxy*>(sim);
            if (!b->inWorld) continue;
            world.removeRigidBody(b->body.get());
            world.addRigidBody(b->body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
            ConfigureBody(*b);
        } else {
            world.removeCollisionObject(o);
            world.addCollisionObject(o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        }
    }
}

void WorldImpl::WriteBack() {
    for (auto& bp : bodies) {
        BodyProxy& b = *bp;
        Transform* t = b.rb->GetTransform();
        if (b.hasMovePosition || b.hasMoveRotation) {
            b.hasMovePosition = b.hasMoveRotation = false;
        } else if (!b.IsDynamic() || !b.body->isActive()) {
            continue;
        }
        btTransform pivot = b.Pivot();
        t->SetPositionAndRotation(FromBt(pivot.getOrigin()), FromBt(pivot.getRotation()));
        b.seenPose = t->PoseVersion();
        for (ColliderProxy* c : b.solids)
            if (c->collider->GetTransform() == t) c->seenPose = b.seenPose;
    }
}

// ------------------------------------------------------------------ contacts

namespace {
// A collision pair counts as touching within this distance; triggers need real overlap.
constexpr float kTouchDistance = 0.01f;
constexpr float kTriggerDistance = 0.0f;
}  // namespace

namespace {

struct PointRecord {
    PairKey key;
    ColliderProxy* a;
    ColliderProxy* b;
    bool trigger;
    Vector3 point;   // midway between the surfaces
    Vector3 normal;  // from b towards a
    float distance;
    float impulse;
};

enum class EventKind { TriggerExit, CollisionExit, TriggerEnter, CollisionEnter, TriggerStay };

struct PendingEvent {
    EventKind kind;
    Ref<Collider> a, b;
    size_t firstPoint = 0, pointCount = 0;
    // Taken before any callback runs, so they hold even if one side leaves the world.
    Ref<Rigidbody> bodyA, bodyB;
    Vector3 velocityA{0.0f}, velocityB{0.0f};
};

Vector3 VelocityOf(const ColliderProxy* c) {
    if (c && c->body) {
        const BodyProxy* b = c->body;
        return b->IsDynamic() ? b->preStepVelocity : FromBt(b->body->getLinearVelocity());
    }
    return Vector3(0.0f);
}

// A receiver must still be in the world and not marked for destruction. The collider it
// is told about only has to exist: a bullet that returned itself to its pool in its own
// callback is still reported to the zombie it touched.
bool CanReceive(Collider* c) {
    return c && c->Proxy() && !c->GetGameObject()->IsDestroying() && !c->IsDestroying() &&
           c->GetGameObject()->ActiveInHierarchy();
}

// Calls `call` on every component of the collider's object and of its body's object,
// while the receiver can receive and the other collider exists.
template <class F>
void RaiseOn(Ref<Collider>& self, Ref<Collider>& other, std::vector<Ref<Component>>& scratch, F&& call) {
    Collider* c = self.Get();
    GameObject* targets[2] = {c->GetGameObject(), nullptr};
    if (Rigidbody* rb = c->AttachedRigidbody(); rb && rb->GetGameObject() != targets[0]) targets[1] = rb->GetGameObject();
    for (GameObject* g : targets) {
        if (!g) continue;
        scratch.clear();
        for (auto& comp : g->Components()) scratch.emplace_back(comp.get());
        Ref<GameObject> gref(g);
        for (auto& r : scratch) {
            if (!gref || !CanReceive(self.Get()) || !other) return;
            Component* comp = r.Get();
            if (!comp || comp->IsDestroying() || comp->Type().IsA(Transform::StaticType())) continue;
            call(comp, other.Get());
        }
    }
}

}  // namespace

void WorldImpl::RaiseContacts() {
    ++contactStep;
    static thread_local std::vector<PointRecord> records;
    records.clear();
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int count = m->getNumContacts();
        if (count == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int k = 0; k < count; ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            ColliderProxy* c0 = ResolveCollider(o0, p.m_index0);
            ColliderProxy* c1 = ResolveCollider(o1, p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            bool trigger = c0->isTrigger || c1->isTrigger;
            if (p.getDistance() > (trigger ? kTriggerDistance : kTouchDistance)) continue;
            PointRecord r;
            bool swap = c1->serial < c0->serial;
            r.a = swap ? c1 : c0;
            r.b = swap ? c0 : c1;
            r.key = {r.a->serial, r.b->serial};
            r.trigger = trigger;
            // Bullet's normal on body 1 points towards body 0.
            Vector3 normal = FromBt(p.m_normalWorldOnB);
            r.point = FromBt((p.m_positionWorldOnA + p.m_positionWorldOnB) * 0.5f);
            r.normal = swap ? -normal : normal;
            r.distance = p.getDistance();
            r.impulse = p.getAppliedImpulse();
            records.push_back(r);
            if (trigger) break;  // one point is enough to know a trigger is touched
        }
    }
    std::stable_sort(records.begin(), records.end(),
                     [](const PointRecord& x, const PointRecord& y) { return x.key < y.key; });

    // Diff with the pairs that touched after the previous step.
    std::vector<TouchingPair>& now = scratchPairs;
    now.clear();
    std::vector<PendingEvent> exits, enters, stays;
    size_t prev = 0;
    auto withBodies = [](PendingEvent e) {
        if (Collider* a = e.a.Get()) {
            e.bodyA.Reset(a->AttachedRigidbody());
            e.velocityA = VelocityOf(a->Proxy());
        }
        if (Collider* b = e.b.Get()) {
            e.bodyB.Reset(b->AttachedRigidbody());
            e.velocityB = VelocityOf(b->Proxy());
        }
        return e;
    };
    auto emitExit = [&](const TouchingPair& p) {
        exits.push_back(withBodies({p.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, p.a, p.b}));
    };
    for (size_t i = 0; i < records.size();) {
        size_t j = i;
        while (j < records.size() && records[j].key == records[i].key) ++j;
        const PointRecord& r = records[i];
        // Only pairs that may report: a trigger with a body or character on one side, or
        // solid contact with a dynamic body.
        bool reportable = r.trigger ? (r.a->body || r.a->isCharacter || r.b->body || r.b->isCharacter)
                                    : ((r.a->body && r.a->body->IsDynamic()) || (r.b->body && r.b->body->IsDynamic()));
        if (reportable) {
            while (prev < touching.size() && touching[prev].key < r.key) emitExit(touching[prev++]);
            bool existed = prev < touching.size() && touching[prev].key == r.key;
            if (existed) ++prev;
            TouchingPair tp{r.key, r.trigger, Ref<Collider>(r.a->collider), Ref<Collider>(r.b->collider)};
            now.push_back(tp);
            r.a->touchStep = r.b->touchStep = contactStep;
            if (!existed)
                enters.push_back(withBodies(
                    {r.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, tp.a, tp.b, i, j - i}));
            else if (r.trigger)
                stays.push_back({EventKind::TriggerStay, tp.a, tp.b});
        }
        i = j;
    }
    while (prev < touching.size()) emitExit(touching[prev++]);
    touching.swap(now);

    if (exits.empty() && enters.empty() && stays.empty()) return;
    // Records may be reused by a nested step; keep what the events need.
    std::vector<PointRecord> points(records.begin(), records.end());
    std::vector<Ref<Component>> scratch;
    auto makeCollision = [&](const PendingEvent& e, bool forA, Collision& out) {
        Collider* self = forA ? e.a.Get() : e.b.Get();
        Collider* other = forA ? e.b.Get() : e.a.Get();
        out.collider = other;
        out.gameObject = other->GetGameObject();
        out.transform = other->GetTransform();
        out.rigidbody = forA ? e.bodyB.Get() : e.bodyA.Get();
        out.relativeVelocity = forA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
        out.impulse = Vector3(0.0f);
        out.contacts.clear();
        for (size_t k = e.firstPoint; k < e.firstPoint + e.pointCount; ++k) {
            const PointRecord& r = points[k];
            ContactPoint cp;
            cp.point = r.point;
            cp.normal = forA ? r.normal : -r.normal;
            cp.separation = r.distance;
            cp.thisCollider = self;
            cp.otherCollider = other;
            out.contacts.push_back(cp);
            out.impulse += cp.normal * r.impulse;
        }
    };
    auto dispatch = [&](std::vector<PendingEvent>& list) {
        for (PendingEvent& e : list) {
            for (int side = 0; side < 2; ++side) {
                Ref<Collider>& self = side == 0 ? e.a : e.b;
                Ref<Collider>& other = side == 0 ? e.b : e.a;
                if (!CanReceive(self.Get()) || !other) continue;
                switch (e.kind) {
                    case EventKind::TriggerEnter:
                        RaiseOn(self, other, scratch, [](Component* c, Collider* o) { c->OnTriggerEnter(o); });
                        break;
                    case EventKind::TriggerStay:
                        RaiseOn(self, other, scratch, [](Component* c, Collider* o) { c->OnTriggerStay(o); });
                        break;
                    case EventKind::TriggerExit:
                        RaiseOn(self, other, scratch, [](Component* c, Collider* o) { c->OnTriggerExit(o); });
                        break;
                    case EventKind::CollisionEnter:
                    case EventKind::CollisionExit: {
                        Collision col;
                        makeCollision(e, side == 0, col);
                        bool enter = e.kind == EventKind::CollisionEnter;
                        RaiseOn(self, other, scratch, [&](Component* c, Collider*) {
                            if (enter) c->OnCollisionEnter(col);
                            else c->OnCollisionExit(col);
                        });
                        break;
                    }
                }
            }
        }
    };
    dispatch(exits);
    dispatch(enters);
    dispatch(stays);
}

}  // namespace gn::physics_detail
