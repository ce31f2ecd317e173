// The sniper: which zombie it aims at, how often it fires, how it turns, and what it
// does with a zombie that is dead, put away or straight below it.
#include <gtest/gtest.h>

#include "game/frame/GlobalVariables.h"
#include "game/survivors/SniperController.h"
#include "game/zombies/ZombieHealth.h"
#include "platform/core/Time.h"
#include "platform/physics/SphereCollider.h"
#include "support/HeadlessWorld.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;

// Drives a SniperController by calling its trigger handlers with the colliders of hand-made
// zombies and stepping frames. Entering and leaving choose the target at once; aiming, firing and
// letting go of dead or vanished targets happen as frames pass. Shooting rate is the time in
// seconds between shots, so a large one keeps further shots out of tests about something else. The
// collider sits on a child and the health on the root, so the sniper has to find its way from one
// to the other.
struct Zombie {
    GameObject* object;
    Collider* collider;
    ZombieHealth* health;
};

// Root and body both get the tag, so a different tag makes an object that is a zombie in
// everything but its tag.
Zombie MakeZombie(HeadlessWorld& w, Vector3 at, int health = 100, const std::string& tag = GlobalVariables::ZombieTag) {
    GameObject* g = w.Create("Zombie");
    g->SetTag(tag);
    g->GetTransform()->SetPosition(at);
    auto* zh = g->AddComponent<ZombieHealth>();
    zh->healthPoints = zh->maxHealthPoints = health;
    // The collider on a child, as on the zombie prefab's body.
    GameObject* body = w.Create("Body", g);
    body->SetTag(tag);
    Collider* c = body->AddComponent<SphereCollider>();
    return {g, c, zh};
}

SniperController* MakeSniper(HeadlessWorld& w, float rate = 1.0f, int damage = 10) {
    GameObject* g = w.Create("Sniper");
    auto* s = g->AddComponent<SniperController>();
    s->shootingRate = rate;
    s->damage = damage;
    // One frame without a target, so the sniper has started before any zombie enters.
    w.Step();
    return s;
}

// No frame is stepped after MakeSniper, so each Target() shows the handler's immediate answer with
// no shot in between.
TEST(SniperController, AimsAtTheLastZombieInRangeAndDropsItWhenItLeaves) {
    HeadlessWorld w;
    SniperController* s = MakeSniper(w, 100.0f);
    Zombie a = MakeZombie(w, {10, 0, 0});
    Zombie b = MakeZombie(w, {0, 0, 10});
    // It has a ZombieHealth like the others, so it is the tag that must turn it away.
    Zombie prop = MakeZombie(w, {5, 0, 5}, 100, "Untagged");
    s->OnTriggerEnter(a.collider);
    EXPECT_EQ(s->Target(), a.health);
    s->OnTriggerEnter(b.collider);
    EXPECT_EQ(s->Target(), b.health) << "the newcomer replaces the target";
    s->OnTriggerEnter(prop.collider);
    EXPECT_EQ(s->Target(), b.health) << "only zombies are aimed at";
    s->OnTriggerExit(a.collider);
    EXPECT_EQ(s->Target(), b.health) << "another zombie leaving changes nothing";
    s->OnTriggerExit(b.collider);
    EXPECT_EQ(s->Target(), nullptr);
}

TEST(SniperController, FiresOncePerShootingRateFromTheFirstFrameWithATarget) {
    HeadlessWorld w;
    SniperController* s = MakeSniper(w, 0.5f, 1);
    Zombie z = MakeZombie(w, {10, 0, 0}, 1000);
    // Less than the rate of 0.5, so the shot in the next frame shows that a new target need not
    // wait out a full interval.
    w.StepSeconds(0.2f);
    s->OnTriggerEnter(z.collider);
    w.Step();
    EXPECT_EQ(z.health->HealthPoints(), 999) << "the first shot at once";
    w.StepSeconds(2.0f);
    // One shot every half second: four more in two seconds (give or take the frame edge).
    int shots = 1000 - z.health->HealthPoints();
    // The count includes the first shot: at 0, 0.5, 1.0 and 1.5 seconds that makes four, and the
    // one due at 2.0 may fall on either side of the last frame.
    EXPECT_GE(shots, 4);
    EXPECT_LE(shots, 5);
}

