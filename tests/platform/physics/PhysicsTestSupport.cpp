/*
 * Records contact callbacks as text and builds the boxes and balls that produce them. Each builder
 * attaches a ContactJournal, whose callbacks go through Note into one static list shared by all
 * journals; Take empties it.
 */
#include "PhysicsTestSupport.h"

#include "platform/core/Registration.h"

namespace gn::test {

GN_REGISTER(ContactJournal)

std::string ContactJournal::Take() {
    std::string s;
    // Entries are joined by single spaces with none in front, so two callbacks read
    // "A.TriggerEnter(B) B.TriggerEnter(A)".
    for (auto& l : lines) s += (s.empty() ? "" : " ") + l;
    lines.clear();
    return s;
}

void ContactJournal::Note(const char* what, Collider* other) {
    lines.push_back(GetGameObject()->Name() + "." + what + "(" + (other ? other->GetGameObject()->Name() : "null") + ")");
    // The entry above is written first because it reads both objects' names, which the optional
    // destruction below must not precede.
    if (destroyOtherOnContact && other) Destroy(other->GetGameObject());
    if (destroySelfOnContact) Destroy(GetGameObject());
    if (deactivateSelfOnContact) GetGameObject()->SetActive(false);
}

GameObject* MakeBox(HeadlessWorld& w, const std::string& name, const Vector3& position, const Vector3& size,
                    bool trigger) {
    GameObject* g = w.Create(name);
    g->GetTransform()->SetPosition(position);
    auto* box = g->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    g->AddComponent<ContactJournal>();
    return g;
}

GameObject* MakeBall(HeadlessWorld& w, const std::string& name, const Vector3& position, float radius,
                     bool withBody) {
    GameObject* g = w.Create(name);
    g->GetTransform()->SetPosition(position);
    g->AddComponent<SphereCollider>()->SetRadius(radius);
    if (withBody) g->AddComponent<Rigidbody>();
    g->AddComponent<ContactJournal>();
    return g;
}

}  // namespace gn::test
