/*
 * Stores each transform's local pose and derives the world matrices from it on demand. Setters
 * write local values, converting world input through the parent, then call MarkDirty, which
 * invalidates the whole subtree; the const getters rebuild the cached matrices from the parent
 * down. Watched transforms that move are gathered in one shared list until TakeMoved empties it. A
 * transform sits in exactly one sibling list, its parent's children or its scene's roots, and
 * reparenting keeps that list and parent_ in step.
 */
#include "platform/core/Transform.h"

#include <glm/gtc/matrix_inverse.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"
#include "platform/core/Scene.h"

namespace gn {

GN_REGISTER(Transform)

// Pose is read from the object's "transform" block, not as component fields.
void Transform::Fields(FieldList&) {}

// Walks the whole subtree even below a transform that is already dirty, because hasChanged and the
// pose version must register every change, not just the first since a matrix was read.
void Transform::MarkDirty() {
    worldDirty_ = true;
    inverseDirty_ = true;
    hasChanged = true;
    ++poseVersion_;
    // Out of line: moves are many and mostly of transforms already listed or unwatched,
    // and a small body keeps the walk down the children as cheap as it was.
    if (noteOnMove_) [[unlikely]]
        [](Transform* t) __attribute__((noinline)) {
            // Cleared before listing, so further moves add no second entry until TakeMoved sets it
            // again.
            t->noteOnMove_ = false;
            auto& moved = MovedList();
            t->movedSlot_ = static_cast<uint32_t>(moved.size());
            moved.push_back(t);
        }(this);
    for (Transform* c : children_) c->MarkDirty();
}

// One list for the process, like the renderers that watch it.
std::vector<Transform*>& Transform::MovedList() {
    static std::vector<Transform*> moved;
    return moved;
}

void Transform::TakeMoved(std::vector<Transform*>& out) {
    out.clear();
    // The swap hands the list over without copying and leaves the caller's emptied vector, with
    // its capacity, to collect the next moves.
    std::swap(out, MovedList());
    for (Transform* t : out) {
        t->movedSlot_ = kNotMoved;
        // The last watcher may have left while the transform was listed, so only those still
        // watched are noted again.
        t->noteOnMove_ = t->watchers_ > 0;
    }
}

Transform::~Transform() {
    // A destroyed transform leaves the list, so whoever takes it never reads freed memory.
    if (movedSlot_ == kNotMoved) return;
    auto& moved = MovedList();
    if (movedSlot_ < moved.size() && moved[movedSlot_] == this) {
        // The last entry fills the gap and learns its new slot, so removal needs no search but
        // does not keep the order of moves.
        moved[movedSlot_] = moved.back();
        moved[movedSlot_]->movedSlot_ = movedSlot_;
        moved.pop_back();
    }
}

void Transform::SetLocalPosition(const Vector3& v) {
    localPosition_ = v;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = Quat::Normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const Vector3& v) {
    localScale_ = v;
    MarkDirty();
}
void Transform::SetLocalEulerAngles(const Vector3& d) { SetLocalRotation(Quat::Euler(d)); }
void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    localPosition_ = p;
    localRotation_ = Quat::Normalize(q);
    MarkDirty();
}
Vector3 Transform::LocalEulerAngles() const { return Quat::EulerAngles(localRotation_); }

const Matrix4x4& Transform::LocalToWorldMatrix() const {
    if (worldDirty_) {
        Matrix4x4 local = TRS(localPosition_, localRotation_, localScale_);
        // Reading the parent's matrix first brings every dirty ancestor up to date. A clean
        // transform therefore has clean ancestors, and testing its own flag is enough.
        world_ = parent_ ? parent_->LocalToWorldMatrix() * local : local;
        worldDirty_ = false;
    }
    return world_;
}
// Kept until the pose changes: children placed in world space (pooled bullets under
// their pool) read their parent's inverse over and over. The matrices are affine, so
// the cheaper inverse is exact for them.
const Matrix4x4& Transform::WorldToLocalMatrix() const {
    if (inverseDirty_) {
        inverse_ = glm::affineInverse(LocalToWorldMatrix());
        inverseDirty_ = false;
    }
    return inverse_;
}

Vector3 Transform::Position() const { return Vector3(LocalToWorldMatrix()[3]); }
Quaternion Transform::Rotation() const {
    // Composed from the quaternions rather than taken from the world matrix, so scale cannot
    // distort the result.
    return parent_ ? Quat::Normalize(parent_->Rotation() * localRotation_) : localRotation_;
}
Vector3 Transform::EulerAngles() const { return Quat::EulerAngles(Rotation()); }
Vector3 Transform::LossyScale() const {
    // Multiplies the scales axis by axis. A rotated child under an unevenly scaled parent is
    // really sheared, which three factors cannot express.
    return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const Vector3& v) {
    // The w of 1 makes the parent's translation count: under an unrotated, unscaled parent at x =
    // 10, world x = 12 is stored as local x = 2.
    localPosition_ = parent_ ? Vector3(parent_->WorldToLocalMatrix() * Vector4(v, 1.0f)) : v;
    MarkDirty();
}
void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent * local, so the parent's inverse goes on the left to solve for
    // local.
    localRotation_ = parent_ ? Quat::Normalize(glm::inverse(parent_->Rotation()) * q) : Quat::Normalize(q);
    MarkDirty();
}
void Transform::SetEulerAngles(const Vector3& d) { SetRotation(Quat::Euler(d)); }
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::Forward() const { return Rotation() * Vec3::forward; }
Vector3 Transform::Right() const { return Rotation() * Vec3::right; }
Vector3 Transform::Up() const { return Rotation() * Vec3::up; }
void Transform::SetForward(const Vector3& d) { SetRotation(Quat::LookRotation(d, Vec3::up)); }

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(LocalToWorldMatrix() * Vector4(p, 1.0f)); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(WorldToLocalMatrix() * Vector4(p, 1.0f));
}
Vector3 Transform::TransformDirection(const Vector3& d) const { return Rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(Rotation()) * d; }
// The w of 0 drops translation but keeps scale, unlike TransformDirection, which only rotates.
Vector3 Transform::TransformVector(const Vector3& v) const { return Vector3(LocalToWorldMatrix() * Vector4(v, 0.0f)); }

