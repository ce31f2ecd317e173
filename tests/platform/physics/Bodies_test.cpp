// Rigid bodies: falling and resting, force modes, kinematic pushing, the layer matrix,
// and a consistent world while objects come and go.
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "platform/Files.h"
#include "platform/core/AssetError.h"
#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace gn::test {
namespace {

// One fixed step per frame keeps the journals easy to read.
constexpr float kStep = 0.02f;

TEST(Bodies, BallDroppedOnBoxComesToRestOnItsTop) {
    HeadlessWorld w(kStep);
    // The journal is static and shared by all objects and tests, so entries from an earlier test
    // have to be dropped first. Stays are turned off to leave one entry per contact begun.
    ContactJournal::lines.clear();
    ContactJournal::recordStays = false;
    MakeBox(w, "Box", {0, 0, 0}, {4, 1, 4});
    // Starting off the centre means that any sideways drift or roll would show in x and z. The 4 m
    // fall takes about 0.9 s, which leaves some 3 s to settle.
    GameObject* ball = MakeBall(w, "Ball", {0.3f, 5, -0.2f}, 0.5f);
    auto* rb = ball->GetComponent<Rigidbody>();
    w.StepSeconds(4.0f);
    Vector3 p = ball->GetTransform()->Position();
    EXPECT_NEAR(p.y, 1.0f, 0.03f);  // box top 0.5 + radius 0.5
    EXPECT_NEAR(p.x, 0.3f, 0.05f);
    EXPECT_NEAR(p.z, -0.2f, 0.05f);
    EXPECT_LT(Vec3::Magnitude(rb->Velocity()), 0.05f);
    // The exact text also rules out a second contact: a ball that bounced clear and landed again
    // would add another pair of entries.
    EXPECT_EQ(ContactJournal::Take(), "Box.CollisionEnter(Ball) Ball.CollisionEnter(Box)");
    const Collision& c = ball->GetComponent<ContactJournal>()->last;
    // GetContact(0) below needs at least one contact point, so the test ends here if there is
    // none.
    ASSERT_GE(c.ContactCount(), 1);
    EXPECT_NEAR(c.GetContact(0).normal.y, 1.0f, 1e-3f);  // from the box towards the ball
    EXPECT_NEAR(c.GetContact(0).point.y, 0.5f, 0.05f);
    // Fell 4 m: about 8.86 m/s at impact; seen from the ball, the box rises towards it.
    EXPECT_NEAR(c.relativeVelocity.y, 8.86f, 0.3f);
    EXPECT_EQ(c.gameObject->Name(), "Box");
    // The box has only a collider, so the collision carries no rigidbody for it.
    EXPECT_EQ(c.rigidbody, nullptr);
}

// The modes differ in whether mass and step length count. For an input of 4, mass 2 and a 0.02 s
// step, Force gives 4 / 2 × 0.02 = 0.04, Acceleration 4 × 0.02 = 0.08, Impulse 4 / 2 = 2 and
// VelocityChange 4.
TEST(Bodies, ForceModesChangeVelocityAsDefined) {
    struct Case {
        ForceMode mode;
        Vector3 expected;  // after one step, mass 2, input (4, 0, 0)
    } cases[] = {
        {ForceMode::Force, {4.0f / 2.0f * kStep, 0, 0}},
        {ForceMode::Acceleration, {4.0f * kStep, 0, 0}},
        {ForceMode::Impulse, {2.0f, 0, 0}},
        {ForceMode::VelocityChange, {4.0f, 0, 0}},
    };
    for (const Case& c : cases) {
        HeadlessWorld w(kStep);
        GameObject* ball = MakeBall(w, "Ball", {0, 10, 0}, 0.5f);
        auto* rb = ball->GetComponent<Rigidbody>();
        rb->SetMass(2.0f);
        rb->SetUseGravity(false);
        rb->AddForce({4, 0, 0}, c.mode);
        w.Step();
        EXPECT_NEAR(rb->Velocity().x, c.expected.x, 1e-4f) << static_cast<int>(c.mode);
        EXPECT_NEAR(rb->Velocity().y, 0.0f, 1e-6f);
        // A force lasts one step only; a velocity stays.
        w.Step();
        // If the force were still applied in the second step, the Force case would have doubled
        // from 0.04 to 0.08.
        EXPECT_NEAR(rb->Velocity().x, c.expected.x, 1e-4f) << static_cast<int>(c.mode);
    }
}

TEST(Bodies, BouncinessAveragesWithTheSurface) {
    struct Case {
        float ball, ground;
        float minPeak, maxPeak;  // highest bottom point after the first bounce, dropped from 2 m
    } cases[] = {
        {0.0f, 0.0f, 0.0f, 0.05f},
        {1.0f, 0.0f, 0.3f, 0.7f},  // restitution 0.5: about a quarter of the drop
        {1.0f, 1.0f, 1.6f, 2.1f},
    };
    for (const Case& c : cases) {
        HeadlessWorld w(kStep);
        // A centre at -0.5 and a height of 1 put the top of the ground at y = 0. Several tests
        // below use the same placing.
        GameObject* ground = MakeBox(w, "Ground", {0, -0.5f, 0}, {10, 1, 10});
        ground->GetComponent<BoxCollider>()->SetBounciness(c.ground);
        GameObject* ball = MakeBall(w, "Ball", {0, 2.5f, 0}, 0.5f);
        ball->GetComponent<SphereCollider>()->SetBounciness(c.ball);
        auto* rb = ball->GetComponent<Rigidbody>();
        // Waits for the ball to be moving upwards, so the fall itself is not measured as a peak. A
        // ball with bounciness 0 never rises this fast, so there the wait may run out.
        ASSERT_TRUE(w.StepUntil([&] { return rb->Velocity().y > 0.5f; }, 200) || c.ball == 0.0f);
        float peak = 0.0f;
        // 100 steps are 2 s. Even a full bounce leaves the ground at about 6.3 m/s and tops out
        // after 0.64 s, so the highest point falls inside the loop.
        for (int i = 0; i < 100; ++i) {
            w.Step();
            // Taking off the radius of 0.5 gives the height of the ball's lowest point above the
            // ground.
            peak = std::max(peak, ball->GetTransform()->Position().y - 0.5f);
        }
        EXPECT_GE(peak, c.minPeak) << c.ball << "/" << c.ground;
        EXPECT_LE(peak, c.maxPeak) << c.ball << "/" << c.ground;
    }
}

TEST(Bodies, ExplosionForceFadesWithDistance) {
    HeadlessWorld w(kStep);
    GameObject* near = MakeBall(w, "Near", {1, 0, 0}, 0.2f);
    GameObject* far = MakeBall(w, "Far", {3, 0, 0}, 0.2f);
    GameObject* out = MakeBall(w, "Out", {0, 0, 5}, 0.2f);
    for (GameObject* g : {near, far, out}) {
        g->GetComponent<Rigidbody>()->SetUseGravity(false);
        // The strength falls off in a straight line to 0 at the radius of 4: at distance 1 it is
        // 10 × (1 - 1/4) = 7.5, at 3 it is 2.5, and at 5 nothing. Distance is taken to the ball's
        // centre; measured to its surface, 0.8 away, the first would be 8. VelocityChange keeps
        // mass and step length out of the numbers.
        g->GetComponent<Rigidbody>()->AddExplosionForce(10.0f, Vector3(0.0f), 4.0f, 0.0f, ForceMode::VelocityChange);
    }
    w.Step();
    EXPECT_NEAR(near->GetComponent<Rigidbody>()->Velocity().x, 7.5f, 1e-3f);
    EXPECT_NEAR(far->GetComponent<Rigidbody>()->Velocity().x, 2.5f, 1e-3f);
    EXPECT_NEAR(Vec3::Magnitude(out->GetComponent<Rigidbody>()->Velocity()), 0.0f, 1e-6f);
}

TEST(Bodies, CentreOfMassSitsAmongOffsetColliders) {
    HeadlessWorld w(kStep);
    MakeBox(w, "Ground", {0, -0.5f, 0}, {10, 1, 10});
    // A crate whose pivot is at its bottom, as models are often made.
    GameObject* crate = w.Create("Crate");
    crate->GetTransform()->SetPosition({0, 1, 0});
    crate->AddComponent<BoxCollider>()->SetCenter({0, 0.5f, 0});
    auto* rb = crate->AddComponent<Rigidbody>();
    // The centre of mass comes from the collider, half a unit above the pivot at 1. The body's
    // Position must still report the pivot, because that is where the transform is.
    EXPECT_NEAR(rb->WorldCenterOfMass().y, 1.5f, 1e-4f);
    EXPECT_NEAR(rb->Position().y, 1.0f, 1e-4f);
    w.StepSeconds(2.0f);
    EXPECT_NEAR(crate->GetTransform()->Position().y, 0.0f, 0.02f);
    // A crate balanced around its pivot instead of its middle could tip over, so the angle is
    // checked as well as the height.
    EXPECT_LT(Quat::Angle(crate->GetTransform()->Rotation(), Quat::identity), 1.0f);
    // Pushed through its centre it slides without turning.
    rb->SetPosition({0, 3, 0});
    rb->SetUseGravity(false);
    rb->AddForceAtPosition({0, 0, 5}, rb->WorldCenterOfMass(), ForceMode::VelocityChange);
    w.Step();
    EXPECT_NEAR(Vec3::Magnitude(rb->AngularVelocity()), 0.0f, 1e-4f);
    EXPECT_NEAR(crate->GetTransform()->Position().y, 3.0f, 1e-4f);
    // Two equal parts balance halfway between them.
    GameObject* part = w.Create("Part", crate);
    // Both boxes have the default size and so the same weight. Their centres lie at x = 0 and x =
    // 2, which puts the balance point at 1, still 0.5 up.
    part->GetTransform()->SetLocalPosition({2, 0, 0});
    part->AddComponent<BoxCollider>()->SetCenter({0, 0.5f, 0});
    // The centre of mass is read after a step, once the new collider has joined the body.
    w.Step();
    // The crate is still sliding along z from the push above, so the point is compared in the
    // crate's own space.
    Vector3 local = crate->GetTransform()->InverseTransformPoint(rb->WorldCenterOfMass());
    EXPECT_NEAR(local.x, 1.0f, 1e-3f);
    EXPECT_NEAR(local.y, 0.5f, 1e-3f);
}

TEST(Bodies, FrozenAxesStayPut) {
    HeadlessWorld w(kStep);
    GameObject* ball = MakeBall(w, "Ball", {0, 10, 0}, 0.5f);
    auto* rb = ball->GetComponent<Rigidbody>();
    // Gravity stays on and a torque is added below, so each frozen axis has something working
    // against it. X is left free: at 1 m/s for 1 s it must reach about 1.
    rb->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    rb->AddForce({1, 0, 0}, ForceMode::VelocityChange);
    rb->AddTorque({0, 5, 0}, ForceMode::VelocityChange);
    w.StepSeconds(1.0f);
    EXPECT_NEAR(ball->GetTransform()->Position().y, 10.0f, 1e-4f);
    EXPECT_NEAR(ball->GetTransform()->Position().x, 1.0f, 0.03f);
    EXPECT_NEAR(Quat::Angle(ball->GetTransform()->Rotation(), Quat::identity), 0.0f, 0.01f);
}

TEST(Bodies, KinematicBodyMovedByMovePositionPushesADynamicOneAndBothHearOfIt) {
    HeadlessWorld w(kStep);
    ContactJournal::lines.clear();
    MakeBox(w, "Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* crate = MakeBox(w, "Crate", {0, 0.5f, 0}, {1, 1, 1});
    crate->AddComponent<Rigidbody>();
    GameObject* pusher = MakeBox(w, "Pusher", {-3, 0.5f, 0}, {1, 1, 1});
    auto* kb = pusher->AddComponent<Rigidbody>();
    kb->SetIsKinematic(true);
    w.StepSeconds(0.5f);  // the crate settles
    // Settling has already recorded contacts with the ground. They are dropped so that the text
    // below covers only the time of the push.
    ContactJournal::lines.clear();
    for (int i = 0; i < 100; ++i) {
        // Each target is 0.04 from the current position, which is 2 m/s over a 0.02 s step. After
        // 100 steps the pusher has gone 4 m, from -3 to 1.
        kb->MovePosition(pusher->GetTransform()->Position() + Vector3(0.04f, 0, 0));
        w.Step();
    }
    EXPECT_NEAR(pusher->GetTransform()->Position().x, 1.0f, 1e-3f);
    // The pusher's front face ends at 1.5, so a crate pushed without overlap has its centre near
    // 2. The limit of 1.6 leaves room for some penetration.
    EXPECT_GT(crate->GetTransform()->Position().x, 1.6f);  // pushed ahead of the pusher
    std::string journal = ContactJournal::Take();
    // Searched for instead of compared whole, because sliding over the ground may add entries of
    // its own.
    EXPECT_NE(journal.find("Crate.CollisionEnter(Pusher)"), std::string::npos) << journal;
    EXPECT_NE(journal.find("Pusher.CollisionEnter(Crate)"), std::string::npos) << journal;
}

TEST(Bodies, KinematicBodyMovedByItsTransformAlsoPushes) {
    HeadlessWorld w(kStep);
    ContactJournal::lines.clear();
    GameObject* ball = MakeBall(w, "Ball", {0, 0, 0}, 0.5f);
    ball->GetComponent<Rigidbody>()->SetUseGravity(false);
    GameObject* bat = MakeBox(w, "Bat", {-2, 0, 0}, {1, 1, 1});
    bat->AddComponent<Rigidbody>()->SetIsKinematic(true);
    for (int i = 0; i < 40; ++i) {
        // Moving the transform by 0.05 per step stands for 2.5 m/s. The bat's face goes from -1.5
        // to the ball's edge at -0.5 in 20 steps, which leaves 20 more for pushing.
        bat->GetTransform()->SetPosition(bat->GetTransform()->Position() + Vector3(0.05f, 0, 0));
        w.Step();
    }
    // The ball must pick up real speed, not just be shifted out of the overlap.
    EXPECT_GT(ball->GetComponent<Rigidbody>()->Velocity().x, 1.0f);
    EXPECT_NE(ContactJournal::Take().find("Ball.CollisionEnter(Bat)"), std::string::npos);
}

TEST(Bodies, MovingAStaticPlatformWakesWhatSleepsOnIt) {
    HeadlessWorld w(kStep);
    GameObject* shelf = MakeBox(w, "Shelf", {0, 0, 0}, {2, 0.2f, 2});
    // The shelf's top is at 0.1, so a ball of radius 0.5 at 0.6 starts just touching it and can
    // soon fall asleep.
    GameObject* ball = MakeBall(w, "Ball", {0, 0.6f, 0}, 0.5f);
    auto* rb = ball->GetComponent<Rigidbody>();
    w.StepSeconds(4.0f);
    // Without this the test would prove nothing: a ball that was still awake would fall anyway
    // when the shelf goes.
    ASSERT_TRUE(rb->IsSleeping());
    // The shelf has no rigidbody, so only its transform changes. The sleeping ball must notice
    // that its support is gone. Half a second of free fall is about 1.2 m, from 0.6 to roughly
    // -0.6.
    shelf->GetTransform()->SetPosition({10, 0, 0});
    w.StepSeconds(0.5f);
    EXPECT_LT(ball->GetTransform()->Position().y, -0.3f);
}

TEST(Bodies, KinematicAgainstStaticRaisesNothing) {
    HeadlessWorld w(kStep);
    ContactJournal::lines.clear();
    MakeBox(w, "Wall", {0, 0, 0}, {1, 1, 1});
    // The boxes are 1 wide and their centres 0.5 apart, so they overlap from the start. Since
    // neither is dynamic, even a lasting overlap must raise no callback.
    GameObject* k = MakeBox(w, "Ghost", {0.5f, 0, 0}, {1, 1, 1});
    k->AddComponent<Rigidbody>()->SetIsKinematic(true);
    w.Step(5);
    EXPECT_EQ(ContactJournal::Take(), "");
}

TEST(Bodies, CollisionMatrixDecidesWhatFallsThrough) {
    HeadlessWorld w(kStep);
    int ground = Layers::NameToLayer("Ground");
    int zombie = Layers::NameToLayer("Zombie");
    int pickup = Layers::NameToLayer("Pickup");
    // The layer lookup has to succeed for the ground before its number is used in the matrix.
    ASSERT_GE(ground, 0);
    Physics::IgnoreLayerCollision(zombie, ground);
    // Asked with the layers swapped from the call above: the matrix is symmetric, so either order
    // gives the same answer.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(ground, zombie));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(pickup, ground));
    GameObject* floor = MakeBox(w, "Floor", {0, -0.5f, 0}, {10, 1, 10});
    floor->SetLayer(ground);
    GameObject* z = MakeBall(w, "Z", {-2, 1, 0}, 0.5f);
    z->SetLayer(zombie);
    GameObject* p = MakeBall(w, "P", {2, 1, 0}, 0.5f);
    p->SetLayer(pickup);
    // In 1.5 s the zombie falls about 11 m, far below the floor, while the pickup lands and rests
    // with its centre one radius above it.
    w.StepSeconds(1.5f);
    EXPECT_LT(z->GetTransform()->Position().y, -2.0f);
    EXPECT_NEAR(p->GetTransform()->Position().y, 0.5f, 0.03f);
    // Turning the pair back on applies from the next step: the pickup now falls too once
    // its layer is ignored, and the zombie is caught by a second floor below.
    Physics::IgnoreLayerCollision(zombie, ground, false);
    // The third argument chooses the direction: true ignores the pair, false lets it collide
    // again.
    Physics::IgnoreLayerCollision(pickup, ground, true);
    w.StepSeconds(0.5f);
    EXPECT_LT(p->GetTransform()->Position().y, 0.0f);
    // The matrix is set through static calls and does not belong to a world, so the test has to
    // restore it or the ignored pairs would carry over into later tests.
    Physics::ResetLayerCollisions();
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(zombie, ground));
}

TEST(Bodies, ChangingAnObjectsLayerAppliesFromTheNextStep) {
    HeadlessWorld w(kStep);
    int ground = Layers::NameToLayer("Ground"), zombie = Layers::NameToLayer("Zombie");
    Physics::IgnoreLayerCollision(zombie, ground);
    GameObject* floor = MakeBox(w, "Floor", {0, -0.5f, 0}, {10, 1, 10});
    floor->SetLayer(ground);
    GameObject* ball = MakeBall(w, "Ball", {0, 0.5f, 0}, 0.5f);
    // The ball rests on the floor first, so the layer change has to end a contact that already
    // exists, not just prevent a new one.
    w.StepSeconds(0.5f);
    EXPECT_NEAR(ball->GetTransform()->Position().y, 0.5f, 0.02f);
    ball->SetLayer(zombie);  // now passes through the floor
    w.StepSeconds(1.0f);
    // Reaching -1 also shows that a ball already at rest starts to fall again after the change.
    EXPECT_LT(ball->GetTransform()->Position().y, -1.0f);
    Physics::ResetLayerCollisions();
}

TEST(Bodies, LayerCollisionsAreReadFromSettingsAndBadDataIsNamed) {
    // The first argument is the JSON text itself. The second is only the name to report, which is
    // why no such file has to exist and why File() below must return it.
    Physics::LoadLayerCollisions(R"({"ignore": [["Zombie", "Zombie"], ["PlayerBullet", "Player"]]})", "layers.json");
    int zombie = Layers::NameToLayer("Zombie"), player = Layers::NameToLayer("Player");
    int bullet = Layers::NameToLayer("PlayerBullet");
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(zombie, zombie));
    // The settings list the bullet first and the player second, so this also checks that a loaded
    // pair holds both ways.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(player, bullet));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(zombie, bullet));
    struct Bad {
        const char* json;
        const char* problem;
    } bad[] = {
        {R"({"ignore": [["Zombie", "Nobody"]]})", "unknown layer \"Nobody\""},
        {R"({"ignore": [["Zombie"]]})", "expected two layer names"},
        {R"({"ignore": "Zombie"})", "expected a list of layer pairs"},
        {R"({"skip": []})", "unknown key \"skip\""},
        {R"({"ignore": [)", "malformed JSON"},
    };
    for (const Bad& b : bad) {
        try {
            Physics::LoadLayerCollisions(b.json, "layers.json");
            ADD_FAILURE() << b.json;
        } catch (const AssetError& e) {
            EXPECT_EQ(e.File(), "layers.json");
            EXPECT_NE(e.Problem().find(b.problem), std::string::npos) << e.Problem();
        }
    }
    // A failed load keeps what was there.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(zombie, zombie));
    Physics::ResetLayerCollisions();
    // Reset also clears pairs that came from loaded settings, not only those set by
    // IgnoreLayerCollision.
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(zombie, zombie));
}

