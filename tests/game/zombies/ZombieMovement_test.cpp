#include <gtest/gtest.h>

#include <cmath>

#include "game/zombies/ZombieTestKit.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collision.h"

namespace gn::game {
namespace {

using test::MakePlayer;
using test::MakeZombie;
using test::PlayerStandIn;
using test::ZombieLook;
using gn::test::HeadlessWorld;

const std::string ArenaPath = std::string(GN_TEST_SCENES_DIR) + "/ZombieArena.json";

// Distance on the ground plane, ignoring height.
float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Reports a contact without any physics, so a test decides exactly how many touches happen and
// with what.
void Touch(BaseZombieController* c, GameObject* other) {
    Collision col;
    col.gameObject = other;
    c->OnCollisionEnter(col);
}

TEST(ZombieMovement, StraightChaseWalksAtTheAuthoredSpeedAndStopsAtDeath) {
    HeadlessWorld w(0.02f);
    PlayerStandIn links;
    GameObject* player = MakePlayer(w, {0, 0, 10});
    GameObject* z = MakeZombie(w, {0, 0, 0}, {.healthPoints = 2, .speed = 2.0f});
    // One step passes before the start is noted, so the measured second covers settled walking:
    // speed 2 for 1 second gives 2 units.
    w.Step();
    Vector3 start = z->GetTransform()->Position();
    w.StepSeconds(1.0f);
    EXPECT_NEAR(z->GetTransform()->Position().z - start.z, 2.0f, 0.1f);
    EXPECT_NEAR(z->GetTransform()->Position().x, 0.0f, 1e-4f);
    // Full look-at: a player standing higher makes the zombie tilt up.
    player->GetTransform()->SetPosition({0, 5, 10});
    w.Step(2);
    EXPECT_GT(z->GetTransform()->Forward().y, 0.1f);
    z->GetComponent<ZombieHealth>()->ProcessDamage(2);
    Vector3 deadAt = z->GetTransform()->Position();
    w.StepSeconds(1.0f);
    // Exact equality: a dead zombie must not creep at all, although the player is still there to
    // chase.
    EXPECT_EQ(z->GetTransform()->Position(), deadAt);
}

TEST(ZombieMovement, TheChaseStopsAtArmsLengthNotInsideThePlayer) {
    HeadlessWorld w(0.02f);
    PlayerStandIn links;
    GameObject* player = MakePlayer(w, {0, 0, 3});
    GameObject* z = MakeZombie(w, {0, 0, 0}, {.speed = 2.0f});
    // Three seconds at speed 2 would cover 6 units, twice the gap, so the zombie has ample time to
    // overrun the player if it did not stop at 0.7.
    w.StepSeconds(3.0f);
    EXPECT_NEAR(Flat(z->GetTransform()->Position(), player->GetTransform()->Position()), 0.7f, 1e-3f);
    player->GetTransform()->SetPosition({0, 0, 6});
    w.StepSeconds(3.0f);
    EXPECT_NEAR(Flat(z->GetTransform()->Position(), player->GetTransform()->Position()), 0.7f, 1e-3f) << "follows again";
}

TEST(ZombieMovement, StationaryOrNotChasingStands) {
    HeadlessWorld w;
    PlayerStandIn links;
    MakePlayer(w, {0, 0, 10});
    GameObject* z = MakeZombie(w, {0, 0, 0});
    z->GetComponent<BaseZombieController>()->SetIsChasingPlayer(false);
    w.StepSeconds(1.0f);
    // The player is 10 units ahead, so any movement at all would show that the chase was still
    // running.
    EXPECT_EQ(z->GetTransform()->Position(), Vector3(0, 0, 0));
}

TEST(ZombieMovement, AnIntelligentZombieFollowsThePathAroundTheWall) {
    HeadlessWorld w;
    PlayerStandIn links;
    w.LoadScene(ArenaPath);
    GameObject* player = MakePlayer(w, {0, 0, 6});
    GameObject* z = MakeZombie(w, {0, 0, -6}, {.speed = 3.0f});
    auto* c = z->GetComponent<BaseZombieController>();
    w.Step();
    c->GainIntelligence();
    // Gaining intelligence replaces the straight chase with the agent's path, so the two flags
    // swap; otherwise both would steer the zombie.
    EXPECT_FALSE(c->IsChasingPlayer());
    EXPECT_TRUE(c->IsIntelligent());
    ASSERT_NE(c->Agent(), nullptr);
    EXPECT_FLOAT_EQ(c->Agent()->speed, 3.0f) << "the agent keeps the chase's pace";
    bool crossedWall = false;
    bool reached = w.StepUntil(
        [&] {
            Vector3 p = z->GetTransform()->Position();
            // The wall's footprint reaches 6 units either side in x and half a unit in z. It is
            // sampled at every step, because the end position alone would not tell how the zombie
            // got there.
            if (std::fabs(p.x) < 6.0f && std::fabs(p.z) < 0.5f) crossedWall = true;
            return Flat(p, player->GetTransform()->Position()) < 1.5f;
        },
        60 * 20);
    // False here means the zombie was not within 1.5 units of the player after 1200 steps.
    EXPECT_TRUE(reached);
    EXPECT_FALSE(crossedWall) << "a straight chaser would walk into the wall";
    // Death stops and switches off the agent.
    z->GetComponent<ZombieHealth>()->ProcessDamage(100);
    EXPECT_FALSE(c->IsIntelligent());
    EXPECT_TRUE(c->Agent()->IsStopped());
    EXPECT_FALSE(c->Agent()->Enabled());
}

TEST(ZombieMovement, ThePathDestinationIsRefreshedOncePerStep) {
    HeadlessWorld w;
    PlayerStandIn links;
    w.LoadScene(ArenaPath);
    GameObject* player = MakePlayer(w, {10, 0, 10});
    GameObject* z = MakeZombie(w, {10, 0, -10});
    auto* c = z->GetComponent<BaseZombieController>();
    w.Step();
    c->GainIntelligence();
    w.Step(2);
    EXPECT_LT(Flat(c->Agent()->Destination(), {10, 0, 10}), 0.6f);
    player->GetTransform()->SetPosition({-10, 0, 10});
    w.StepSeconds(0.5f);
    // About half a second after the last refresh the agent still heads for the old place; the
    // further 0.6 seconds below take it past the one-second mark.
    EXPECT_LT(Flat(c->Agent()->Destination(), {10, 0, 10}), 0.6f) << "not before the step has passed";
    w.StepSeconds(0.6f);
    EXPECT_LT(Flat(c->Agent()->Destination(), {-10, 0, 10}), 0.6f);
}

TEST(ZombieContact, EachSeparateTouchBites) {
    HeadlessWorld w;
    PlayerStandIn links;
    GameObject* player = MakePlayer(w, {0, 0, 0});
    GameObject* other = w.Create("Crate");
    auto* c = MakeZombie(w, {0, 0, 1}, {.contactDamage = 2})->GetComponent<BaseZombieController>();
    Touch(c, player);
    // The crate between the two player touches must not bite. Two touches at 2 damage each make 4.
    Touch(c, other);
    Touch(c, player);
    ASSERT_EQ(links.bites.size(), 2u);
    EXPECT_EQ(links.bites[0].first, player);
    EXPECT_EQ(links.Bitten(), 4);
}

TEST(ZombieContact, ACorpseOrADespawningZombieBitesNobody) {
    HeadlessWorld w;
    PlayerStandIn links;
    GameObject* player = MakePlayer(w, {0, 0, 0});
    auto* dead = MakeZombie(w, {0, 0, 1}, {.healthPoints = 1})->GetComponent<BaseZombieController>();
    // Killed before the touch, so the contact arrives at a zombie that is already dead.
    dead->GetZombieHealth()->ProcessDamage(1);
    Touch(dead, player);
    auto* leaving = MakeZombie(w, {0, 0, 1})->GetComponent<BaseZombieController>();
    // This one still has its health; switching off its life functions must be enough to stop the
    // bite.
    leaving->DisableAllLifeFunctions(leaving->GetGameObject());
    Touch(leaving, player);
    EXPECT_EQ(links.Bitten(), 0);
}

TEST(ZombieContact, WalkingIntoThePlayerBitesOncePerContact) {
    HeadlessWorld w(0.02f);
    PlayerStandIn links;
    GameObject* player = MakePlayer(w, {0, 0, 4}, true);
    GameObject* z = MakeZombie(w, {0, 0, 0}, {.speed = 2.0f});
    // Asserted, because the code below reads the first bite and would index an empty list without
    // one.
    ASSERT_TRUE(w.StepUntil([&] { return !links.bites.empty(); }, 200));
    // Stay in touch a while: still one bite.
    z->GetComponent<BaseZombieController>()->SetIsChasingPlayer(false);
    w.Step(20);
    EXPECT_EQ(links.bites.size(), 1u);
    EXPECT_EQ(links.bites[0].first, player);
}

TEST(ZombieAttack, TheAttackMomentIsSignalled) {
    HeadlessWorld w;
    auto* c = MakeZombie(w, {0, 0, 0})->GetComponent<BaseZombieController>();
    int signals = 0;
    c->OnAttackSignal.Subscribe([&] { ++signals; });
    // The name is looked up at run time, so renaming the method would not fail to compile; the
    // true result shows the lookup found it.
    EXPECT_TRUE(c->CallMethod("SignalAttackEvent")) << "animation events reach it by name";
    EXPECT_EQ(signals, 1);
}

}  // namespace
}  // namespace gn::game
