// Shared pieces of the physics tests: a component that writes every contact callback into
// a journal, and builders for common objects.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/HeadlessWorld.h"

namespace gn::test {

class ContactJournal : public Behaviour {
    GN_COMPONENT(ContactJournal, Behaviour)
public:
    static inline std::vector<std::string> lines;
    static inline bool recordStays = true;
    // Destroys this object (or the other one) from inside the first callback it gets.
    bool destroySelfOnContact = false;
    bool destroyOtherOnContact = false;
    bool deactivateSelfOnContact = false;

    static std::string Take();

    void OnTriggerEnter(Collider* other) override { Note("TriggerEnter", other); }
    void OnTriggerStay(Collider* other) override {
        if (recordStays) Note("TriggerStay", other);
    }
    void OnTriggerExit(Collider* other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(const Collision& c) override {
        last = c;
        Note("CollisionEnter", c.collider);
    }
    void OnCollisionExit(const Collision& c) override { Note("CollisionExit", c.collider); }

    Collision last;

private:
    void Note(const char* what, Collider* other);
};

GameObject* MakeBox(HeadlessWorld& w, const std::string& name, const Vector3& position, const Vector3& size,
                    bool trigger = false);
GameObject* MakeBall(HeadlessWorld& w, const std::string& name, const Vector3& position, float radius,
                     bool withBody = true);

}  // namespace gn::test
