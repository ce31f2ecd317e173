/*
 * Checks a boss from preparation to death: its body, size, health and skills, the puppet entry
 * that introduces it, and the health bar. `MakeBoss` assembles a boss that the caller activates,
 * and `MakeEntry` wires the puppet, camera, HUD, bar and spawner around a boss template. The
 * spawner prepares the next boss's data, which the puppet displays; spawning creates the real boss
 * inactive at the landing point, and the swap activates it. Objects are switched off while their
 * links are set, because components act on them when activated. Tests that depend on chance seed
 * the random generator before the roll.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/arena/GameController.h"
#include "game/spawning/ZombieSpawnController.h"
#include "game/zombies/BossController.h"
#include "game/zombies/BossHpController.h"
#include "game/zombies/BossPuppetScript.h"
#include "game/zombies/ZombieTestKit.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace gn::game {
namespace {

using test::BuildZombie;
using test::PlayerStandIn;
using test::ZombieLook;
using gn::test::HeadlessWorld;

// A boss with twelve bodies, each with a torso of its own colour.
struct BossRig {
    GameObject* root;
    BossController* boss;
    ZombieHealth* health;
    ZombieOnHitEffectController* effects;
};

// Returns the boss inactive, so the caller can finish its setup and choose when it wakes. That
// matters because the skills are rolled on activation.
BossRig MakeBoss(GameObject* g, int skills, int maxSkills) {
    g->SetActive(false);
    BuildZombie(g, {.healthPoints = 30});
    auto* effects = g->AddComponent<ZombieOnHitEffectController>();
    effects->zombieHealth = Ref<ZombieHealth>(g->GetComponent<ZombieHealth>());
    auto* boss = g->AddComponent<BossController>();
    boss->zombieHealth = Ref<ZombieHealth>(g->GetComponent<ZombieHealth>());
    boss->modelReference = Ref<ZombieOnHitEffectController>(effects);
    boss->maxSkills = maxSkills;
    // The bodies are added in `ZombieModel` order, since tests look them up by the enum's value.
    for (int i = 0; i < 12; ++i) {
        GameObject* body = GameObject::Create("Body" + std::to_string(i), g->GetScene());
        body->GetTransform()->SetParent(g->GetTransform(), false);
        GameObject* torso = GameObject::Create("Torso", g->GetScene());
        torso->GetTransform()->SetParent(body->GetTransform(), false);
        // The red part differs for each body, for example 0.25 for body 3, so a colour check shows
        // which torso is in use.
        torso->AddComponent<MeshRenderer>()->GetMaterial()->color = Color(i / 12.0f, 0.5f, 0.5f, 1.0f);
        boss->zombieModels.emplace_back(body);
    }
    for (int i = 0; i < skills; ++i) {
        GameObject* s = GameObject::Create("Skill" + std::to_string(i), g->GetScene());
        s->GetTransform()->SetParent(g->GetTransform(), false);
        auto* b = s->AddComponent<ZombieOnHitEffectController>();
        // Skills start disabled, so one found enabled later was granted by the boss.
        b->SetEnabled(false);
        boss->availableSkills.emplace_back(b);
    }
    return {g, boss, g->GetComponent<ZombieHealth>(), effects};
}

// The counts are filled in before activation, so the controller wakes with them in place. Call
// this before activating a boss whose skills depend on the slain count.
GameController* MakeGame(HeadlessWorld& w, int slainBosses, int bossFactor = 0) {
    GameObject* g = w.Create("GameController");
    g->SetActive(false);
    auto* game = g->AddComponent<GameController>();
    game->slainBosses = slainBosses;
    game->bossessHealthScalingFactor = bossFactor;
    g->SetActive(true);
    return game;
}

// Returns indices into `availableSkills`. The set is sorted, so its last element is the highest
// skill granted.
std::set<int> EnabledSkills(BossController* boss) {
    std::set<int> on;
    for (size_t i = 0; i < boss->availableSkills.size(); ++i)
        if (boss->availableSkills[i]->Enabled()) on.insert(static_cast<int>(i));
    return on;
}

TEST(BossController, SetupWearsTheBodyAtTheSizeAndHealth) {
    HeadlessWorld w;
    BossRig rig = MakeBoss(w.Create("Boss"), 0, 0);
    rig.root->SetActive(true);
    // The boss was built with 30 health, so 44 as both current and maximum shows that setup
    // replaces the two together.
    rig.boss->SetupBoss({1.8f, ZombieModel::Pimp, 44});
    EXPECT_EQ(rig.health->HealthPoints(), 44);
    EXPECT_EQ(rig.health->MaxHealthPoints(), 44);
    EXPECT_EQ(rig.root->GetTransform()->LocalScale(), Vector3(1.8f));
    // Exactly one body may be active, so the other eleven are checked to be off.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(rig.boss->zombieModels[i]->ActiveSelf(), i == EnumValue(ZombieModel::Pimp));
    // Flashes now tint and fade back to the worn body's torso.
    MeshRenderer* torso = rig.boss->zombieModels[EnumValue(ZombieModel::Pimp)]->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<MeshRenderer>();
    EXPECT_EQ(rig.effects->ZombieMaterial(), torso);
    EXPECT_EQ(rig.effects->OriginalModelColor(), torso->GetMaterial()->color);
}

TEST(BossController, SkillsOpenUpWithEveryBossDefeated) {
    struct Case {
        int slain, skills, maxSkills;
        int minCount, maxCount, highest;
    };
    // The highest index allowed is the slain count, held to the last skill: 0 slain opens only
    // skill 0, 2 slain opens 0 to 2, and 5 slain with four skills stops at 3. `maxSkills` limits
    // how many are granted. With no slots or no skills the result is empty, written as -1.
    for (const Case& c : {Case{0, 4, 3, 1, 1, 0}, Case{5, 4, 3, 1, 3, 3}, Case{2, 4, 2, 1, 2, 2},
                          Case{3, 4, 0, 0, 0, -1}, Case{3, 0, 3, 0, 0, -1}}) {
        // The roll is random, so the limits are checked over twenty seeds, each in its own world.
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            HeadlessWorld w;
            Random::InitState(seed);
            MakeGame(w, c.slain);
            BossRig rig = MakeBoss(w.Create("Boss"), c.skills, c.maxSkills);
            rig.root->SetActive(true);
            std::set<int> on = EnabledSkills(rig.boss);
            EXPECT_GE(static_cast<int>(on.size()), c.minCount) << c.slain << " slain, seed " << seed;
            EXPECT_LE(static_cast<int>(on.size()), c.maxCount) << c.slain << " slain, seed " << seed;
            // `rbegin` may not be dereferenced on an empty set.
            if (!on.empty()) {
                EXPECT_LE(*on.rbegin(), c.highest);
            }
        }
    }
}

TEST(BossController, SkillsAreRolledOncePerBossNotAgainWhenItIsSwappedIn) {
    HeadlessWorld w;
    Random::InitState(11);
    GameController* game = MakeGame(w, 0);
    BossRig rig = MakeBoss(w.Create("Boss"), 4, 3);
    rig.root->SetActive(true);  // created
    // With nobody slain only skill 0 is open, so this first roll has a single possible result.
    ASSERT_EQ(EnabledSkills(rig.boss), std::set<int>{0});
    rig.root->SetActive(false);  // stored while the entry plays
    // Three slain would open all four skills, so a second roll on activation could now give a
    // different set.
    game->slainBosses = 3;
    rig.root->SetActive(true);  // swapped in
    EXPECT_EQ(EnabledSkills(rig.boss), std::set<int>{0});
}

// The arena with a puppet, its camera, the HUD canvas and the boss bar.
struct EntryRig {
    GameController* game;
    ZombieSpawnController* spawner;
    BossPuppetScript* puppet;
    Camera* camera;
    Canvas* hud;
    BossHpController* bar;
};

// Builds the scene in dependency order: the puppet's camera, HUD, bar and positions exist before
// it is activated, and the spawner's template before the game controller wakes. A test must step
// once after this so that the first boss gets prepared.
EntryRig MakeEntry(HeadlessWorld& w) {
    EntryRig r{};
    GameObject* hudObject = w.Create("HUD");
    r.hud = hudObject->AddComponent<Canvas>();
    GameObject* barObject = w.Create("BossBar", hudObject);
    r.bar = barObject->AddComponent<BossHpController>();
    GameObject* camObject = w.Create("BossCamera");
    r.camera = camObject->AddComponent<Camera>();
    // The cut-scene camera starts off, so a test can tell when the entry switches it on and off
    // again.
    camObject->SetActive(false);
    GameObject* sit = w.Create("Sit");
    sit->GetTransform()->SetPosition({0, 3, 20});
    GameObject* top = w.Create("Top");
    top->GetTransform()->SetPosition({0, 12, 10});
    GameObject* land = w.Create("Land");
    land->GetTransform()->SetPosition({0, 0, 5});
    GameObject* puppetObject = w.Create("Puppet");
    puppetObject->SetActive(false);
    r.puppet = puppetObject->AddComponent<BossPuppetScript>();
    for (int i = 0; i < 12; ++i) r.puppet->zombieModels.emplace_back(w.Create("Body" + std::to_string(i), puppetObject));
    r.puppet->sittingPosition = Ref<Transform>(sit->GetTransform());
    r.puppet->fallingDownPosition = Ref<Transform>(top->GetTransform());
    r.puppet->landingPosition = Ref<Transform>(land->GetTransform());
    r.puppet->bossCamera = Ref<Camera>(r.camera);
    r.puppet->hudCanvas = Ref<Canvas>(r.hud);
    r.puppet->bossHp = Ref<BossHpController>(r.bar);
    r.puppet->jumpSpeed = 10.0f;
    puppetObject->SetActive(true);

    // This boss lives in the template scene and is only the pattern for spawning. It is left
    // active, so a spawned boss that is inactive was switched off by the spawner.
    GameObject* bossTemplate = GameObject::Create("Boss", w.GetWorld().TemplateScene());
    MakeBoss(bossTemplate, 0, 0).root->SetActive(true);

    GameObject* g = w.Create("GameController");
    // Spawner and game controller share one object, which stays off until both are filled in.
    g->SetActive(false);
    r.spawner = g->AddComponent<ZombieSpawnController>();
    r.spawner->bossZombie = Ref<GameObject>(bossTemplate);
    r.spawner->bossMinScale = 1.5f;
    r.spawner->bossMaxScale = 2.0f;
    GameObject* marker = w.Create("Corner");
    r.spawner->borderTransforms.emplace_back(marker->GetTransform());
    r.game = g->AddComponent<GameController>();
    // Health grows by this factor times the number of slain bosses each time a boss is worked out,
    // starting from the template's 30.
    r.game->bossessHealthScalingFactor = 5;
    g->SetActive(true);
    return r;
}

TEST(BossEntry, PreparedBossWaitsAsThePuppetAndEntersWithTheSequence) {
    HeadlessWorld w(0.02f);
    PlayerStandIn links;
    Random::InitState(5);
    EntryRig r = MakeEntry(w);
    w.Step();  // GameController prepares the first boss
    const BossData& next = r.spawner->NextBossData();
    // No boss has been slain, so nothing is added to the template's 30.
    EXPECT_EQ(next.MaxHp(), 30);
    EXPECT_GE(next.Scale(), 1.5f);
    EXPECT_LE(next.Scale(), 2.0f);
    EXPECT_TRUE(r.puppet->IsShown());
    EXPECT_TRUE(r.puppet->zombieModels[EnumValue(next.BodyType())]->ActiveSelf());
    EXPECT_EQ(r.puppet->GetTransform()->Position(), Vector3(0, 3, 20));
    EXPECT_EQ(r.puppet->GetTransform()->LocalScale(), Vector3(next.Scale()));

    int spawned = 0;
    r.spawner->OnZombieSpawned.Subscribe([&] { ++spawned; });
    // From here two objects stand for the boss: the puppet that is seen and the real one, inactive
    // at the landing point and already in the spawned list and linked to the bar.
    GameObject* boss = r.spawner->SpawnBossZombie();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(r.spawner->BossGO(), boss);
    EXPECT_FALSE(boss->ActiveSelf()) << "waits for the swap";
    EXPECT_EQ(boss->GetTransform()->Position(), Vector3(0, 0, 5));
    EXPECT_EQ(r.bar->Boss(), boss);
    EXPECT_EQ(spawned, 0) << "the wave controller counts the boss itself";
    EXPECT_EQ(r.spawner->CurrentlySpawnedZombies().size(), 1u);

    // The camera change is delayed: still off half a second after spawning, on by one and a half
    // seconds.
    w.StepSeconds(0.5f);
    EXPECT_FALSE(r.camera->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(r.hud->Enabled());
    w.StepSeconds(1.0f);
    EXPECT_TRUE(r.camera->GetGameObject()->ActiveSelf()) << "the cut-scene camera shows the entry";
    EXPECT_FALSE(r.hud->Enabled());

    // The entry animation's moments, as the authored clip calls them.
    r.puppet->CallMethod("BeginJump");
    w.StepSeconds(0.5f);
    EXPECT_GT(r.puppet->GetTransform()->Position().y, 3.0f);
    r.puppet->CallMethod("FinishJump");
    r.puppet->CallMethod("BeginFallDown");
    // The position is compared exactly, so the wait has to be long enough for the fall to end on
    // the landing point.
    w.StepSeconds(2.0f);
    EXPECT_EQ(r.puppet->GetTransform()->Position(), Vector3(0, 0, 5));
    r.puppet->CallMethod("FinishFallingDown");
    r.puppet->CallMethod("PlayLandingParticles");
    w.StepSeconds(0.3f);
    EXPECT_NE(r.camera->GetTransform()->Rotation(), Quat::identity) << "shaking";
    r.puppet->CallMethod("SwapPuppetWithRealBoss");
    EXPECT_TRUE(boss->ActiveSelf());
    EXPECT_FALSE(r.puppet->IsShown());
    // Only the puppet's look is hidden. Its object has to stay active, because the routines that
    // restore the camera and HUD are still running.
    EXPECT_TRUE(r.puppet->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(r.bar->BarValue(), 1.0f) << "full bar right after the swap";
    EXPECT_FALSE(r.bar->IsShown());

    // The watch routine and the shake outlive the swap.
    w.StepSeconds(3.0f);
    EXPECT_FALSE(r.camera->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(r.hud->Enabled());
    EXPECT_TRUE(r.bar->IsShown());
    Quaternion q = r.camera->GetTransform()->Rotation();
    // A quaternion and its negative are the same rotation, so level means w near 1 or -1.
    EXPECT_NEAR(std::abs(q.w), 1.0f, 1e-4f) << "an even number of rolls ends level";

    boss->GetComponent<ZombieHealth>()->ProcessDamage(10);
    // 10 of 30 are gone, which leaves 20.
    EXPECT_NEAR(r.bar->BarValue(), 20.0f / 30.0f, 1e-5f);
    // Far more than the 20 left. The bar must stop at zero instead of going negative, and the
    // death takes the boss off the spawned list.
    boss->GetComponent<ZombieHealth>()->ProcessDamage(100);
    EXPECT_FLOAT_EQ(r.bar->BarValue(), 0.0f);
    EXPECT_FALSE(r.bar->IsShown()) << "slid out";
    EXPECT_TRUE(r.spawner->CurrentlySpawnedZombies().empty());
}

TEST(BossEntry, ABossKilledDuringTheEntryIsNeverSwappedIn) {
    HeadlessWorld w(0.02f);
    PlayerStandIn links;
    EntryRig r = MakeEntry(w);
    w.Step();
    // A `Ref` turns false once its object is destroyed, which a raw pointer could not show.
    Ref<GameObject> boss(r.spawner->SpawnBossZombie());
    w.StepSeconds(2.0f);
    r.spawner->ForceKillAllCurrentlySpawnedZombies();  // the player died
    // The swap is called after the kill, as the entry would still do on reaching that moment. It
    // has to notice the death and discard the boss.
    r.puppet->SwapPuppetWithRealBoss();
    w.Step();
    EXPECT_FALSE(boss) << "destroyed instead of walking out dead";
    // Long enough for the entry to run out, since the camera and HUD must be restored even when no
    // boss appears.
    w.StepSeconds(5.0f);
    EXPECT_FALSE(r.bar->IsShown());
    EXPECT_FALSE(r.camera->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(r.hud->Enabled());
}

TEST(BossEntry, TheNextBossIsPreparedAfreshAndTheHealthGrows) {
    HeadlessWorld w;
    PlayerStandIn links;
    EntryRig r = MakeEntry(w);
    w.Step();
    r.game->slainBosses = 2;
    r.spawner->GenerateNextBoss();
    EXPECT_EQ(r.spawner->NextBossData().MaxHp(), 40);
    // Spawning notices the changed count and works the boss out again from the last result: 30 + 5
    // * 2 = 40 when prepared, then 40 + 5 * 3 = 55.
    r.game->slainBosses = 3;  // the wave ended with a defeat between preparing and spawning
    GameObject* boss = r.spawner->SpawnBossZombie();
    EXPECT_EQ(boss->GetComponent<ZombieHealth>()->HealthPoints(), 55);
    EXPECT_TRUE(r.puppet->IsShown());
}

TEST(BossHpController, ABossWithoutHitPointsShowsAnEmptyBar) {
    HeadlessWorld w;
    GameObject* bossObject = w.Create("Boss");
    // With a maximum of zero the plain ratio is 0 / 0, which is not a number, so the bar needs its
    // own answer for this case.
    BuildZombie(bossObject, {.healthPoints = 0});
    bossObject->SetActive(true);
    auto* bar = w.Create("Bar")->AddComponent<BossHpController>();
    bar->SetBoss(bossObject);
    EXPECT_FLOAT_EQ(bar->BarValue(), 0.0f);
}

TEST(BossHpController, HealthAboveTheMaximumShowsAFullBar) {
    HeadlessWorld w;
    GameObject* bossObject = w.Create("Boss");
    BuildZombie(bossObject, {.healthPoints = 10});
    bossObject->SetActive(true);
    // The ratio is 15 / 10 = 1.5, which the bar has to hold at 1.
    bossObject->GetComponent<ZombieHealth>()->SetHealthPoints(15);
    auto* bar = w.Create("Bar")->AddComponent<BossHpController>();
    bar->SetBoss(bossObject);
    EXPECT_FLOAT_EQ(bar->BarValue(), 1.0f);
}

}  // namespace
}  // namespace gn::game
