// Trigger events through sequences of moves, activation changes and destruction.
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace gn::test {
namespace {

constexpr float kStep = 0.02f;

// One change to the scene followed by a single step. An empty expected string demands silence,
// because the journal of that step is compared whole.
struct Action {
    const char* what;      // in, out, stay, deactivate, activate, destroy, disable, enable,
                           // zoneOff, zoneOn, zoneDestroy, and the mover's layer: seenLayer
                           // (one the zone meets too), unseenLayer (one it ignores), plainLayer
    const char* expected;  // the journal of the one step after it
};

// The flags choose whether the mover gets a Rigidbody and which colliders are triggers. The
// actions run in order in one world, so each expected journal depends on the actions before it.
struct Case {
    const char* name;
    bool moverHasBody;
    bool moverIsTrigger;
    bool zoneIsTrigger;
    std::vector<Action> actions;
};

// The zone comes first because the test creates it before the mover, and callbacks follow the
// order in which colliders were enabled.
const char* const kEnter = "Zone.TriggerEnter(Mover) Mover.TriggerEnter(Zone)";
const char* const kStay = "Zone.TriggerStay(Mover) Mover.TriggerStay(Zone)";
const char* const kExit = "Zone.TriggerExit(Mover) Mover.TriggerExit(Zone)";
// Once the zone is enabled again it comes after the mover.
const char* const kEnterLater = "Mover.TriggerEnter(Zone) Zone.TriggerEnter(Mover)";
const char* const kStayLater = "Mover.TriggerStay(Zone) Zone.TriggerStay(Mover)";

// Switching an object or a collider off raises no exit, so those rows expect silence, and
// switching it on again while the two still overlap gives an enter, not a stay. A move to a layer
// the zone ignores differs: both objects stay active, so an exit is due, and returning to layer 0
// gives a new enter.
const Case kCases[] = {
    {"enter, stay, exit", true, false, true,
     {{"stay", ""}, {"in", kEnter}, {"stay", kStay}, {"out", kExit}, {"stay", ""}}},
    {"deactivated inside, activated inside enters again", true, false, true,
     {{"in", kEnter}, {"deactivate", ""}, {"stay", ""}, {"activate", kEnter}, {"stay", kStay}}},
    {"deactivated inside, moved out, activated: nothing", true, false, true,
     {{"in", kEnter}, {"deactivate", ""}, {"out", ""}, {"activate", ""}, {"in", kEnter}}},
    // Destroy takes effect at the end of the frame: in that frame's step only the survivor
    // hears the stay; then no exit on either side.
    {"destroyed inside: no exit on either side", true, false, true,
     {{"in", kEnter}, {"destroy", "Zone.TriggerStay(Mover)"}, {"stay", ""}, {"stay", ""}}},
    {"collider disabled inside, enabled again", true, false, true,
     {{"in", kEnter}, {"disable", ""}, {"stay", ""}, {"enable", kEnter}, {"out", kExit}}},
    {"zone deactivated around the mover", true, false, true,
     {{"in", kEnter}, {"zoneOff", ""}, {"out", ""}, {"zoneOn", ""}, {"in", kEnterLater}}},
    {"zone reactivated around the mover enters", true, false, true,
     {{"in", kEnter}, {"zoneOff", ""}, {"zoneOn", kEnterLater}, {"stay", kStayLater}}},
    {"zone destroyed around the mover", true, false, true,
     {{"in", kEnter}, {"zoneDestroy", "Mover.TriggerStay(Zone)"}, {"stay", ""}, {"out", ""}}},
    {"a static collider moved into a static trigger raises nothing", false, false, true,
     {{"in", ""}, {"stay", ""}, {"out", ""}}},
    {"a trigger on a kinematic body entering a solid wall", true, true, false,
     {{"in", kEnter}, {"stay", kStay}, {"out", kExit}}},
    {"two triggers, one with a body", true, true, true, {{"in", kEnter}, {"out", kExit}}},
    // A player going invulnerable changes layer: the volumes it stands in must not think
    // it left if they still meet the new layer.
    {"a layer change the zone still meets keeps the mover inside", true, false, true,
     {{"in", kEnter}, {"seenLayer", kStay}, {"stay", kStay}, {"plainLayer", kStay}}},
    {"a layer the zone ignores leaves it, and the old one enters again", true, false, true,
     {{"in", kEnter}, {"unseenLayer", kExit}, {"stay", ""}, {"plainLayer", kEnter}}},
};

constexpr int kSeenLayer = 20;
constexpr int kUnseenLayer = 21;

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class TriggerSequence : public ::testing::TestWithParam<Case> {};

TEST_P(TriggerSequence, RaisesTheExpectedJournal) {
    const Case& c = GetParam();
    HeadlessWorld w(kStep);
    // The journal and its stay switch are static, so what an earlier test left there would
    // otherwise count here.
    ContactJournal::lines.clear();
    ContactJournal::recordStays = true;
    // Layer rules are set through a static call and not on this world, so the same pair is set
    // back once the actions are done.
    Physics::IgnoreLayerCollision(kUnseenLayer, 0);
    GameObject* zone = MakeBox(w, "Zone", {0, 0, 0}, {2, 2, 2}, c.zoneIsTrigger);
    GameObject* mover = MakeBall(w, "Mover", {5, 0, 0}, 0.25f, c.moverHasBody);
    mover->GetComponent<SphereCollider>()->SetIsTrigger(c.moverIsTrigger);
    // A kinematic body is not moved by gravity or contacts, so the mover stands just where the
    // actions put it. Rows without a body get null here.
    if (auto* rb = mover->GetComponent<Rigidbody>()) rb->SetIsKinematic(true);
    // The branches below go through these references without a check, so a row that has destroyed
    // one object may afterwards act only on the other: after destroy come plain stays, after
    // zoneDestroy the mover alone is moved.
    Ref<GameObject> moverRef(mover), zoneRef(zone);
    int step = 0;
    for (const Action& a : c.actions) {
        std::string what = a.what;
        if (what == "in") moverRef->GetTransform()->SetPosition({0.5f, 0, 0});
        else if (what == "out") moverRef->GetTransform()->SetPosition({5, 0, 0});
        else if (what == "deactivate") moverRef->SetActive(false);
        else if (what == "activate") moverRef->SetActive(true);
        else if (what == "destroy") Destroy(moverRef.Get());
        else if (what == "disable") moverRef->GetComponent<SphereCollider>()->SetEnabled(false);
        else if (what == "enable") moverRef->GetComponent<SphereCollider>()->SetEnabled(true);
        else if (what == "zoneOff") zoneRef->SetActive(false);
        else if (what == "zoneOn") zoneRef->SetActive(true);
        else if (what == "zoneDestroy") Destroy(zoneRef.Get());
        else if (what == "seenLayer") moverRef->SetLayer(kSeenLayer);
        else if (what == "unseenLayer") moverRef->SetLayer(kUnseenLayer);
        else if (what == "plainLayer") moverRef->SetLayer(0);
        else ASSERT_EQ(what, "stay");
        w.Step();
        EXPECT_EQ(ContactJournal::Take(), a.expected) << c.name << ", step " << step << " (" << a.what << ")";
        ++step;
    }
    Physics::IgnoreLayerCollision(kUnseenLayer, 0, false);
}

INSTANTIATE_TEST_SUITE_P(Triggers, TriggerSequence, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // GoogleTest wants letters, digits and underscores in a test name, so
                             // the rest is dropped: "enter, stay, exit" becomes enterstayexit. Two
                             // rows must still differ after that, since duplicate names are
                             // rejected.
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

TEST(Triggers, ABodyStartingInsideIsReportedOnTheFirstStepWhateverLayerItTookBefore) {
    // As a scene starts: the zone and the body are made overlapping, and the body changes
    // layer (an invulnerable player) before anything has been stepped.
    for (int layer : {0, kSeenLayer}) {
        SCOPED_TRACE(layer);
        HeadlessWorld w(kStep);
        ContactJournal::lines.clear();
        ContactJournal::recordStays = false;
        MakeBox(w, "Zone", {0, 0, 0}, {4, 4, 4}, true);
        GameObject* m = MakeBall(w, "Mover", {0.5f, 0, 0}, 0.3f);
        m->GetComponent<Rigidbody>()->SetIsKinematic(true);
        // Changing layer before the first step must neither lose the overlap nor report it twice:
        // layers 0 and 20 both give a single enter for each side.
        m->SetLayer(layer);
        w.Step();
        EXPECT_EQ(ContactJournal::Take(), kEnter);
    }
}

TEST(Triggers, ADynamicBodyFallingThroughEntersThenExits) {
    HeadlessWorld w(kStep);
    ContactJournal::lines.clear();
    ContactJournal::recordStays = false;
    MakeBox(w, "Zone", {0, 0, 0}, {2, 0.5f, 2}, true);
    MakeBall(w, "Ball", {0, 2, 0}, 0.2f);
    // With gravity of 9.81 a fall of 1.2 seconds covers about 7 units, so the ball goes from y = 2
    // to about -5, well out of the zone below.
    w.StepSeconds(1.2f);
    EXPECT_EQ(ContactJournal::Take(),
              "Zone.TriggerEnter(Ball) Ball.TriggerEnter(Zone) Zone.TriggerExit(Ball) Ball.TriggerExit(Zone)");
}

TEST(Triggers, EventsReachTheBodyObjectOfAChildTrigger) {
    HeadlessWorld w(kStep);
    ContactJournal::lines.clear();
    ContactJournal::recordStays = false;
    MakeBox(w, "Zone", {0, 0, 0}, {2, 2, 2}, true);
    GameObject* car = w.Create("Car");
    car->GetTransform()->SetPosition({5, 0, 0});
    car->AddComponent<Rigidbody>()->SetIsKinematic(true);
    car->AddComponent<ContactJournal>();
    GameObject* sensor = w.Create("Sensor", car);
    sensor->AddComponent<SphereCollider>()->SetRadius(0.3f);
    sensor->AddComponent<ContactJournal>();
    w.Step();
    car->GetTransform()->SetPosition({0, 0, 0});
    w.Step();
    // The zone is told of the Sensor, which holds the collider, while both the Sensor and the Car
    // above it, which holds the body, hear of the zone.
    EXPECT_EQ(ContactJournal::Take(),
              "Zone.TriggerEnter(Sensor) Sensor.TriggerEnter(Zone) Car.TriggerEnter(Zone)");
}

TEST(Triggers, OrderIsTheOrderCollidersWereEnabled) {
    // Three movers enter one zone in the same step; each side hears in enabling order,
    // whatever the order Bullet found the pairs in.
    HeadlessWorld w(kStep);
    ContactJournal::lines.clear();
    ContactJournal::recordStays = false;
    GameObject* c = MakeBall(w, "C", {9, 0, 0}, 0.2f);
    GameObject* a = MakeBall(w, "A", {7, 0, 0}, 0.2f);
    MakeBox(w, "Zone", {0, 0, 0}, {4, 4, 4}, true);
    GameObject* b = MakeBall(w, "B", {8, 0, 0}, 0.2f);
    // The moves run in the order A, B, C and put them at x = -1, 0 and 1, all in the zone.
    // Creation ran C, A, Zone, B, so C and A hear before the zone does, and the zone hears before
    // B; neither moving order nor position explains that result.
    for (GameObject* g : {a, b, c}) {
        g->GetComponent<Rigidbody>()->SetIsKinematic(true);
        g->GetTransform()->SetPosition(g->GetTransform()->Position() - Vector3(8, 0, 0));
    }
    w.Step();
    EXPECT_EQ(ContactJournal::Take(),
              "C.TriggerEnter(Zone) Zone.TriggerEnter(C) A.TriggerEnter(Zone) Zone.TriggerEnter(A) "
              "Zone.TriggerEnter(B) B.TriggerEnter(Zone)");
}

TEST(Triggers, ABulletThatPoolsItselfOnHitIsStillReportedToItsTarget) {
    HeadlessWorld w(kStep);
    ContactJournal::lines.clear();
    ContactJournal::recordStays = false;
    GameObject* bullet = MakeBall(w, "Bullet", {-3, 1, 0}, 0.1f);
    bullet->GetComponent<SphereCollider>()->SetIsTrigger(true);
    bullet->GetComponent<Rigidbody>()->SetIsKinematic(true);
    // The bullet goes inactive inside its own callback, and the zombie's half of the same contact
    // must still follow.
    bullet->GetComponent<ContactJournal>()->deactivateSelfOnContact = true;
    GameObject* zombie = MakeBox(w, "Zombie", {0, 1, 0}, {1, 2, 1});
    zombie->AddComponent<Rigidbody>()->SetIsKinematic(true);
    // Ten moves of 0.5 would carry the bullet from x = -3 to 2, through the zombie at 0. It stops
    // moving once inactive, but the steps go on, so a late exit or a second enter would show in
    // the journal.
    for (int i = 0; i < 10; ++i) {
        if (bullet->ActiveSelf()) bullet->GetTransform()->SetPosition(bullet->GetTransform()->Position() + Vector3(0.5f, 0, 0));
        w.Step();
    }
    EXPECT_FALSE(bullet->ActiveSelf());
    EXPECT_EQ(ContactJournal::Take(), "Bullet.TriggerEnter(Zombie) Zombie.TriggerEnter(Bullet)");
}

TEST(Triggers, DeactivatingItselfInsideEnterStopsItsOwnCallbacks) {
    HeadlessWorld w(kStep);
    ContactJournal::lines.clear();
    // Stays are recorded here so that a pair kept alive after the zone went inactive would show up
    // in the three later steps.
    ContactJournal::recordStays = true;
    GameObject* zone = MakeBox(w, "Zone", {0, 0, 0}, {2, 2, 2}, true);
    zone->GetComponent<ContactJournal>()->deactivateSelfOnContact = true;
    GameObject* m = MakeBall(w, "Mover", {0, 0, 0}, 0.2f);
    m->GetComponent<Rigidbody>()->SetIsKinematic(true);
    w.Step();
    // The mover still hears of the zone it touched; the zone, now inactive, hears no more.
    EXPECT_EQ(ContactJournal::Take(), "Zone.TriggerEnter(Mover) Mover.TriggerEnter(Zone)");
    w.Step(3);
    EXPECT_EQ(ContactJournal::Take(), "");
    // Silence alone could hide a pair that is still stored, so the count is checked as well.
    EXPECT_EQ(PhysicsWorld::Get().ContactPairCount(), 0);
}

}  // namespace
}  // namespace gn::test