// Self moves along the transform's own axes, yet delta is still in world units because the scale
// is left out.
void Transform::Translate(const Vector3& delta, Space space) {
    if (space == Space::World)
        SetPosition(Position() + delta);
    else
        SetPosition(Position() + TransformDirection(delta));
}
// Multiplying on the right turns about the transform's own axes, on the left about the world's.
void Transform::Rotate(const Vector3& euler, Space space) {
    Quaternion q = Quat::Euler(euler);
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * Rotation());
}
void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    Quaternion q = Quat::AngleAxis(degrees, axis);
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * Rotation());
}
void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = Quat::AngleAxis(degrees, axis);
    // Swings the offset from the pivot: with the pivot at x = 1 and the transform at x = 3, half a
    // turn about Y takes the offset from 2 to -2 and the position to x = -1.
    SetPosition(point + q * (Position() - point));
    SetRotation(q * Rotation());
}
void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 d = target - Position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (Vec3::SqrMagnitude(d) < 1e-12f) return;
    SetRotation(Quat::LookRotation(d, worldUp));
}
void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target) LookAt(target->Position(), worldUp);
}

Transform* Transform::GetRoot() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

// Picks the list through parent_, so it must run before parent_ changes. The caller then has to
// add the transform to its new list.
void Transform::DetachFromParentList() {
    auto& list = parent_ ? parent_->children_ : GetGameObject()->GetScene()->roots_;
    std::erase(list, this);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && (newParent == this || newParent->IsChildOf(this))) return;  // would make a cycle
    // The world pose is read while the old parent is still linked, since afterwards it could not
    // be recovered.
    Vector3 wp = Position();
    Quaternion wr = Rotation();
    Vector3 ws = LossyScale();
    DetachFromParentList();
    bool wasActive = GetGameObject()->ActiveInHierarchy();
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(this);
        Scene* target = newParent->GetGameObject()->GetScene();
        if (target != GetGameObject()->GetScene()) {
            std::vector<GameObject*> subtree;
            GetGameObject()->CollectSubtree(subtree);
            // Each object holds its own scene pointer, so the whole subtree has to follow the new
            // parent.
            for (GameObject* g : subtree) g->scene_ = target;
        }
    } else {
        GetGameObject()->GetScene()->roots_.push_back(this);
    }
    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = Vector3(parent_->WorldToLocalMatrix() * Vector4(wp, 1.0f));
            localRotation_ = Quat::Normalize(glm::inverse(parent_->Rotation()) * wr);
            Vector3 ps = parent_->LossyScale();
            // World scale 2 under a parent scale of 4 is stored as 0.5. An axis the parent
            // flattens to zero gets 0 instead of a division by zero.
            localScale_ = Vector3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0);
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    MarkDirty();
    // A root takes its active state from whether its scene is running, a child from its parent.
    // The subtree is refreshed only when the result differs from before.
    bool nowActive = GetGameObject()->ActiveSelf() && (parent_ ? parent_->GetGameObject()->ActiveInHierarchy()
                                                            : GetGameObject()->GetScene()->IsRunning());
    if (nowActive != wasActive) GetGameObject()->RefreshActive();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* t = this;
    size_t start = 0;
    // Empty parts and "." stay on the current transform, so "a//b" equals "a/b" and an empty path
    // returns this transform. At each level the first child with the name is taken, with no return
    // to a later namesake.
    while (t && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty() && part != ".") {
            const Transform* found = nullptr;
            for (Transform* c : t->children_)
                if (c->GetGameObject()->Name() == part) {
                    found = c;
                    break;
                }
            t = found;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(t);
}

int Transform::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : GetGameObject()->GetScene()->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : GetGameObject()->GetScene()->roots_;
    std::erase(list, this);
    // Clamped after the removal, so the largest index is the number of other siblings, which puts
    // this one last.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Starts at the transform itself, so it also answers true for itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::DetachChildren() {
    // SetParent removes each child from children_, so the loop walks a copy.
    auto copy = children_;
    for (Transform* c : copy) c->SetParent(nullptr, true);
}

std::string Transform::Path() const {
    std::string path = GetGameObject()->Name();
    for (const Transform* t = parent_; t; t = t->parent_) path = t->GetGameObject()->Name() + "/" + path;
    return path;
}

}  // namespace gn
