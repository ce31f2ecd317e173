// Ray casts, sphere casts and overlaps against masks and triggers; colliders that move,
// scale and belong to bodies; the character controller.
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "platform/core/Layers.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace gn::test {
namespace {

constexpr float kStep = 0.02f;

// A row of walls along +Z: Near (Default, z=2), Sensor (trigger, z=4), Far (Zombie, z=6),
// Hidden (Ignore Raycast, z=8).
struct Corridor {
    // Each wall is 0.5 thick and centred on its z, so the faces towards the origin lie at 1.75,
    // 3.75, 5.75 and 7.75. The distances expected by the tests using this row come from those
    // faces. In X and Y the walls reach from -1 to 1.
    explicit Corridor(HeadlessWorld& w) {
        MakeBox(w, "Near", {0, 0, 2}, {2, 2, 0.5f});
        MakeBox(w, "Sensor", {0, 0, 4}, {2, 2, 0.5f}, true);
        MakeBox(w, "Far", {0, 0, 6}, {2, 2, 0.5f})->SetLayer(Layers::NameToLayer("Zombie"));
        MakeBox(w, "Hidden", {0, 0, 8}, {2, 2, 0.5f})->SetLayer(2);
    }
};

TEST(Queries, RaycastHonoursMasksTriggersAndDistance) {
    HeadlessWorld w(kStep);
    Corridor corridor(w);
    // NameToLayer gives a layer index, while queries take a bit mask, hence the shift.
    int zombie = 1 << Layers::NameToLayer("Zombie");
    struct Case {
        const char* name;
        Vector3 origin;
        float maxDistance;
        int mask;
        QueryTriggerInteraction triggers;
        const char* expected;  // "" for no hit
        float distance;
    } cases[] = {
        {"nearest wall", {0, 0, 0}, Physics::Infinity, Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal,
         "Near", 1.75f},
        {"too short", {0, 0, 0}, 1.5f, Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, "", 0},
        {"past the near wall, triggers hit by default", {0, 0, 3}, Physics::Infinity, Physics::DefaultRaycastLayers,
         QueryTriggerInteraction::UseGlobal, "Sensor", 0.75f},
        {"triggers ignored", {0, 0, 3}, Physics::Infinity, Physics::DefaultRaycastLayers,
         QueryTriggerInteraction::Ignore, "Far", 2.75f},
        {"zombies only", {0, 0, 0}, Physics::Infinity, zombie, QueryTriggerInteraction::Collide, "Far", 5.75f},
        {"ignore-raycast layer is skipped by default", {0, 0, 7}, Physics::Infinity, Physics::DefaultRaycastLayers,
         QueryTriggerInteraction::UseGlobal, "", 0},
        {"ignore-raycast layer when asked", {0, 0, 7}, Physics::Infinity, Physics::AllLayers,
         QueryTriggerInteraction::UseGlobal, "Hidden", 0.75f},
        {"nothing in the mask", {0, 0, 0}, Physics::Infinity, 0, QueryTriggerInteraction::Collide, "", 0},
    };
    // The expected distance is the face position minus the origin's z. From z = 3, Sensor is 3.75
    // - 3 = 0.75 away and Far, once triggers are ignored, 5.75 - 3 = 2.75.
    for (const Case& c : cases) {
        RaycastHit hit;
        bool got = Physics::Raycast(c.origin, Vec3::forward, hit, c.maxDistance, c.mask, c.triggers);
        if (std::string(c.expected).empty()) {
            EXPECT_FALSE(got) << c.name << " hit " << (hit.collider ? hit.collider->GetGameObject()->Name() : "");
            // A miss has no collider to inspect, so the checks below apply only to rows that
            // expect a hit.
            continue;
        }
        ASSERT_TRUE(got) << c.name;
        EXPECT_EQ(hit.collider->GetGameObject()->Name(), c.expected) << c.name;
        EXPECT_EQ(hit.transform, hit.collider->GetTransform());
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.name;
        EXPECT_NEAR(hit.point.z, c.origin.z + c.distance, 1e-3f) << c.name;
        // The ray travels along +Z, so the face it meets must point back along -Z.
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f) << c.name;
    }
    // This flag is static and decides what UseGlobal means, so it outlives this world and has to
    // be set back for later tests. With it off, a ray from z = 3 goes through Sensor and reports
    // Far.
    Physics::queriesHitTriggers = false;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 3), Vec3::forward, hit));
    EXPECT_EQ(hit.collider->GetGameObject()->Name(), "Far");
    Physics::queriesHitTriggers = true;
    // A LayerMask works where an int does, and so does a ray.
    LayerMask mask{zombie};
    EXPECT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, 100.0f, mask));
    EXPECT_EQ(hit.collider->GetGameObject()->Name(), "Far");
    // Every wall is at positive z, so a ray going backwards from the origin has nothing to meet.
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vec3::back));
}

