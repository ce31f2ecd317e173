// Position, rotation and scale in a parent/child hierarchy (left-handed, Y up, degrees).
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace gn {

enum class Space { World, Self };

class Transform final : public Component {
    GN_COMPONENT(Transform, Component)
public:
    static void Fields(FieldList& f);

    const Vector3& LocalPosition() const { return localPosition_; }
    const Quaternion& LocalRotation() const { return localRotation_; }
    const Vector3& LocalScale() const { return localScale_; }
    Vector3 LocalEulerAngles() const;
    void SetLocalPosition(const Vector3& v);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& v);
    void SetLocalEulerAngles(const Vector3& degrees);
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 EulerAngles() const;
    Vector3 LossyScale() const;
    void SetPosition(const Vector3& v);
    void SetRotation(const Quaternion& q);
    void SetEulerAngles(const Vector3& degrees);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 Forward() const;
    Vector3 Right() const;
    Vector3 Up() const;
    void SetForward(const Vector3& direction);

    const Matrix4x4& LocalToWorldMatrix() const;
    const Matrix4x4& WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vec3::up);
    void LookAt(const Transform* target, const Vector3& worldUp = Vec3::up);

    Transform* Parent() const { return parent_; }
    Transform* GetRoot() const;
    // Keeps the world pose when worldPositionStays, else keeps the local values.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children_; }
    // Path of child names separated by '/', relative to this transform.
    Transform* Find(const std::string& path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;
    void DetachChildren();
    // Path from the scene root, "Root/Child/Grandchild".
    std::string Path() const;

    // Set when the world pose changed; systems that cache poses clear it.
    bool hasChanged = true;
    // Bumped on every change of this transform's world pose (cheap change detection).
    uint32_t PoseVersion() const { return poseVersion_; }

    // Change notice for whoever keeps something computed from the world pose (renderers
    // keep their boxes): a watched transform whose world pose changes (its own move,
    // scale or parent, or any ancestor's) joins Moved() once until the list is taken.
    // Nothing is polled, and unwatched transforms pay a single test.
    void AddWatcher() {
        ++watchers_;
        noteOnMove_ = movedSlot_ == kNotMoved;
    }
    void RemoveWatcher() {
        if (watchers_ > 0) --watchers_;
        if (watchers_ == 0) noteOnMove_ = false;
    }
    int Watchers() const { return watchers_; }
    // Watched transforms moved since the last TakeMoved (each once, none destroyed since).
    static const std::vector<Transform*>& Moved() { return MovedList(); }
    // Empties Moved() into out (cleared first), so the next change notes a transform again.
    static void TakeMoved(std::vector<Transform*>& out);
    ~Transform() override;

private:
    friend class GameObject;
    friend class World;
    void MarkDirty();
    void DetachFromParentList();
    static std::vector<Transform*>& MovedList();
    static constexpr uint32_t kNotMoved = UINT32_MAX;

    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Matrix4x4 world_{1.0f};
    mutable bool worldDirty_ = true;
    mutable Matrix4x4 inverse_{1.0f};
    mutable bool inverseDirty_ = true;
    uint32_t poseVersion_ = 0;
    int watchers_ = 0;
    uint32_t movedSlot_ = kNotMoved;  // index in MovedList() while listed
    bool noteOnMove_ = false;         // watched and not listed: the one test a move pays
};

}  // namespace gn