TEST(SniperController, TurnsToFaceTheTargetOnTheLevelAndKeepsItsHeadingStraightAbove) {
    HeadlessWorld w;
    SniperController* s = MakeSniper(w, 100.0f, 1);
    s->GetTransform()->SetPosition({0, 8, 0});
    Zombie z = MakeZombie(w, {10, 0, 10}, 1000);
    s->OnTriggerEnter(z.collider);
    w.Step();
    Vector3 forward = s->GetTransform()->Forward();
    EXPECT_NEAR(forward.y, 0.0f, 1e-4f) << "the height difference is ignored";
    // The offset (10, -8, 10) without its height is (10, 0, 10), of length 14.142, and 10 / 14.142
    // = 0.7071.
    EXPECT_NEAR(forward.x, 0.7071f, 1e-3f);
    EXPECT_NEAR(forward.z, 0.7071f, 1e-3f);
    // Straight below: no horizontal offset, the heading stays.
    z.object->GetTransform()->SetPosition({0, 0, 0});
    w.Step();
    Vector3 kept = s->GetTransform()->Forward();
    EXPECT_NEAR(kept.x, forward.x, 1e-4f);
    EXPECT_NEAR(kept.z, forward.z, 1e-4f);
    // A zero offset has no direction, and normalising it could give NaN, which would then spoil
    // the rotation.
    EXPECT_FALSE(std::isnan(kept.x));
}

TEST(SniperController, DropsAZombieItKillsAndShootsAKilledOneOnceMoreWithoutDamage) {
    HeadlessWorld w;
    SniperController* s = MakeSniper(w, 0.5f, 10);
    // Health equals damage, so a single shot kills and the target is dropped in the same frame.
    Zombie z = MakeZombie(w, {10, 0, 0}, 10);
    w.StepSeconds(0.1f);
    s->OnTriggerEnter(z.collider);
    w.Step();
    EXPECT_LE(z.health->HealthPoints(), 0);
    EXPECT_EQ(s->Target(), nullptr);

    // Killed by the player while aimed at: one more shot at the next shot time, then none.
    Zombie other = MakeZombie(w, {0, 0, 12}, 50);
    s->OnTriggerEnter(other.collider);
    // Longer than one interval, so one shot lands (50 - 10 = 40) and the zombie stays the target.
    w.StepSeconds(0.6f);
    ASSERT_EQ(s->Target(), other.health);
    // The sniper is not told of this death; it finds out at its next shot, which falls within the
    // 0.6 seconds below.
    other.health->SetHealthPoints(0);
    w.StepSeconds(0.6f);
    EXPECT_EQ(other.health->HealthPoints(), 0) << "no damage to the dead";
    EXPECT_EQ(s->Target(), nullptr);
}

TEST(SniperController, ForgetsATargetPutAwayOrDestroyed) {
    HeadlessWorld w;
    SniperController* s = MakeSniper(w, 100.0f);
    Zombie pooled = MakeZombie(w, {10, 0, 0});
    s->OnTriggerEnter(pooled.collider);
    // No OnTriggerExit follows, so the sniper has to notice by itself that the zombie is off.
    pooled.object->SetActive(false);
    w.Step();
    EXPECT_EQ(s->Target(), nullptr);
    Zombie gone = MakeZombie(w, {10, 0, 0});
    s->OnTriggerEnter(gone.collider);
    Destroy(gone.object);
    // Two frames, to let the destruction go through and the sniper run after it. Target() must
    // then be null and not the address of the destroyed health.
    w.Step();
    w.Step();
    EXPECT_EQ(s->Target(), nullptr);
}

}  // namespace
}  // namespace gn::game