TEST(Bodies, DestroyedObjectRaisesNothingAndLeavesNoBody) {
    HeadlessWorld w(kStep);
    ContactJournal::lines.clear();
    // Stays are recorded here on purpose: a contact left behind by the destroyed ball would write
    // an entry on each later step.
    ContactJournal::recordStays = true;
    MakeBox(w, "Ground", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* ball = MakeBall(w, "Ball", {0, 2, 0}, 0.5f);
    ball->GetComponent<ContactJournal>()->destroySelfOnContact = true;
    // A trigger the ball rests in, so stays would keep coming if anything were stale.
    MakeBox(w, "Zone", {0, 0.5f, 0}, {3, 3, 3}, true);
    PhysicsWorld& pw = PhysicsWorld::Get();
    // Only objects with a Rigidbody count as bodies; the ground and the zone have just colliders.
    EXPECT_EQ(pw.BodyCount(), 1);
    // The Ref turns false once its object is destroyed, which gives the wait below its end. The
    // plain pointer could not be tested for that.
    Ref<GameObject> ballRef(ball);
    w.StepUntil([&] { return !ballRef; }, 200);
    // Take also empties the journal, so the second Take below reports only what happened in the 20
    // steps in between.
    std::string journal = ContactJournal::Take();
    // The ball destroyed itself in its first callback (it was enabled before the zone, so
    // it hears first); the zone still hears of that contact, and then nothing more.
    EXPECT_EQ(journal, "Ball.TriggerEnter(Zone) Zone.TriggerEnter(Ball)");
    w.Step(20);
    EXPECT_EQ(ContactJournal::Take(), "");
    EXPECT_EQ(pw.BodyCount(), 0);
    // The ground and the zone are what remains, each a collider and a simulated object of its own.
    EXPECT_EQ(pw.ColliderCount(), 2);
    EXPECT_EQ(pw.SimulatedObjectCount(), 2);
    EXPECT_EQ(pw.ContactPairCount(), 0);
}

// The ground was created first and is called first. It destroys the ball there, so the ball's own
// CollisionEnter for the same contact must no longer be raised and just one entry is left.
TEST(Bodies, DestroyingTheOtherInsideACallbackSilencesItsSide) {
    HeadlessWorld w(kStep);
    ContactJournal::lines.clear();
    GameObject* ground = MakeBox(w, "Ground", {0, -0.5f, 0}, {10, 1, 10});
    ground->GetComponent<ContactJournal>()->destroyOtherOnContact = true;
    MakeBall(w, "Ball", {0, 1, 0}, 0.5f);
    w.StepSeconds(1.0f);
    EXPECT_EQ(ContactJournal::Take(), "Ground.CollisionEnter(Ball)");
    EXPECT_EQ(PhysicsWorld::Get().BodyCount(), 0);
}

// The counts are read straight after each change, without a step, so activating and deactivating
// must update the physics world at once. Destroy is different: its effect is checked only after a
// step.
TEST(Bodies, ActivationTogglesKeepTheWorldInStep) {
    HeadlessWorld w(kStep);
    PhysicsWorld& pw = PhysicsWorld::Get();
    GameObject* parent = w.Create("Parent");
    parent->AddComponent<Rigidbody>()->SetUseGravity(false);
    parent->AddComponent<CapsuleCollider>();
    GameObject* child = w.Create("Child", parent);
    child->GetTransform()->SetLocalPosition({0, 1, 0});
    child->AddComponent<SphereCollider>();
    EXPECT_EQ(pw.BodyCount(), 1);
    EXPECT_EQ(pw.ColliderCount(), 2);
    EXPECT_EQ(pw.SimulatedObjectCount(), 1);  // one body made of both shapes
    // The child has no Rigidbody, so its collider belongs to the one on the parent.
    EXPECT_EQ(child->GetComponent<SphereCollider>()->AttachedRigidbody(), parent->GetComponent<Rigidbody>());
    child->SetActive(false);
    EXPECT_EQ(pw.ColliderCount(), 1);
    parent->SetActive(false);
    EXPECT_EQ(pw.BodyCount(), 0);
    EXPECT_EQ(pw.SimulatedObjectCount(), 0);
    child->SetActive(true);  // still inside an inactive parent
    // Its own flag is on again, but the parent is inactive, so the collider must not return yet.
    // It comes back together with the parent below.
    EXPECT_EQ(pw.ColliderCount(), 0);
    parent->SetActive(true);
    EXPECT_EQ(pw.BodyCount(), 1);
    EXPECT_EQ(pw.ColliderCount(), 2);
    EXPECT_EQ(pw.SimulatedObjectCount(), 1);
    // Removing the body leaves its colliders as static ones.
    Destroy(parent->GetComponent<Rigidbody>());
    w.Step();
    EXPECT_EQ(pw.BodyCount(), 0);
    // Without the shared body, the two colliders become separate static objects, so the count goes
    // up from 1 to 2.
    EXPECT_EQ(pw.SimulatedObjectCount(), 2);
    EXPECT_EQ(child->GetComponent<SphereCollider>()->AttachedRigidbody(), nullptr);
    // Destroying the parent takes the child with it, so both colliders must go.
    Destroy(parent);
    w.Step();
    EXPECT_EQ(pw.ColliderCount(), 0);
    EXPECT_EQ(pw.SimulatedObjectCount(), 0);
}

TEST(Bodies, ReparentedCollidersJoinAndLeaveBodies) {
    HeadlessWorld w(kStep);
    GameObject* cart = w.Create("Cart");
    auto* rb = cart->AddComponent<Rigidbody>();
    // A kinematic cart is not pulled down by gravity, so the positions below stay exact.
    rb->SetIsKinematic(true);
    GameObject* crate = MakeBox(w, "Crate", {3, 0, 0}, {1, 1, 1});
    auto* box = crate->GetComponent<BoxCollider>();
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);
    crate->GetTransform()->SetParent(cart->GetTransform());
    // A change of parent is picked up in the next step, so the step has to come before the checks.
    w.Step();
    EXPECT_EQ(box->AttachedRigidbody(), rb);
    EXPECT_EQ(PhysicsWorld::Get().SimulatedObjectCount(), 1);
    // It now rides along with the body.
    cart->GetTransform()->SetPosition({0, 0, 10});
    w.Step();
    // The crate started at z = 0, behind the ray's origin at z = 5. The ray can hit it only if its
    // collider moved with the cart to z = 10.
    EXPECT_TRUE(Physics::Raycast(Vector3(3, 0, 5), Vec3::forward));
    crate->GetTransform()->SetParent(nullptr);
    w.Step();
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);
    // The cart still counts as a body without a collider, and the crate is static again, which
    // makes two.
    EXPECT_EQ(PhysicsWorld::Get().SimulatedObjectCount(), 2);
}

