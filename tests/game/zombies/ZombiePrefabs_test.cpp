/*
 * Runs the zombie prefabs in headless worlds, from loading them out of the PrefabLibrary to
 * checking how they behave over simulated time. Ordinary kinds are taken through rising, walking,
 * flinching and dying, the boss is checked for the single body it wears, its puppet is followed
 * through the jump and landing, and a damage number is tracked out of its pool and back. Each test
 * builds a HeadlessWorld first, since prefabs are looked up in the current world, and then a
 * PlayerStandIn, whose links the zombies call for gun damage, luck and bites.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/zombies/BossController.h"
#include "game/zombies/BossPuppetScript.h"
#include "game/zombies/ZombieKind.h"
#include "game/zombies/ZombieTestKit.h"
#include "platform/animation/Animator.h"
#include "platform/core/PrefabLibrary.h"
#include "platform/core/World.h"
#include "platform/render/Model.h"

namespace gn::game {
namespace {

using test::MakePlayer;
using test::PlayerStandIn;
using gn::test::HeadlessWorld;

const char* const kBodies[] = {"Bellhop", "Farmer", "FarmersDaughter", "Mountie", "Pilot", "Pimp",
                               "Prisoner", "Robber", "Runner", "Streetman", "Tourist", "Trucker"};

// Looks in whichever world is current at the time of the call, so a HeadlessWorld must already be
// alive in the test.
GameObject* Prefab(const std::string& name) { return World::Current()->GetSystem<PrefabLibrary>().Get(name); }

// Every kind the records hold: one for each body, and any added since.
std::vector<std::string> Kinds() {
    std::vector<std::string> out;
    for (const ZombieKind* kind : ZombieKind::ArenaOrder("zombies")) out.push_back(kind->Name());
    return out;
}

// Rise, walk, flinch and death are checked in that order on one zombie, so each wait starts from
// the state the previous step left behind.
TEST(ZombiePrefabs, EveryKindIsAWholeZombieThatRisesChasesAndDies) {
    std::vector<std::string> kinds = Kinds();
    // The main loop runs over the loaded kinds, so a body whose record had disappeared would just
    // go untested; this check catches that.
    for (const char* body : kBodies)
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), body), kinds.end()) << body << " has a kind of its own";
    for (const std::string& body : kinds) {
        HeadlessWorld w;
        PlayerStandIn links;
        // The player stands 20 units along z and the zombie starts at the origin, so walking to
        // the player shows up as a growing z.
        MakePlayer(w, {0, 0, 20});
        GameObject* z = Instantiate(Prefab("zombies/" + body), Vector3(0, 0, 0), Quat::identity);
        ASSERT_NE(z, nullptr) << body;
        EXPECT_EQ(z->Tag(), "Zombie");
        auto* health = z->GetComponent<ZombieHealth>();
        auto* ctrl = z->GetComponent<BaseZombieController>();
        ASSERT_TRUE(health && ctrl) << body;
        EXPECT_GT(health->HealthPoints(), 0);
        EXPECT_EQ(health->MaxHealthPoints(), health->HealthPoints());
        EXPECT_GT(ctrl->ZombiePoints(), 0);
        EXPECT_GT(ctrl->BaseWalkingSpeed(), 0.5f);
        EXPECT_GE(ctrl->ContactDamage(), 1);
        EXPECT_NE(z->GetComponentInChildren<ChampionGenerator>(), nullptr) << body << " can become a champion";
        auto* anim = z->GetComponent<ZombieAnimatorController>()->GetAnimator();
        ASSERT_NE(anim, nullptr);
        EXPECT_TRUE(anim->MissingParts().empty()) << body;
        w.Step(2);
        EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).name, "Rise") << body;
        EXPECT_NE(z->GetComponent<ZombieOnHitEffectController>()->ZombieMaterial(), nullptr) << body;
        // Two seconds must cover the rest of the rise and enough walking to pass z 0.5.
        w.StepSeconds(2.0f);
        EXPECT_GT(z->GetTransform()->Position().z, 0.5f) << body << " walks to the player";
        health->ProcessDamage(1);
        w.Step(6);
        // A kind with a single health point dies from the one point of damage above and has no
        // flinch to check.
        if (health->IsAlive()) {
            EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).name, "Hit") << body << " flinches";
        }
        w.StepSeconds(0.5f);
        // Deals exactly what is left, so the kill works for any amount of health a record gives.
        health->ProcessDamage(health->HealthPoints());
        w.StepSeconds(0.5f);
        EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).name, "Dead") << body;
    }
}

TEST(ZombiePrefabs, TheBossWearsThePreparedBody) {
    HeadlessWorld w;
    PlayerStandIn links;
    GameObject* boss = Instantiate(Prefab("zombies/Boss"), Vector3(0, 0, 0), Quat::identity);
    auto* controller = boss->GetComponent<BossController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->zombieModels.size(), 12u);
    controller->SetupBoss({2.0f, ZombieModel::Trucker, 40});
    int shown = 0;
    // ActiveSelf adds 0 or 1, so the sum is the number of visible bodies; a sum of 2 would mean
    // two worn at once.
    for (auto& m : controller->zombieModels) shown += m->ActiveSelf();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(controller->zombieModels[EnumValue(ZombieModel::Trucker)]->ActiveSelf());
    // The controller on the root must drive the animator of the visible body, or the clips would
    // play on a hidden one.
    EXPECT_EQ(boss->GetComponent<ZombieAnimatorController>()->GetAnimator(),
              controller->zombieModels[EnumValue(ZombieModel::Trucker)]->GetComponent<Animator>());
    EXPECT_EQ(boss->GetComponent<ZombieHealth>()->HealthPoints(), 40);
}

TEST(ZombiePrefabs, ThePuppetsEntryCallsEveryMomentAndSwapsInTheBoss) {
    HeadlessWorld w(0.02f);
    PlayerStandIn links;
    GameObject* puppetObject = Instantiate(Prefab("zombies/BossPuppet"), Vector3(0, 3, 20), Quat::identity);
    auto* puppet = puppetObject->GetComponent<BossPuppetScript>();
    ASSERT_NE(puppet, nullptr);
    for (auto [name, at] : {std::pair{"Sit", Vector3(0, 3, 20)}, std::pair{"Top", Vector3(0, 9, 14)},
                            std::pair{"Land", Vector3(0, 0, 8)}}) {
        GameObject* g = w.Create(name);
        g->GetTransform()->SetPosition(at);
    }
    puppet->sittingPosition = Ref<Transform>(GameObject::Find("Sit")->GetTransform());
    puppet->fallingDownPosition = Ref<Transform>(GameObject::Find("Top")->GetTransform());
    puppet->landingPosition = Ref<Transform>(GameObject::Find("Land")->GetTransform());
    puppet->SetUpPuppetAppearance(ZombieModel::Farmer, 1.8f);
    w.Step();
    puppet->BeginBossSpawnSequence();
    bool jumped = false;
    // At most 150 steps of 0.02 seconds, so a jump that never comes fails after 3 seconds.
    for (int i = 0; i < 150 && !jumped; ++i) {
        w.Step();
        // The seat is at y 3 and the top of the jump at y 9, so a height above 4 shows that the
        // puppet has really left its seat.
        jumped = puppetObject->GetTransform()->Position().y > 4.0f;
    }
    EXPECT_TRUE(jumped);
    w.StepSeconds(3.0f);
    Vector3 p = puppetObject->GetTransform()->Position();
    EXPECT_NEAR(p.y, 0.0f, 0.05f) << "landed";
    EXPECT_NEAR(p.z, 8.0f, 0.05f);
    EXPECT_FALSE(puppet->IsShown()) << "swapped";
}

TEST(ZombiePrefabs, TheDamageNumberFloatsUpAndReturnsToItsPool) {
    HeadlessWorld w;
    PlayerStandIn links;
    GameObject* poolObject = w.Create("DamageNumbers");
    // The pool and the registry stay inactive until their fields are set, so neither wakes with an
    // empty reference.
    poolObject->SetActive(false);
    auto* pool = poolObject->AddComponent<ObjectPool>();
    pool->objectTemplate = Ref<GameObject>(Prefab("DamageNumber"));
    pool->amountOfObjects = 2;
    GameObject* pools = w.Create("Pools");
    pools->SetActive(false);
    pools->AddComponent<PooledObjects>()->damageIndicatorPool = Ref<ObjectPool>(pool);
    pools->SetActive(true);
    poolObject->SetActive(true);
    w.Step();
    GameObject* z = Instantiate(Prefab("zombies/Farmer"), Vector3(0, 0, 0), Quat::identity);
    z->GetComponent<ZombieHealth>()->ProcessDamage(2);
    // Two numbers were pooled and the hit took one, which leaves one queued.
    EXPECT_EQ(pool->QueuedCount(), 1u);
    w.StepSeconds(0.5f);
    EXPECT_EQ(pool->QueuedCount(), 1u);
    // At 0.5 seconds the number is still out, and at 1.1 it must be back.
    w.StepSeconds(0.6f);
    EXPECT_EQ(pool->QueuedCount(), 2u) << "the animation's end hands it back";
    // Exactly one log entry shows that the number was handed back once and not twice.
    EXPECT_EQ(w.GetLog().Count("BACK IN POOL"), 1u);
}

}  // namespace
}  // namespace gn::game
