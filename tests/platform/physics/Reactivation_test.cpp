// Disabling and enabling again, as object pools do it: a disabled collider or body keeps
// its shapes for the next enable but must be gone from the simulation and every query, and
// must come back where its transform is now, rebuilt if its shape changed meanwhile.
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Registration.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace gn::test {

// Raycasts straight down through its own object's position whenever it is enabled or
// disabled, so a test sees what queries find halfway through an activation cascade.
class ProbeOnToggle : public Behaviour {
    GN_COMPONENT(ProbeOnToggle, Behaviour)
public:
    static inline std::vector<std::string> seen;
    void OnEnable() override { Probe("enable"); }
    void OnDisable() override { Probe("disable"); }

private:
    void Probe(const char* when) {
        Vector3 p = GetTransform()->Position();
        bool hit = Physics::Raycast(p + Vector3(0, 5, 0), Vec3::down, 10.0f);
        seen.push_back(std::string(when) + (hit ? ":hit" : ":miss"));
    }
};
GN_REGISTER(ProbeOnToggle)

// Disables its object's Rigidbody in its own OnEnable, before the body's turn comes.
class DisablesBodyOnEnable : public Behaviour {
    GN_COMPONENT(DisablesBodyOnEnable, Behaviour)
public:
    void OnEnable() override { GetGameObject()->GetComponent<Rigidbody>()->SetEnabled(false); }
};
GN_REGISTER(DisablesBodyOnEnable)

namespace {

constexpr float kStep = 0.02f;
const Vector3 kHere{0, 0, 0};
const Vector3 kThere{10, 0, 0};

// The collider a query finds at a place (triggers included), or null.
struct Found {
    Collider* ray = nullptr;
    Collider* sweep = nullptr;
    Collider* overlap = nullptr;
};
Found FindAt(const Vector3& at) {
    Found f;
    RaycastHit hit;
    if (Physics::Raycast(at + Vector3(0, 5, 0), Vec3::down, hit, 10.0f, Physics::AllLayers, QueryTriggerInteraction::Collide))
        f.ray = hit.collider;
    if (Physics::SphereCast(at + Vector3(0, 5, 0), 0.1f, Vec3::down, hit, 10.0f, Physics::AllLayers,
                            QueryTriggerInteraction::Collide))
        f.sweep = hit.collider;
    auto all = Physics::OverlapSphere(at, 0.1f, Physics::AllLayers, QueryTriggerInteraction::Collide);
    if (!all.empty()) f.overlap = all.front();
    return f;
}

enum class Build { BallColliderFirst, BallBodyFirst, ChildOfBody, Static, KinematicTrigger };
enum class Toggle { Object, Components, BodyOnly };

struct Case {
    const char* name;
    Build build;
    Toggle toggle;
};

const Case kCases[] = {
    {"ball, collider before body, object deactivated", Build::BallColliderFirst, Toggle::Object},
    {"ball, body before collider, object deactivated", Build::BallBodyFirst, Toggle::Object},
    {"ball, components disabled one by one", Build::BallColliderFirst, Toggle::Components},
    {"child collider of a deactivated body object", Build::ChildOfBody, Toggle::Object},
    {"child collider, only the body component disabled", Build::ChildOfBody, Toggle::BodyOnly},
    {"static box, object deactivated", Build::Static, Toggle::Object},
    {"trigger on a kinematic body, object deactivated", Build::KinematicTrigger, Toggle::Object},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Reactivation : public ::testing::TestWithParam<Case> {};

TEST_P(Reactivation, GoneWhileDisabledAndBackWhereItWasMoved) {
    const Case& c = GetParam();
    HeadlessWorld w(kStep);
    ContactJournal::lines.clear();
    ContactJournal::recordStays = false;
    PhysicsWorld& pw = PhysicsWorld::Get();
    GameObject* root = w.Create("Subject");
    root->AddComponent<ContactJournal>();
    Collider* collider = nullptr;
    Rigidbody* rb = nullptr;
    switch (c.build) {
        case Build::BallColliderFirst:
            collider = root->AddComponent<SphereCollider>();
            rb = root->AddComponent<Rigidbody>();
            break;
        case Build::BallBodyFirst:
            rb = root->AddComponent<Rigidbody>();
            collider = root->AddComponent<SphereCollider>();
            break;
        case Build::ChildOfBody: {
            rb = root->AddComponent<Rigidbody>();
            GameObject* part = w.Create("Part", root);
            part->AddComponent<ContactJournal>();
            collider = part->AddComponent<BoxCollider>();
            break;
        }
        case Build::Static: collider = root->AddComponent<BoxCollider>(); break;
        case Build::KinematicTrigger:
            collider = root->AddComponent<SphereCollider>();
            collider->SetIsTrigger(true);
            rb = root->AddComponent<Rigidbody>();
            rb->SetIsKinematic(true);
            break;
    }
    if (rb) rb->SetUseGravity(false);
    w.Step();
    ASSERT_EQ(FindAt(kHere).ray, collider) << c.name;
    const int objectsBefore = pw.SimulatedObjectCount();

    if (rb) rb->AddForce({5000, 0, 0});  // must not survive into the next life
    switch (c.toggle) {
        case Toggle::Object: root->SetActive(false); break;
        case Toggle::Components:
            collider->SetEnabled(false);
            rb->SetEnabled(false);
            break;
        case Toggle::BodyOnly: rb->SetEnabled(false); break;
    }
    if (c.toggle == Toggle::BodyOnly) {
        // Its collider stays, now as a static one of its own.
        EXPECT_EQ(FindAt(kHere).ray, collider);
        EXPECT_EQ(collider->AttachedRigidbody(), nullptr);
    } else {
        Found f = FindAt(kHere);
        EXPECT_EQ(f.ray, nullptr) << c.name;
        EXPECT_EQ(f.sweep, nullptr) << c.name;
        EXPECT_EQ(f.overlap, nullptr) << c.name;
        EXPECT_EQ(pw.SimulatedObjectCount(), 0) << c.name;
        // A dynamic ball dropped where it was meets nothing, and the disabled one does not
        // fall or wake, even with gravity now on.
        if (rb) rb->SetUseGravity(true);
        GameObject* probe = MakeBall(w, "Probe", kHere + Vector3(0, 0.6f, 0), 0.5f);
        w.Step(10);
        EXPECT_EQ(ContactJournal::Take(), "") << c.name;
        EXPECT_EQ(pw.ContactPairCount(), 0) << c.name;
        EXPECT_LT(probe->GetTransform()->Position().y, 0.5f) << c.name;
        EXPECT_EQ(root->GetTransform()->Position(), kHere) << c.name;
        Destroy(probe);
        w.Step();
    }

    // Teleported while disabled, as a pool does before lending it again.
    root->GetTransform()->SetPosition(kThere);
    if (rb && !rb->IsKinematic()) rb->SetVelocity({0, 0, 2});
    switch (c.toggle) {
        case Toggle::Object: root->SetActive(true); break;
        case Toggle::Components:
            collider->SetEnabled(true);
            rb->SetEnabled(true);
            break;
        case Toggle::BodyOnly: rb->SetEnabled(true); break;
    }
    if (c.toggle != Toggle::BodyOnly) {
        EXPECT_EQ(FindAt(kThere).ray, collider) << c.name;
        EXPECT_EQ(FindAt(kThere).overlap, collider) << c.name;
        EXPECT_EQ(FindAt(kHere).ray, nullptr) << c.name;
    }
    EXPECT_EQ(collider->AttachedRigidbody(), rb) << c.name;
    EXPECT_EQ(pw.SimulatedObjectCount(), objectsBefore) << c.name;
    if (rb && !rb->IsKinematic()) {
        EXPECT_EQ(rb->Velocity(), Vector3(0, 0, 2)) << c.name;
        rb->SetUseGravity(false);
        w.Step();
        EXPECT_NEAR(rb->Velocity().x, 0.0f, 1e-5f) << c.name;  // the old force is gone
        EXPECT_NEAR(rb->Velocity().z, 2.0f, 1e-4f) << c.name;
    }

    // Destroyed while disabled: nothing is left behind (the sanitizer build checks leaks).
    root->SetActive(false);
    Destroy(root);
    w.Step();
    EXPECT_EQ(pw.BodyCount(), 0);
    EXPECT_EQ(pw.ColliderCount(), 0);
    EXPECT_EQ(pw.SimulatedObjectCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Physics, Reactivation, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

TEST(Reactivation, ShapesChangedWhileDisabledAreRebuiltOnEnable) {
    enum class Change { BoxSize, SphereRadius, ObjectScale };
    struct Row {
        const char* name;
        bool body;
        bool child;  // the collider on a child of the body's object
        Change change;
    } rows[] = {
        {"static box resized", false, false, Change::BoxSize},
        {"box of a body resized", true, false, Change::BoxSize},
        {"child box of a body resized", true, true, Change::BoxSize},
        {"sphere of a body grown", true, false, Change::SphereRadius},
        {"body object scaled", true, false, Change::ObjectScale},
    };
    for (const Row& r : rows) {
        HeadlessWorld w(kStep);
        GameObject* root = w.Create("Subject");
        Rigidbody* rb = r.body ? root->AddComponent<Rigidbody>() : nullptr;
        if (rb) rb->SetUseGravity(false);
        GameObject* holder = r.child ? w.Create("Part", root) : root;
        Collider* collider;
        if (r.change == Change::SphereRadius) collider = holder->AddComponent<SphereCollider>();
        else collider = holder->AddComponent<BoxCollider>();
        w.Step();
        // A ray 1.5 m to the side misses the 1 m shape...
        const Vector3 side{1.5f, 5, 0};
        ASSERT_FALSE(Physics::Raycast(side, Vec3::down, 10.0f)) << r.name;
        root->SetActive(false);
        switch (r.change) {
            case Change::BoxSize: static_cast<BoxCollider*>(collider)->SetSize({4, 4, 4}); break;
            case Change::SphereRadius: static_cast<SphereCollider*>(collider)->SetRadius(2.0f); break;
            case Change::ObjectScale: root->GetTransform()->SetLocalScale({4, 4, 4}); break;
        }
        root->SetActive(true);
        // ...and hits the 4 m one on its top at once.
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(side, Vec3::down, hit, 10.0f)) << r.name;
        EXPECT_EQ(hit.collider, collider) << r.name;
        EXPECT_EQ(hit.rigidbody, rb) << r.name;
        if (r.change != Change::SphereRadius) {
            EXPECT_NEAR(hit.distance, 3.0f, 1e-3f) << r.name;
        }
        if (rb) {
            EXPECT_NEAR(rb->WorldCenterOfMass().y, 0.0f, 1e-4f) << r.name;
        }
    }
}

TEST(Reactivation, QueriesHalfwayThroughACascadeSeeAConsistentWorld) {
    // The probe sits between the collider and the body in the component order, so it runs
    // while the collider is already off (or on) and the body not yet.
    HeadlessWorld w(kStep);
    ProbeOnToggle::seen.clear();
    GameObject* g = w.Create("Bullet");
    g->SetActive(false);
    g->AddComponent<SphereCollider>();
    g->AddComponent<ProbeOnToggle>();
    auto* rb = g->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    for (int i = 0; i < 3; ++i) {
        g->SetActive(true);
        EXPECT_EQ(g->GetComponent<SphereCollider>()->AttachedRigidbody(), rb);
        EXPECT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vec3::down, 10.0f));
        g->SetActive(false);
        EXPECT_FALSE(Physics::Raycast(Vector3(0, 5, 0), Vec3::down, 10.0f));
    }
    // Enabling: the collider is in before the body (a static one for that moment, as
    // always); disabling: the collider is already gone.
    EXPECT_EQ(ProbeOnToggle::seen,
              std::vector<std::string>({"enable:hit", "disable:miss", "enable:hit", "disable:miss", "enable:hit",
                                        "disable:miss"}));
    EXPECT_EQ(PhysicsWorld::Get().SimulatedObjectCount(), 0);
}

TEST(Reactivation, ACollidersBodyThatNeverArrivesLeavesItStatic) {
    // The collider waits for the body enabled after it, but a component between them
    // disables that body in its own OnEnable.
    HeadlessWorld w(kStep);
    GameObject* g = w.Create("Crate");
    g->SetActive(false);
    auto* box = g->AddComponent<BoxCollider>();
    g->AddComponent<DisablesBodyOnEnable>();
    g->AddComponent<Rigidbody>();
    g->SetActive(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vec3::down, hit, 10.0f));
    EXPECT_EQ(hit.collider, box);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(PhysicsWorld::Get().BodyCount(), 0);
    EXPECT_EQ(PhysicsWorld::Get().SimulatedObjectCount(), 1);
    w.Step(5);
    EXPECT_EQ(g->GetTransform()->Position(), Vector3(0.0f));
}

}  // namespace
}  // namespace gn::test
