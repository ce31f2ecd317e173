// What a contact callback receives: the other collider, its object and body, where the
// two touched, and how fast they met.
#pragma once
#include <vector>

#include "platform/Math.h"

namespace gn {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point{0.0f};
    Vector3 normal{0.0f, 1.0f, 0.0f};  // points from the other collider towards this one
    float separation = 0.0f;           // negative while penetrating
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// Valid only during the callback: keep Refs, not the pointers, past it.
struct Collision {
    Collider* collider = nullptr;  // the other collider
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Rigidbody* rigidbody = nullptr;  // the other's body, null for a static collider
    // Velocity of the other object relative to this one, measured before the step
    // resolved the contact.
    Vector3 relativeVelocity{0.0f};
    Vector3 impulse{0.0f};
    std::vector<ContactPoint> contacts;

    int ContactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
};

}  // namespace gn
