#include "platform/core/Transform.h"

#include <glm/gtc/matrix_inverse.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"
#include "platform/core/Scene.h"

namespace gn {

GN_REGISTER(Transform)

// Pose is read from the object's "transform" block, not as component fields.
void Transform::Fields(FieldList&) {}

void Transform::MarkDirty() {
    worldDirty_ = true;
    inverseDirty_ = true;
    hasChanged = true;
    ++poseVersion_;
    for (Transform* c : children_) c->MarkDirty();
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
Vector3 Transform::localEulerAngles() const { return Quat::EulerAngles(localRotation_); }

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        Matrix4x4 local = TRS(localPosition_, localRotation_, localScale_);
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        worldDirty_ = false;
    }
    return world_;
}
// Kept until the pose changes: children placed in world space (pooled bullets under
// their pool) read their parent's inverse over and over. The matrices are affine, so
// the cheaper inverse is exact for them.
const Matrix4x4& Transform::worldToLocalMatrix() const {
    if (inverseDirty_) {
        inverse_ = glm::affineInverse(localToWorldMatrix());
        inverseDirty_ = false;
    }
    return inverse_;
}

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }
Quaternion Transform::rotation() const {
    return parent_ ? Quat::Normalize(parent_->rotation() * localRotation_) : localRotation_;
}
Vector3 Transform::eulerAngles() const { return Quat::EulerAngles(rotation()); }
Vector3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const Vector3& v) {
    localPosition_ = parent_ ? Vector3(parent_->worldToLocalMatrix() * Vector4(v, 1.0f)) : v;
    MarkDirty();
}
void Transform::SetRotation(const Quaternion& q) {
    localRotation_ = parent_ ? Quat::Normalize(glm::inverse(parent_->rotation()) * q) : Quat::Normalize(q);
    MarkDirty();
}
void Transform::SetEulerAngles(const Vector3& d) { SetRotation(Quat::Euler(d)); }
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::forward() const { return rotation() * Vec3::forward; }
Vector3 Transform::right() const { return rotation() * Vec3::right; }
Vector3 Transform::up() const { return rotation() * Vec3::up; }
void Transform::SetForward(const Vector3& d) { SetRotation(Quat::LookRotation(d, Vec3::up)); }

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1.0f)); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
Vector3 Transform::TransformVector(const Vector3& v) const { return Vector3(localToWorldMatrix() * Vector4(v, 0.0f)); }

void Transform::Translate(const Vector3& delta, Space space) {
    if (space == Space::World)
        SetPosition(position() + delta);
    else
        SetPosition(position() + TransformDirection(delta));
}
void Transform::Rotate(const Vector3& euler, Space space) {
    Quaternion q = Quat::Euler(euler);
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}
void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    Quaternion q = Quat::AngleAxis(degrees, axis);
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}
void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = Quat::AngleAxis(degrees, axis);
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}
void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 d = target - position();
    if (Vec3::SqrMagnitude(d) < 1e-12f) return;
    SetRotation(Quat::LookRotation(d, worldUp));
}
void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

void Transform::DetachFromParentList() {
    auto& list = parent_ ? parent_->children_ : gameObject()->scene()->roots_;
    std::erase(list, this);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && (newParent == this || newParent->IsChildOf(this))) return;  // would make a cycle
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    DetachFromParentList();
    bool wasActive = gameObject()->activeInHierarchy();
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(this);
        Scene* target = newParent->gameObject()->scene();
        if (target != gameObject()->scene()) {
            std::vector<GameObject*> subtree;
            gameObject()->CollectSubtree(subtree);
            for (GameObject* g : subtree) g->scene_ = target;
        }
    } else {
        gameObject()->scene()->roots_.push_back(this);
    }
    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = Vector3(parent_->worldToLocalMatrix() * Vector4(wp, 1.0f));
            localRotation_ = Quat::Normalize(glm::inverse(parent_->rotation()) * wr);
            Vector3 ps = parent_->lossyScale();
            localScale_ = Vector3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0);
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    MarkDirty();
    bool nowActive = gameObject()->activeSelf() && (parent_ ? parent_->gameObject()->activeInHierarchy()
                                                            : gameObject()->scene()->isRunning());
    if (nowActive != wasActive) gameObject()->RefreshActive();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* t = this;
    size_t start = 0;
    while (t && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty() && part != ".") {
            const Transform* found = nullptr;
            for (Transform* c : t->children_)
                if (c->gameObject()->name() == part) {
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

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : gameObject()->scene()->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : gameObject()->scene()->roots_;
    std::erase(list, this);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::DetachChildren() {
    auto copy = children_;
    for (Transform* c : copy) c->SetParent(nullptr, true);
}

std::string Transform::GetPath() const {
    std::string path = gameObject()->name();
    for (const Transform* t = parent_; t; t = t->parent_) path = t->gameObject()->name() + "/" + path;
    return path;
}

}  // namespace gn
