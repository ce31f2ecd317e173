// Bombs and bear traps: when they go off, whom they hurt and how often, and that they
// leave nothing behind.
#include <gtest/gtest.h>

#include <vector>

#include "../zombies/ZombieTestKit.h"
#include "game/combat/BearTrapController.h"
#include "game/combat/BombController.h"
#include "game/frame/CameraShake.h"
#include "platform/Settings.h"
#include "platform/animation/Animator.h"
#include "platform/core/PrefabLibrary.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"

namespace gn::game::test {
namespace {

// With designated initialisers a test names only what it changes: {.time = 0.5f} keeps the 4 m
// radius and the damage of 2.
struct BombSetup {
    float time = 3.0f;
    float radius = 4.0f;
    int damage = 2;
};

// The bomb removes itself after its blast, so the returned pointer goes stale. A test that looks
// at the bomb afterwards has to hold it in a Ref.
BombController* MakeBomb(HeadlessWorld& w, const Vector3& at, const BombSetup& s = {}) {
    GameObject* b = w.Create("Bomb");
    // The object stays inactive until its fields are filled, so the component comes alive with
    // this fuse, radius and damage and not with its defaults.
    b->SetActive(false);
    b->GetTransform()->SetPosition(at);
    // The body is a child of its own so that the blast can hide it while the bomb object stays
    // active and finishes its time.
    GameObject* body = w.Create("Body", b);
    auto* bomb = b->AddComponent<BombController>();
    bomb->explosionTime = s.time;
    bomb->explosionRadius = s.radius;
    bomb->explosionDamage = s.damage;
    bomb->objectRenderer = Ref<GameObject>(body);
    b->SetActive(true);
    return bomb;
}

// A zombie that stands where it is put.
GameObject* StandingZombie(HeadlessWorld& w, const Vector3& at, int health) {
    // Both the stationary setting and the chasing flag are set, so the distance to the bomb or
    // trap stays the one the test chose.
    GameObject* z = MakeZombie(w, at, {.healthPoints = health, .stationary = true});
    z->GetComponent<BaseZombieController>()->isChasingPlayer = false;
    return z;
}

// It can also be asked about a zombie that has just died, whose health is then 0 or less, but not
// once the object is gone.
int Health(GameObject* z) { return z->GetComponent<ZombieHealth>()->HealthPoints(); }

// A second collider on a child: the blast reaches the zombie through each.
void AddHeadCollider(HeadlessWorld& w, GameObject* zombie) {
    // The head carries the zombie tag but no health of its own, so the blast has to look for the
    // health further up, on the parent.
    GameObject* head = w.Create("Head", zombie);
    head->SetTag(GlobalVariables::ZombieTag);
    // With radius 0.3 the head reaches from 1.8 to 2.4 m above the zombie's origin. For a zombie
    // at (1, 0, 1) its centre is about 2.5 m from a bomb at the origin, well inside 4 m.
    head->GetTransform()->SetLocalPosition({0, 2.1f, 0});
    head->AddComponent<SphereCollider>()->SetRadius(0.3f);
}

// Damage counts per collider and not per zombie: one collider takes 10 down to 8, two take it down
// to 6. The cases share one world, so a single blast has to settle them all.
TEST(Bomb, ExplodesAfterItsTimeAndHurtsEachZombieColliderInsideItsRadiusOnce) {
    // At 4.6 m the capsule's near side is 4.6 - 0.4 = 4.2 m away, just beyond the 4 m sphere, so
    // that zombie keeps its 10 points.
    struct Case {
        const char* name;
        Vector3 at;
        bool head;
        int healthAfter;  // from 10, damage 2
    };
    // The body capsule has radius 0.4: at 4.3 m its side still reaches into the 4 m sphere.
    const Case cases[] = {
        {"at the bomb", {0, 0, 0}, false, 8},
        {"inside", {2.5f, 0, 0}, false, 8},
        {"its edge overlaps the sphere", {0, 0, 4.3f}, false, 8},
        {"just outside", {0, 0, 4.6f}, false, 10},
        {"far away", {20, 0, 0}, false, 10},
        {"two colliders inside", {1, 0, 1}, true, 6},
    };
    HeadlessWorld w;
    PlayerStandIn links;
    MakeDamagePool(w);
    std::vector<GameObject*> zombies;
    for (const Case& c : cases) {
        GameObject* z = StandingZombie(w, c.at, 10);
        if (c.head) AddHeadCollider(w, z);
        zombies.push_back(z);
    }
    // The player stands 1 m from the bomb, well inside its radius, to show that the blast does not
    // switch the player off.
    GameObject* player = MakePlayer(w, {1, 0, 0}, true);
    w.Step(2);
    // The Ref turns false when the bomb destroys itself, which the last check needs; a raw pointer
    // would dangle there.
    Ref<BombController> bomb(MakeBomb(w, {0, 0, 0}));
    // The checks at 2.9 s and 3.1 s enclose the 3 s fuse, so a blast that is early or late fails
    // one of them.
    w.StepSeconds(2.9f);
    for (size_t i = 0; i < zombies.size(); ++i) EXPECT_EQ(Health(zombies[i]), 10) << cases[i].name << ": before";
    EXPECT_FALSE(bomb->HasExploded());
    w.StepSeconds(0.2f);
    // The bomb must still exist just after the blast, and the lines below read it, so the test
    // stops here if it does not.
    ASSERT_TRUE(bomb);
    EXPECT_TRUE(bomb->HasExploded());
    for (size_t i = 0; i < zombies.size(); ++i) EXPECT_EQ(Health(zombies[i]), cases[i].healthAfter) << cases[i].name;
    EXPECT_FALSE(bomb->objectRenderer->ActiveSelf()) << "the body is hidden at the blast";
    EXPECT_TRUE(player->ActiveSelf());
    // Spent: gone once the blast has played out for the same time again.
    w.StepSeconds(3.0f);
    EXPECT_FALSE(bomb) << "the spent bomb was removed";
}

// With 2 health and 2 damage the first collider's hit already kills. The second collider leads to
// the same zombie, which must not die again.
TEST(Bomb, AZombieDyingOnItsFirstColliderTakesNoMoreDamage) {
    HeadlessWorld w;
    PlayerStandIn links;
    MakeDamagePool(w);
    GameObject* z = StandingZombie(w, {1, 0, 0}, 2);
    AddHeadCollider(w, z);
    int deaths = 0;
    // Deaths are counted through the event because the health alone, being 0 or less either way,
    // would not reveal a second death.
    EventConnection c = Connect(z->GetComponent<ZombieHealth>()->OnZombieDeath, [&](GameObject*) { ++deaths; });
    w.Step(2);
    MakeBomb(w, {0, 0, 0}, {.time = 0.5f, .damage = 2});
    w.StepSeconds(0.7f);
    EXPECT_EQ(deaths, 1);
    EXPECT_LE(Health(z), 0);
}

TEST(Bomb, ZombieTaggedCollidersWithoutZombieHealthAreLeftAlone) {
    HeadlessWorld w;
    PlayerStandIn links;
    MakeDamagePool(w);
    // A prop tagged as a zombie with no health anywhere above it, beside a real zombie.
    GameObject* prop = w.Create("Prop");
    prop->SetTag(GlobalVariables::ZombieTag);
    prop->GetTransform()->SetPosition({1, 0.5f, 0});
    prop->AddComponent<BoxCollider>();
    // The zombie is on the other side of the prop and still loses 2 points, so a tagged collider
    // without health is skipped and does not end the blast.
    GameObject* z = StandingZombie(w, {-1, 0, 0}, 10);
    w.Step(2);
    MakeBomb(w, {0, 0, 0}, {.time = 0.5f});
    w.StepSeconds(0.7f);
    EXPECT_EQ(Health(z), 8) << "the zombie beside the prop is still hurt";
    EXPECT_TRUE(prop->ActiveSelf());
}

// The fuses run independently. The first bomb is planted at 0 s and goes off at 3.0 s, the second
// is planted at 0.5 s and goes off at 3.5 s; the checks fall at 3.1 s and 3.6 s.
TEST(Bomb, TwoBombsPlantedInARowGoOffOneAfterTheOther) {
    HeadlessWorld w;
    PlayerStandIn links;
    MakeDamagePool(w);
    GameObject* z = StandingZombie(w, {1, 0, 0}, 10);
    w.Step(2);
    MakeBomb(w, {0, 0, 0});
    w.StepSeconds(0.5f);
    MakeBomb(w, {0, 0, 0});
    w.StepSeconds(2.6f);
    EXPECT_EQ(Health(z), 8);
    w.StepSeconds(0.5f);
    EXPECT_EQ(Health(z), 6);
}

TEST(Bomb, BadAuthoredValuesAreRefused) {
    struct Case {
        float time, radius;
        int damage;
    };
    HeadlessWorld w;
    GameObject* g = w.Create("Bomb");
    // The object is never activated, so no fuse runs and OnValidate() is the only thing under
    // test.
    g->SetActive(false);
    auto* bomb = g->AddComponent<BombController>();
    EXPECT_NO_THROW(bomb->OnValidate());
    // Each case breaks one value and keeps the other two good, so the refusal can only come from
    // that value: a negative time, a radius of 0 or a negative damage.
    for (Case c : {Case{-1.0f, 4.0f, 2}, Case{3.0f, 0.0f, 2}, Case{3.0f, 4.0f, -1}}) {
        bomb->explosionTime = c.time;
        bomb->explosionRadius = c.radius;
        bomb->explosionDamage = c.damage;
        EXPECT_ANY_THROW(bomb->OnValidate()) << c.time << " " << c.radius << " " << c.damage;
    }
}

TEST(Bomb, ThePrefabTicksBlastsLeavesAScorchMarkAndShakesTheViewUnlessSwitchedOff) {
    for (bool shaking : {true, false}) {
        HeadlessWorld w;
        PlayerStandIn links;
        MakeDamagePool(w);
        // The switch is kept in the settings and not in the world, so it outlasts each round and
        // has to be cleared at the end.
        CameraShake::SetEnabled(shaking);
        GameObject* tmpl = w.GetWorld().GetSystem<PrefabLibrary>().Get("Bomb");
        ASSERT_NE(tmpl, nullptr);
        // A health of 100 leaves room for the damage authored in the prefab, which the check below
        // reads from the bomb instead of repeating it.
        GameObject* z = StandingZombie(w, {2, 0, 0}, 100);
        w.Step(2);
        Ref<GameObject> b(Instantiate(tmpl, Vector3(0.0f), Quat::identity));
        auto* bomb = b->GetComponent<BombController>();
        ASSERT_NE(bomb, nullptr);
        // The reference is taken before the blast, because the bomb is gone by the time the mark
        // is looked at again.
        Ref<GameObject> scorch = bomb->scorchMark;
        ASSERT_TRUE(scorch);
        EXPECT_FALSE(scorch->ActiveSelf());
        w.StepSeconds(bomb->explosionTime + 0.05f);
        EXPECT_TRUE(bomb->HasExploded());
        EXPECT_EQ(Health(z), 100 - bomb->explosionDamage);
        EXPECT_TRUE(bomb->explosionParticles->IsPlaying());
        EXPECT_TRUE(scorch->ActiveSelf());
        EXPECT_EQ(CameraShake::Offset() != Vector3(0.0f), shaking) << "shaking " << shaking;
        // The bomb lasts its explosion time once more after the blast, so this step goes just past
        // its removal, while the scorch mark is still there.
        w.StepSeconds(bomb->explosionTime + 0.1f);
        EXPECT_FALSE(b) << "spent and removed";
        EXPECT_TRUE(scorch) << "the mark stays on the ground a while";
        EXPECT_EQ(CameraShake::Offset(), Vector3(0.0f)) << "the shake has died away";
        w.StepSeconds(20.0f);
        EXPECT_FALSE(scorch);
    }
    // Deleting the key brings back the default, both for the check below and for tests that run
    // later in the same process.
    Settings::DeleteKey(CameraShake::SettingsKey);
    EXPECT_TRUE(CameraShake::Enabled()) << "on by default";
}

// The trap removes itself after closing, so it is held by a Ref. The controller is a raw pointer
// and may be used only while trap is still true.
struct TrapKit {
    PlayerStandIn links;
    Ref<GameObject> trap;
    BearTrapController* controller = nullptr;