TEST(Bodies, ContinuousDetectionStopsFastBodiesAtThinWalls) {
    // A sweep must not stop a body at a wall its layer ignores, nor at a trigger.
    int bullets = Layers::NameToLayer("PlayerBullet"), players = Layers::NameToLayer("Player");
    // Set once before the loop: the matrix does not belong to a world, so the pair stays ignored
    // for each case until the reset at the end.
    Physics::IgnoreLayerCollision(bullets, players);
    struct Case {
        CollisionDetectionMode mode;
        // Layer 0 is not ignored by the bullet layer, so those cases differ only in the detection
        // mode and in whether the wall is a trigger.
        int wallLayer;
        bool wallIsTrigger;
        bool stopped;
    } cases[] = {
        {CollisionDetectionMode::Discrete, 0, false, false},
        {CollisionDetectionMode::Continuous, 0, false, true},
        {CollisionDetectionMode::Continuous, players, false, false},
        {CollisionDetectionMode::Continuous, 0, true, false},
    };
    for (const Case& c : cases) {
        HeadlessWorld w(kStep);
        GameObject* wall = MakeBox(w, "Wall", {5, 0, 0}, {0.1f, 4, 4}, c.wallIsTrigger);
        wall->SetLayer(c.wallLayer);
        GameObject* shot = MakeBall(w, "Shot", {0, 0, 0}, 0.1f);
        shot->SetLayer(bullets);
        auto* rb = shot->GetComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetCollisionDetectionMode(c.mode);
        rb->SetVelocity({150, 0, 0});  // 3 m per step
        // Without a stop the ball is at 3, 6, 9 and 12 after the four steps. The jump from 3 to 6
        // passes the wall at 5 without overlapping it at the end of a step, so Discrete misses it
        // and only a sweep along the path can catch it.
        w.Step(4);
        EXPECT_EQ(shot->GetTransform()->Position().x < 5.0f, c.stopped)
            << static_cast<int>(c.mode) << " wall layer " << c.wallLayer << " trigger " << c.wallIsTrigger;
    }
    Physics::ResetLayerCollisions();
}