TEST(Queries, RaycastAllReturnsEveryColliderNearestFirst) {
    HeadlessWorld w(kStep);
    Corridor corridor(w);
    auto hits = Physics::RaycastAll(Vector3(0, 0, 0), Vec3::forward, 100.0f, Physics::AllLayers);
    std::string names;
    for (auto& h : hits) names += h.collider->GetGameObject()->Name() + " ";
    EXPECT_EQ(names, "Near Sensor Far Hidden ");
    // The size is asserted before hits[2] is read, so a short result ends the test instead of
    // indexing past the end.
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_NEAR(hits[2].distance, 5.75f, 1e-3f);
    // Within 5 m lie Near at 1.75 and Sensor at 3.75. Sensor is a trigger and Far starts at 5.75,
    // which leaves one hit.
    EXPECT_EQ(Physics::RaycastAll(Vector3(0, 0, 0), Vec3::forward, 5.0f, Physics::DefaultRaycastLayers,
                                  QueryTriggerInteraction::Ignore)
                  .size(),
              1u);
}

TEST(Queries, OverlapSphereFindsCollidersInEnablingOrder) {
    HeadlessWorld w(kStep);
    Corridor corridor(w);
    auto names = [](const std::vector<Collider*>& cs) {
        std::string s;
        for (Collider* c : cs) s += c->GetGameObject()->Name() + " ";
        return s;
    };
    // The sphere spans z = 2 to 6, so it reaches the back of Near (2.25) and the front of Far
    // (5.75). Sensor contains the centre yet is listed second: the order is that of creation, not
    // of distance.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 4}, 2.0f)), "Near Sensor Far ");
    // AllLayers would admit Hidden, but its front at 7.75 is 3.75 from the centre, beyond the
    // radius of 2.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 4}, 2.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
              "Near Far ");
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 4}, 0.5f)), "Sensor ");
    EXPECT_EQ(names(Physics::OverlapSphere({0, 5, 4}, 1.0f)), "");
    // Near's side face is at x = 1, so the gap from 1.5 is 0.5: a radius of 0.6 bridges it and 0.4
    // does not.
    EXPECT_TRUE(Physics::CheckSphere({1.5f, 0, 2}, 0.6f));
    EXPECT_FALSE(Physics::CheckSphere({1.5f, 0, 2}, 0.4f));
}

TEST(Queries, SphereCastStopsWhereTheSphereTouches) {
    HeadlessWorld w(kStep);
    Corridor corridor(w);
    RaycastHit hit;
    // Passes beside the near wall with a thin ray, but a fat sphere grazes it.
    ASSERT_TRUE(Physics::SphereCast(Vector3(1.3f, 0, 0), 0.5f, Vec3::forward, hit));
    // The sphere covers x from 0.8 to 1.8 and so overlaps the wall's edge at x = 1, while the thin
    // ray below stays at 1.3 and misses.
    EXPECT_EQ(hit.collider->GetGameObject()->Name(), "Near");
    ASSERT_TRUE(Physics::Raycast(Vector3(1.3f, 0, 0), Vec3::forward, hit, 100, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore) == false);
    ASSERT_TRUE(Physics::SphereCast(Vector3(0, 0, 0), 0.5f, Vec3::forward, hit));
    // The distance is how far the sphere's centre travels: 1.75 - 0.5 = 1.25. The hit point is on
    // the wall itself, at 1.75.
    EXPECT_NEAR(hit.distance, 1.25f, 0.02f);
    EXPECT_NEAR(hit.point.z, 1.75f, 0.02f);
    // Starting inside the near wall: that wall is not reported, the next one is.
    ASSERT_TRUE(Physics::SphereCast(Vector3(0, 0, 2), 0.2f, Vec3::forward, hit, 100, Physics::DefaultRaycastLayers,
                                    QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->GetGameObject()->Name(), "Far");
}

TEST(Queries, StaticColliderMovedByItsTransformIsFoundWhereItWent) {
    HeadlessWorld w(kStep);
    GameObject* door = MakeBox(w, "Door", {0, 0, 5}, {2, 2, 0.2f});
    // At x = 10 the 2 m wide door is well clear of the ray along Z. The first ray below still hits
    // because the new position has not reached the physics world yet.
    door->GetTransform()->SetPosition({10, 0, 5});
    // Seen after the next step (as with automatic syncing off), or at once when synced.
    EXPECT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vec3::forward));
    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vec3::forward));
    door->GetTransform()->SetPosition({0, 0, 5});
    // Moving the door back takes the other route: no explicit sync, just a step that carries the
    // transform over.
    w.Step();
    EXPECT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vec3::forward));
}