    explicit TrapKit(HeadlessWorld& w) {
        // The damage pool is made before the trap, so it is in place before anything can be hurt.
        MakeDamagePool(w);
        trap = Ref<GameObject>(Instantiate(w.GetWorld().GetSystem<PrefabLibrary>().Get("BearTrap"), Vector3(0.0f),
                                           Quat::identity));
        controller = trap->GetComponent<BearTrapController>();
    }
};

Collider* BodyOf(GameObject* z) { return z->GetComponent<Collider>(); }

TEST(BearTrap, TheFirstZombieInIsKilledTheTrapClosesAndIsGoneTwoSecondsLater) {
    HeadlessWorld w;
    TrapKit k(w);
    ASSERT_NE(k.controller, nullptr);
    // The zombies stand 5 and 6 m away, so physics does not spring the trap. The direct calls
    // below decide who comes first.
    GameObject* first = StandingZombie(w, {5, 0, 0}, 40);
    GameObject* second = StandingZombie(w, {6, 0, 0}, 40);
    w.Step();
    // Both step in during the same moment; the first reported is the one caught.
    k.controller->OnTriggerEnter(BodyOf(first));
    k.controller->OnTriggerEnter(BodyOf(second));
    EXPECT_LE(Health(first), 0);
    // The trap closes on the first zombie, so the second call finds it inactive and leaves all 40
    // points.
    EXPECT_EQ(Health(second), 40);
    EXPECT_FALSE(k.controller->IsActive());
    // The checks at 1.9 s and 2.1 s enclose the two seconds between closing and removal.
    w.StepSeconds(1.9f);
    EXPECT_TRUE(k.trap);
    w.StepSeconds(0.2f);
    EXPECT_FALSE(k.trap) << "removed two seconds after closing";
}

TEST(BearTrap, AZombieWalkingOntoItSpringsItThroughItsTrigger) {
    HeadlessWorld w;
    TrapKit k(w);
    GameObject* z = StandingZombie(w, {3, 0, 0}, 5);
    w.Step(2);
    EXPECT_TRUE(k.controller->IsActive());
    // Moving the zombie onto the trap leaves the contact to the physics step, so this also covers
    // the prefab's trigger collider, which the direct calls pass by.
    z->GetTransform()->SetPosition({0, 0, 0});
    w.StepSeconds(0.2f);
    EXPECT_FALSE(k.controller->IsActive());
    EXPECT_LE(Health(z), 0);
}

TEST(BearTrap, OnlyLiveZombieHealthSpringsIt) {
    HeadlessWorld w;
    TrapKit k(w);
    // Each candidate lacks one thing: this zombie has health but no tag, the prop has the tag but
    // no health, and the last call has no collider at all.
    GameObject* untagged = StandingZombie(w, {5, 0, 0}, 5);
    untagged->SetTag("Untagged");
    GameObject* prop = w.Create("Prop");
    prop->SetTag(GlobalVariables::ZombieTag);
    auto* propCollider = prop->AddComponent<BoxCollider>();
    w.Step();
    k.controller->OnTriggerEnter(BodyOf(untagged));
    k.controller->OnTriggerEnter(propCollider);
    k.controller->OnTriggerEnter(nullptr);
    EXPECT_TRUE(k.controller->IsActive()) << "still open";
    EXPECT_EQ(Health(untagged), 5);
    // Three seconds exceed the two-second removal delay, so a trap that had closed unnoticed would
    // be gone by now.
    w.StepSeconds(3.0f);
    EXPECT_TRUE(k.trap) << "an open trap stays";
}

}  // namespace
}  // namespace gn::game::test