// Each row is a whole component with one bad value. In the mesh row there is a single vertex, so 0
// is the only valid index and the 1 in the triangle list is refused.
TEST(Bodies, BadAuthoredPhysicsDataNamesTheObjectAndProblem) {
    struct Case {
        const char* component;
        const char* problem;
    } cases[] = {
        {R"({"type": "SphereCollider", "radius": -1})", "a sphere radius cannot be negative"},
        {R"({"type": "BoxCollider", "size": [1, -2, 1]})", "a box size cannot be negative"},
        {R"({"type": "CapsuleCollider", "direction": 3})", "capsule direction must be 0 (X), 1 (Y) or 2 (Z)"},
        {R"({"type": "MeshCollider", "vertices": [[0, 0, 0]], "triangles": [0, 0, 1]})", "triangle index 1 is not a vertex"},
        {R"({"type": "Rigidbody", "mass": 0})", "mass must be above zero"},
        {R"({"type": "Rigidbody", "collisionDetectionMode": "Sometimes"})", "unknown value \"Sometimes\""},
    };
    for (const Case& c : cases) {
        HeadlessWorld w(kStep);
        std::string path = w.DataDir() + "/Bad.json";
        std::string text = std::string(R"({"objects": [{"name": "Thing", "components": [)") + c.component + "]}]}";
        // If the file can't be written the test ends here; otherwise the load would fail for a
        // different reason and confuse the result.
        ASSERT_TRUE(Files::WriteAtomic(path, text));
        try {
            w.LoadScene(path);
            ADD_FAILURE() << c.component;
        } catch (const AssetError& e) {
            // File, object and problem are checked separately, so an error that has the right text
            // but names the wrong object still fails.
            EXPECT_EQ(e.File(), path);
            EXPECT_NE(e.ObjectPath().find("Thing"), std::string::npos) << e.ObjectPath();
            EXPECT_NE(e.Problem().find(c.problem), std::string::npos) << e.Problem();
        }
    }
}