TEST(Queries, ShapesFollowTheTransformScale) {
    HeadlessWorld w(kStep);
    GameObject* box = MakeBox(w, "Box", {0, 0, 5}, {1, 1, 1});
    GameObject* parent = w.Create("Parent");
    parent->GetTransform()->SetPosition({0, 0, -5});
    // The scale sits on the parent, so the ball's collider has to pick it up through the hierarchy
    // rather than from its own transform.
    parent->GetTransform()->SetLocalScale({3, 3, 3});
    GameObject* ball = w.Create("Ball", parent);
    ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vec3::forward, hit));
    // Unscaled, the box is 1 deep and its front lies at 5 - 0.5 = 4.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    box->GetTransform()->SetLocalScale({1, 1, 4});
    w.Step();
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vec3::forward, hit));
    // Scaled by 4 in z, the box has a half depth of 2, so its front moves to 5 - 2 = 3.
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vec3::back, hit));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);  // radius 0.5 * 3
    EXPECT_NEAR(box->GetComponent<BoxCollider>()->GetBounds().Size().z, 4.0f, 1e-4f);
}

TEST(Queries, RayHitsTheChildColliderOfABody) {
    HeadlessWorld w(kStep);
    GameObject* zombie = w.Create("Zombie");
    auto* rb = zombie->AddComponent<Rigidbody>();
    // Without gravity the step below leaves the body at y = 0, so the two ray heights keep
    // matching the capsule and the head.
    rb->SetUseGravity(false);
    auto* body = zombie->AddComponent<CapsuleCollider>();
    GameObject* head = w.Create("Head", zombie);
    head->GetTransform()->SetLocalPosition({0, 1.4f, 0});
    head->AddComponent<SphereCollider>()->SetRadius(0.3f);
    // Only the root is moved. The head follows as its child to (0, 1.4, 5), and its front is at 5
    // - 0.3 = 4.7.
    zombie->GetTransform()->SetPosition({0, 0, 5});
    w.Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 1.4f, 0), Vec3::forward, hit));
    EXPECT_EQ(hit.collider->GetGameObject(), head);
    // The head has no Rigidbody of its own; the hit must name the one on its parent, while the
    // collider and its object remain the head's.
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_NEAR(hit.distance, 4.7f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vec3::forward, hit));
    EXPECT_EQ(hit.collider, body);
    EXPECT_NEAR(hit.distance, 4.5f, 5e-3f);  // rounded shapes are found to a few millimetres
}

TEST(Queries, MeshColliderIsHitOnItsTriangles) {
    HeadlessWorld w(kStep);
    GameObject* g = w.Create("Floor");
    g->GetTransform()->SetPosition({0, -1, 0});
    // The four corners form a flat 10 by 10 square split into two triangles; with the object at y
    // = -1 the surface lies at that height.
    g->AddComponent<MeshCollider>()->SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(1, 3, 1), Vec3::down, hit));
    EXPECT_NEAR(hit.point.y, -1.0f, 1e-4f);
    // Only the normal's size along Y is checked, so the test does not depend on which side of the
    // triangles it points to.
    EXPECT_NEAR(std::fabs(hit.normal.y), 1.0f, 1e-4f);
    // x = 6 is past the square's edge at 5, so the ray falls beside the mesh.
    EXPECT_FALSE(Physics::Raycast(Vector3(6, 3, 1), Vec3::down));
    // And bodies land on it.
    GameObject* ball = MakeBall(w, "Ball", {0, 1, 0}, 0.5f);
    w.StepSeconds(2.0f);
    // At rest the ball's centre is one radius above the surface: -1 + 0.5 = -0.5.
    EXPECT_NEAR(ball->GetTransform()->Position().y, -0.5f, 0.05f);
}

TEST(Queries, CharacterControllerSlidesAlongWallsAndStandsOnGround) {
    HeadlessWorld w(kStep);
    // The journal is static and may still hold entries from an earlier test.
    ContactJournal::lines.clear();
    MakeBox(w, "Ground", {0, -0.5f, 0}, {40, 1, 40});
    MakeBox(w, "Wall", {0, 1, 3}, {10, 2, 1});
    MakeBox(w, "Step", {-3, 0.1f, 0}, {1, 0.2f, 4});
    MakeBox(w, "Zone", {3, 1, 0}, {1, 2, 1}, true);
    GameObject* hero = w.Create("Hero");
    hero->GetTransform()->SetPosition({0, 1.1f, 0});
    auto* cc = hero->AddComponent<CharacterController>();
    hero->AddComponent<ContactJournal>();
    // Falls onto the ground.
    for (int i = 0; i < 20; ++i) cc->Move({0, -0.1f, 0});
    EXPECT_TRUE(cc->IsGrounded());
    EXPECT_NEAR(hero->GetTransform()->Position().y, 1.0f, 0.1f);
    // Walks diagonally into the wall: stops at it and slides along it.
    for (int i = 0; i < 40; ++i) cc->Move({0.05f, -0.01f, 0.1f});
    Vector3 p = hero->GetTransform()->Position();
    EXPECT_NEAR(p.z, 2.0f, 0.1f);  // wall face at 2.5, radius 0.5
    EXPECT_GT(p.x, 1.5f);
    EXPECT_TRUE(cc->GetCollisionFlags() & CollisionFlags::Sides);
    // Walks over the low step rather than stopping at it.
    hero->GetTransform()->SetPosition({0, 1.0f, 0});
    // The low step fills x from -3.5 to -2.5 with its top at 0.2. The moves ask for 6 m, so ending
    // beyond -5 means the hero got across.
    for (int i = 0; i < 60; ++i) cc->Move({-0.1f, -0.05f, 0});
    EXPECT_LT(hero->GetTransform()->Position().x, -5.0f);
    // Walking through the trigger raises its events.
    ContactJournal::lines.clear();
    hero->GetTransform()->SetPosition({3, 1.0f, 0});
    // The hero was put inside the zone by its transform, without a Move, so this step is what
    // notices the overlap. Both objects carry a journal, hence one entry from each side.
    w.Step();
    EXPECT_EQ(ContactJournal::Take(), "Zone.TriggerEnter(Hero) Hero.TriggerEnter(Zone)");
}

TEST(Queries, ClosestPointAndBoundsOfEachShape) {
    HeadlessWorld w(kStep);
    GameObject* g = w.Create("Shapes");
    g->GetTransform()->SetPosition({10, 0, 0});
    g->GetTransform()->SetEulerAngles({0, 0, 90});  // local Y now points along world -X
    auto* box = g->AddComponent<BoxCollider>();
    box->SetSize({1, 4, 1});
    auto* sphere = g->AddComponent<SphereCollider>();
    // Local (0, 2, 0) becomes world (-2, 0, 0) under the rotation, which puts the centre at x = 10
    // - 2 = 8.
    sphere->SetCenter({0, 2, 0});
    auto* capsule = g->AddComponent<CapsuleCollider>();
    capsule->SetHeight(4);
    // Direction 1 is the local Y axis, which the rotation lays along world X. The height of 4
    // includes the round ends, so the cap centres are 1.5 from the middle, at x = 8.5 and 11.5.
    capsule->SetDirection(1);
    struct Case {
        Collider* collider;
        Vector3 query, expected;
    } cases[] = {
        {box, {0, 0, 0}, {8, 0, 0}},          // the box's far end along its long axis
        {box, {10.2f, 0.1f, 0}, {10.2f, 0.1f, 0}},  // inside: the point itself
        {sphere, {8, 5, 0}, {8, 0.5f, 0}},    // sphere centred at world (8, 0, 0)
        {capsule, {11.5f, 3, 0}, {11.5f, 0.5f, 0}},  // above a cap centre (11.5, 0, 0)
        {capsule, {14, 0, 0}, {12, 0, 0}},          // beyond the end of the axis
        {capsule, {10, -4, 0}, {10, -0.5f, 0}},   // beside the middle
    };
    for (const Case& c : cases) {
        Vector3 p = c.collider->ClosestPoint(c.query);
        // Comparing the distance between the points with zero checks all three coordinates at
        // once.
        EXPECT_NEAR(Vec3::Distance(p, c.expected), 0.0f, 1e-3f) << c.collider->Type().name << " " << c.query.x
                                                                 << "," << c.query.y;
    }
    // Bounds are measured along the world axes, so the capsule's height shows up in X and its
    // diameter of 1 in Y.
    Bounds b = capsule->GetBounds();
    EXPECT_NEAR(b.Size().x, 4.0f, 1e-3f);
    EXPECT_NEAR(b.Size().y, 1.0f, 1e-3f);
    EXPECT_NEAR(box->GetBounds().Size().x, 4.0f, 1e-3f);
}