TEST(Bodies, TheSameSceneRunsTheSameEveryTime) {
    // Each call builds a new world, loads the scene and returns the contacts and final positions
    // as one text, so a single comparison covers both the order of events and the motion.
    auto run = [] {
        HeadlessWorld w(kStep);
        ContactJournal::lines.clear();
        ContactJournal::recordStays = false;
        w.LoadScene(std::string(GN_TEST_SCENES_DIR) + "/PhysicsSample.json");
        // The journals are added after loading, and before the first step so that no contact is
        // missed.
        for (const char* name : {"Ball", "Roller", "Crate", "Zone"}) GameObject::Find(name)->AddComponent<ContactJournal>();
        w.StepSeconds(3.0f);
        std::string state = ContactJournal::Take();
        for (const char* name : {"Ball", "Roller", "Crate"}) {
            Vector3 p = GameObject::Find(name)->GetTransform()->Position();
            // By default fmt writes a float with as many digits as it takes to read the same value
            // back, so equal texts mean equal positions, not just close ones.
            state += fmt::format(" {}:{},{},{}", name, p.x, p.y, p.z);
        }
        return state;
    };
    std::string first = run();
    // Makes sure something happened in the run, since two runs without contacts could match too.
    EXPECT_NE(first.find("Zone.TriggerEnter(Roller)"), std::string::npos) << first;
    EXPECT_EQ(run(), first);
}

TEST(Bodies, SampleSceneSettles) {
    HeadlessWorld w(kStep);
    w.LoadScene(std::string(GN_TEST_SCENES_DIR) + "/PhysicsSample.json");
    w.StepSeconds(5.0f);
    GameObject* ball = GameObject::Find("Ball");
    GameObject* crate = GameObject::Find("Crate");
    // Find may return null, so both objects are checked before they are used.
    ASSERT_TRUE(ball && crate);
    EXPECT_NEAR(ball->GetTransform()->Position().y, 0.5f, 0.05f);
    EXPECT_NEAR(crate->GetTransform()->Position().y, 0.5f, 0.05f);
    // Either state counts as settled: a ball that is nearly still may not have fallen asleep yet.
    EXPECT_TRUE(ball->GetComponent<Rigidbody>()->IsSleeping() ||
                Vec3::Magnitude(ball->GetComponent<Rigidbody>()->Velocity()) < 0.05f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 10, 0), Vec3::down, hit));
    EXPECT_EQ(hit.collider->GetGameObject()->Name(), "Ground");
}

}  // namespace
}  // namespace gn::test