TEST(Queries, ColliderRaycastSeesOnlyThatCollider) {
    HeadlessWorld w(kStep);
    Corridor corridor(w);
    auto* far = GameObject::Find("Far")->GetComponent<BoxCollider>();
    RaycastHit hit;
    // The same ray crosses Near and Sensor first, but asking the collider directly leaves them
    // out, so Far is reported at its front face.
    ASSERT_TRUE(far->Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, 100));
    EXPECT_EQ(hit.collider, far);
    EXPECT_NEAR(hit.distance, 5.75f, 1e-3f);
    // A limit of 5 falls short of the face at 5.75.
    EXPECT_FALSE(far->Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, 5));
    far->SetEnabled(false);
    // A disabled collider must report a miss even when it is asked directly.
    EXPECT_FALSE(far->Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, 100));
}

TEST(Queries, CharacterControllerWalksUpGentleSlopesOnly) {
    struct Case {
        float degrees;
        bool climbs;
    } cases[] = {{25.0f, true}, {65.0f, false}};
    for (const Case& c : cases) {
        HeadlessWorld w(kStep);
        MakeBox(w, "Ground", {0, -0.5f, 0}, {40, 1, 40});
        // A long ramp rising towards +X from x = 2.
        float rad = c.degrees * Mathf::Deg2Rad;
        // The centre is placed half the ramp's length up the slope, so its lower end stays at (2,
        // 0) whatever the angle. At 25 degrees the centre is at about (6.5, 2.1).
        GameObject* ramp = MakeBox(w, "Ramp", {2 + 5 * std::cos(rad), 5 * std::sin(rad), 0}, {10, 0.2f, 4});
        ramp->GetTransform()->SetEulerAngles({0, 0, c.degrees});
        GameObject* hero = w.Create("Hero");
        hero->GetTransform()->SetPosition({0, 1.1f, 0});
        auto* cc = hero->AddComponent<CharacterController>();
        w.Step();  // the ramp's rotation reaches the physics world
        // The first ten moves also press the hero down onto the ground. Altogether 6 m along X are
        // asked for, about 4 m past the ramp's foot, which at 25 degrees means a rise of roughly
        // 1.9 m.
        for (int i = 0; i < 120; ++i) cc->Move({0.05f, i < 10 ? -0.2f : 0.0f, 0});
        float y = hero->GetTransform()->Position().y;
        // Standing on the flat ground puts the centre near y = 1, so a height above 2 can only
        // come from climbing the ramp.
        EXPECT_EQ(y > 2.0f, c.climbs) << c.degrees << " degrees: height " << y;
        if (c.climbs) {
            // The later moves have no downward part, yet a hero on the gentle slope must still
            // count as grounded.
            EXPECT_TRUE(cc->IsGrounded());
        }
    }
}

TEST(Queries, NoWorldMeansNoHits) {
    // The world exists here but holds no colliders, so each query has to come back empty.
    HeadlessWorld w(kStep);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vec3::forward, hit));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 10).empty());
    // A direction of zero length must simply give no hit.
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 0)));
}

}  // namespace
}  // namespace gn::test
