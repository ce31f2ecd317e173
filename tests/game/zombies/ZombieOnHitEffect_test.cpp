/*
 * Checks what fire, frost and healing do to a zombie over time: its health, colour, speed and
 * particles. Most tests build an EffectZombie, apply an effect directly or through a flame or
 * bullet hit, step the world and then read the state back. Effects reach the effect component
 * through ZombieHealth, so the order of damage and effect matters, above all around the death.
 * Later tests repeat the checks with a real bullet script, with prefabs and with the sample scene.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/combat/BulletScript.h"
#include "game/zombies/ZombieTestKit.h"
#include "platform/animation/Animator.h"
#include "platform/core/PrefabLibrary.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collision.h"

namespace gn::game {
namespace {

using test::MakePlayer;
using test::MakeZombie;
using test::PlayerStandIn;
using test::ZombieLook;
using gn::test::HeadlessWorld;

// A zombie with the effect component, an animator to slow and both particle effects.
struct EffectZombie {
    GameObject* object;
    ZombieHealth* health;
    BaseZombieController* mover;
    ZombieOnHitEffectController* effects;
    Animator* animator;
    ParticleSystem* flames;
    ParticleSystem* frost;
    ParticleSystem* sparkle;
    // Counts damage events, burn ticks among them, so a test can show that ticks have stopped even
    // when health no longer changes.
    int damaged = 0;
    int deaths = 0;

    // The two subscriptions below capture this, so an EffectZombie must stay where it was built: a
    // copy's counters would not move, and the original must outlive the events.
    EffectZombie(HeadlessWorld& w, int hp, const Vector3& at = {0, 0, 0}) {
        object = MakeZombie(w, at, {.healthPoints = hp, .effects = true});
        health = object->GetComponent<ZombieHealth>();
        mover = object->GetComponent<BaseZombieController>();
        effects = object->GetComponent<ZombieOnHitEffectController>();
        animator = object->AddComponent<Animator>();
        // The animator is added after the zombie was made, so the reference has to be handed over
        // here for freezing to slow it.
        object->GetComponent<ZombieAnimatorController>()->animator = Ref<Animator>(animator);
        flames = Particles(w, "BurningFlames");
        frost = Particles(w, "FrostShards");
        sparkle = Particles(w, "HealingSparkle");
        effects->burningParticles = Ref<ParticleSystem>(flames);
        effects->frozenParticles = Ref<ParticleSystem>(frost);
        effects->healingParticles = Ref<ParticleSystem>(sparkle);
        health->OnZombieReceivedDamage.Subscribe([this] { ++damaged; });
        health->OnZombieDeath.Subscribe([this](GameObject*) { ++deaths; });
    }
    ParticleSystem* Particles(HeadlessWorld& w, const char* name) {
        GameObject* g = w.Create(name);
        // Parented to the zombie, as the effects of a real zombie would travel with it.
        g->GetTransform()->SetParent(object->GetTransform(), false);
        auto* p = g->AddComponent<ParticleSystem>();
        p->main.loop = true;
        // Stopped and cleared, so an effect seen emitting later was started by the code under
        // test.
        p->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
        return p;
    }
};

// The tag alone marks it as a flamethrower's flame; no particle system is needed when the
// collision is reported by hand.
GameObject* Flame(HeadlessWorld& w) {
    GameObject* g = w.Create("Flame");
    g->SetTag(GlobalVariables::FlameThrowerFlame);
    return g;
}

TEST(ZombieBurning, ABurningZombieTakesOneTickASecondDiesAndIsBlackTwoSecondsLater) {
    HeadlessWorld w(0.05f);
    PlayerStandIn links;
    test::MakeDamagePool(w);
    EffectZombie z(w, 5);
    // Kept from before the fire, to show at the end that black is a real change for this model.
    Color unaffected = z.effects->OriginalModelColor();
    // Many flame particles in one burst: each does its 1 damage, but one fire is lit.
    GameObject* flame = Flame(w);
    for (int i = 0; i < 3; ++i) z.health->OnParticleCollision(flame);
    // Three flames at 1 damage each take 5 down to 2, with no burn tick yet.
    EXPECT_EQ(z.health->HealthPoints(), 2);
    EXPECT_TRUE(z.effects->IsBurned());
    EXPECT_TRUE(z.flames->IsEmitting());
    EXPECT_EQ(z.effects->OriginalModelColor(), z.effects->burningZombieColor);
    // Just over a second lets exactly one tick land, 2 to 1. If each flame had lit its own fire,
    // three ticks would have killed the zombie here.
    w.StepSeconds(1.02f);
    EXPECT_EQ(z.health->HealthPoints(), 1) << "one tick, not one per flame";
    w.StepSeconds(1.0f);
    EXPECT_FALSE(z.health->IsAlive());
    EXPECT_EQ(z.deaths, 1);
    // Taken after the fatal tick, so any later damage event would raise the count above it.
    int hitsAtDeath = z.damaged;
    // The flames last two seconds from the death. At about 1.8 they still burn and the model is
    // not yet black; the 0.4 below carries it past the limit.
    w.StepSeconds(1.8f);
    EXPECT_TRUE(z.flames->IsEmitting()) << "the corpse burns on for a while";
    EXPECT_NE(z.effects->CurrentModelColor(), z.effects->burntZombieColor);
    w.StepSeconds(0.4f);
    EXPECT_FALSE(z.flames->IsEmitting());
    EXPECT_EQ(z.effects->CurrentModelColor(), z.effects->burntZombieColor);
    w.StepSeconds(4.0f);
    EXPECT_EQ(z.damaged, hitsAtDeath) << "the ticks stop with the death they caused";
    EXPECT_EQ(z.health->HealthPoints(), 0);
    EXPECT_NE(unaffected, z.effects->burntZombieColor);
}

TEST(ZombieBurning, AFlamethrowersStreamSetsAZombieAlightOnceAndKeepsHurtingItPerFlame) {
    HeadlessWorld w(0.02f);
    PlayerStandIn links;
    // With 400 health neither the flames nor the ticks can kill it, so lost health can be read as
    // a plain count of hits.
    EffectZombie z(w, 400, {0, 0, 4});
    z.mover->SetIsChasingPlayer(false);
    GameObject* nozzle = w.Create("Flame");
    // Configured while inactive and played by hand, so nothing is emitted with half-set values.
    nozzle->SetActive(false);
    nozzle->SetTag(GlobalVariables::FlameThrowerFlame);
    nozzle->GetTransform()->SetPosition({0, 1, 0});
    auto* flame = nozzle->AddComponent<ParticleSystem>();
    flame->main.loop = false;
    // A burst of 0.2 seconds at 100 a second gives about 20 flames. At speed 9 they live 0.8
    // seconds and reach about 7 units, well past the zombie at 4.
    flame->main.duration = 0.2f;
    flame->main.playOnAwake = false;
    flame->main.startSpeed = MinMaxCurve(9.0f);
    flame->main.startLifetime = MinMaxCurve(0.8f);
    flame->main.simulationSpace = ParticleSystemSimulationSpace::World;
    flame->emission.rateOverTime = MinMaxCurve(100.0f);
    flame->shape.angle = 3;
    flame->shape.radius = 0.05f;
    flame->collision.enabled = true;
    // A flame loses its whole lifetime on its first collision, so it cannot hurt the zombie twice.
    flame->collision.lifetimeLoss = 1;
    flame->collision.collidesWith = LayerMask{Layers::GetMask({"Zombie"})};
    nozzle->SetActive(true);
    flame->Play();
    w.StepSeconds(0.9f);
    // By 0.9 seconds the last flame has reached the zombie. The first lands after roughly 0.4, so
    // the first burn tick is not due until about 1.4 and the count holds flame hits alone.
    int flameHits = 400 - z.health->HealthPoints();
    EXPECT_GT(flameHits, 5) << "each flame that lands does its 1 damage";
    EXPECT_TRUE(z.effects->IsBurned());
    w.StepSeconds(2.0f);
    // The next two seconds run to 2.9 and take in the ticks near 1.4 and 2.4, but not the one near
    // 3.4.
    EXPECT_EQ(400 - z.health->HealthPoints(), flameHits + 2) << "then one burn tick a second, however many flames";
}

TEST(ZombieBurning, AFiveHitPointZombieLeftToBurnDiesAfterFiveSeconds) {
    HeadlessWorld w(0.05f);
    PlayerStandIn links;
    EffectZombie z(w, 5);
    // Applied directly, without a flame's own damage, so the health falls by ticks alone: four by
    // 4.9 seconds leave 1, and the fifth kills.
    z.health->ApplyEffect(OnHitEffects::Burn);
    w.StepSeconds(4.9f);
    EXPECT_EQ(z.health->HealthPoints(), 1);
    w.StepSeconds(0.2f);
    EXPECT_FALSE(z.health->IsAlive());
}

TEST(ZombieBurning, AZombieKilledByAnotherHitWhileBurningTakesNoMoreTicks) {
    HeadlessWorld w(0.05f);
    PlayerStandIn links;
    EffectZombie z(w, 20);
    z.health->ApplyEffect(OnHitEffects::Burn);
    // Half a second is too early for the first tick, so the killing hit comes while one is still
    // pending.
    w.StepSeconds(0.5f);
    z.health->ProcessDamage(20);
    // Includes the killing hit, so the pending tick would show as one more. The three seconds
    // below also cover the two after which the corpse turns black.
    int hits = z.damaged;
    w.StepSeconds(3.0f);
    EXPECT_EQ(z.damaged, hits);
    EXPECT_EQ(z.effects->CurrentModelColor(), z.effects->burntZombieColor);
}

TEST(ZombieBurning, AFireImmuneZombieTakesTheFlameDamageButNeverBurns) {
    HeadlessWorld w(0.05f);
    PlayerStandIn links;
    EffectZombie z(w, 10);
    z.effects->immuneToFire = true;
    Color base = z.effects->OriginalModelColor();
    z.health->OnParticleCollision(Flame(w));
    // Immunity covers the burning and not the flame's own damage, which takes 10 down to 9.
    EXPECT_EQ(z.health->HealthPoints(), 9);
    EXPECT_FALSE(z.effects->IsBurned());
    EXPECT_FALSE(z.flames->IsPlaying());
    // Long enough for three ticks, had a fire been lit.
    w.StepSeconds(3.0f);
    EXPECT_EQ(z.health->HealthPoints(), 9);
    EXPECT_EQ(z.effects->CurrentModelColor(), base);
}

TEST(ZombieBurning, ACorpseSetAlightByTheKillingBulletBurnsOutWithoutTicks) {
    HeadlessWorld w(0.05f);
    PlayerStandIn links;
    links.gunDamage = 5;
    links.bullet.effects = {OnHitEffects::Burn};
    links.bullet.chanceForAdditionalEffect = 100;
    EffectZombie z(w, 5);
    GameObject* bullet = w.Create("Bullet");
    bullet->SetTag(GlobalVariables::MinigunBulletTag);
    Collision c;
    c.gameObject = bullet;
    z.health->OnCollisionEnter(c);
    EXPECT_FALSE(z.health->IsAlive());
    // The effect takes hold on a zombie the hit has already killed, so the corpse burns and
    // blackens but must not lose health to ticks.
    EXPECT_TRUE(z.effects->IsBurned());
    EXPECT_TRUE(z.flames->IsEmitting());
    int hits = z.damaged;
    w.StepSeconds(2.2f);
    EXPECT_FALSE(z.flames->IsEmitting()) << "the flames go out";
    EXPECT_EQ(z.effects->CurrentModelColor(), z.effects->burntZombieColor);
    EXPECT_EQ(z.damaged, hits);
}

TEST(ZombieFreezing, AFrozenZombieStandsTurnsBlueMovesSluggishlyAndStillDies) {
    HeadlessWorld w(0.05f);
    PlayerStandIn links;
    // Far enough away that the zombie is still walking when it is frozen, which makes its standing
    // still meaningful.
    MakePlayer(w, {0, 0, 20});
    EffectZombie z(w, 3);
    w.StepSeconds(0.5f);
    // Noted just before the freeze; a second later the position must still match it.
    float walked = z.object->GetTransform()->Position().z;
    EXPECT_GT(walked, 0.1f);
    z.health->ApplyEffect(OnHitEffects::Freeze);
    EXPECT_TRUE(z.effects->IsFrozen());
    EXPECT_FALSE(z.mover->IsChasingPlayer());
    // The animation is slowed, not stopped, so the zombie looks sluggish while its position holds.
    EXPECT_FLOAT_EQ(z.animator->speed, z.effects->frozenAnimationSpeed);
    EXPECT_TRUE(z.frost->IsEmitting());
    w.StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(z.object->GetTransform()->Position().z, walked) << "no thawing: it stays where it froze";
    EXPECT_EQ(z.effects->CurrentModelColor(), z.effects->frozenZombieColor);
    z.health->ProcessDamage(3);
    EXPECT_FALSE(z.health->IsAlive());
    // Death undoes the slowing, otherwise the death animation would play at the frozen pace.
    EXPECT_FLOAT_EQ(z.animator->speed, 1.0f) << "it dies at normal speed";
    EXPECT_FALSE(z.frost->IsEmitting());
}

TEST(ZombieFreezing, AFrozenPathFollowerTrudgesOnSlowerAndItsAgentIsRestoredWhenItDies) {
    HeadlessWorld w;
    PlayerStandIn links;
    w.LoadScene(std::string(GN_TEST_SCENES_DIR) + "/ZombieArena.json");
    MakePlayer(w, {0, 0, 6});
    EffectZombie z(w, 5, {0, 0, -6});
    w.Step();
    z.mover->GainIntelligence();
    ASSERT_NE(z.mover->Agent(), nullptr);
    // Read before the freeze, as the reference for both the slowed speed and the restored one.
    float pace = z.mover->Agent()->speed;
    z.health->ApplyEffect(OnHitEffects::Freeze);
    EXPECT_TRUE(z.mover->IsIntelligent()) << "a path follower keeps walking";
    // The agent is slowed by the same factor as the animation, so steps and movement stay matched.
    EXPECT_FLOAT_EQ(z.mover->Agent()->speed, pace * z.effects->frozenAnimationSpeed);
    Vector3 before = z.object->GetTransform()->Position();
    w.StepSeconds(1.5f);
    EXPECT_GT(Vec3::Distance(before, z.object->GetTransform()->Position()), 0.2f);
    z.health->ProcessDamage(5);
    // The agent's own speed must come back too; a value left slowed would carry over if this
    // zombie were used again.
    EXPECT_FLOAT_EQ(z.mover->Agent()->speed, pace);
    EXPECT_FLOAT_EQ(z.animator->speed, 1.0f);
}

TEST(ZombieFreezing, AFreezeDuringAFlashMakesTheFlashEndInBlue) {
    HeadlessWorld w(0.05f);
    PlayerStandIn links;
    EffectZombie z(w, 10);
    // The damage starts the hit flash, and two steps later the freeze lands in the middle of it.
    // The flash must end in the colour that is current when it finishes, not the one it began
    // from.
    z.health->ProcessDamage(1);
    w.Step(2);
    z.health->ApplyEffect(OnHitEffects::Freeze);
    w.Step(6);
    EXPECT_EQ(z.effects->CurrentModelColor(), z.effects->frozenZombieColor);
}

TEST(ZombieFreezing, AFreezeImmuneZombieKeepsChasing) {
    HeadlessWorld w(0.05f);
    PlayerStandIn links;
    EffectZombie z(w, 10);
    // Set before the effect is applied, since immunity is tested when the freeze arrives.
    z.effects->immuneToFreeze = true;
    z.health->ApplyEffect(OnHitEffects::Freeze);
    EXPECT_FALSE(z.effects->IsFrozen());
    EXPECT_TRUE(z.mover->IsChasingPlayer());
    EXPECT_FLOAT_EQ(z.animator->speed, 1.0f);
}

TEST(ZombieFreezing, AZombieFrozenByTheKillingBulletIsBlueButNeverSlowed) {
    HeadlessWorld w(0.05f);
    PlayerStandIn links;
    EffectZombie z(w, 2);
    // Damage comes first and the effect second, so the freeze meets a dead zombie. It is marked
    // frozen and turns blue, but its animator keeps full speed for the death and no frost starts.
    z.health->ProcessDamage(2);
    z.health->ApplyEffect(OnHitEffects::Freeze);
    EXPECT_TRUE(z.effects->IsFrozen());
    EXPECT_FLOAT_EQ(z.animator->speed, 1.0f);
    EXPECT_FALSE(z.frost->IsPlaying());
    w.StepSeconds(0.5f);
    EXPECT_EQ(z.effects->CurrentModelColor(), z.effects->frozenZombieColor);
}

// A zombie put away and brought back (a pool's reuse) starts its next life clean.
TEST(ZombieOnHitEffect, AZombieReusedAfterFreezingAndBurningStartsThawedAndUnburnt) {
    HeadlessWorld w(0.05f);
    PlayerStandIn links;
    EffectZombie z(w, 50);
    Color base = z.effects->OriginalModelColor();
    z.health->ApplyEffect(OnHitEffects::Freeze);
    z.health->ApplyEffect(OnHitEffects::Burn);
    z.health->ProcessDamage(1);  // a flash cut short by the put-away
    w.Step(1);
    z.object->SetActive(false);
    // Checked while the zombie is still put away: the switch-off itself restores the chase, the
    // animation speed and the particles. Flags and colours are checked after it is switched back
    // on.
    EXPECT_TRUE(z.mover->IsChasingPlayer());
    EXPECT_FLOAT_EQ(z.animator->speed, 1.0f);
    EXPECT_FALSE(z.flames->IsEmitting());
    EXPECT_FALSE(z.frost->IsEmitting());
    z.object->SetActive(true);
    EXPECT_FALSE(z.effects->IsFrozen());
    EXPECT_FALSE(z.effects->IsBurned());
    // Both colours matter: the base that flashes return to and the one shown now. The flash cut
    // short above must not leave its tint behind.
    EXPECT_EQ(z.effects->OriginalModelColor(), base);
    EXPECT_EQ(z.effects->CurrentModelColor(), base);
    // Read after the zombie is back, so the check does not depend on whether coming back refills
    // its health. The 2.5 seconds that follow would hold two ticks of a leftover burn.
    int hp = z.health->HealthPoints();
    w.StepSeconds(2.5f);
    EXPECT_EQ(z.health->HealthPoints(), hp) << "no burn ticks carried into the new life";
    // And it can freeze and burn again.
    z.health->ApplyEffect(OnHitEffects::Freeze);
    EXPECT_TRUE(z.effects->IsFrozen());
}

struct HealCase {
    const char* name;
    int healthPoints, maxHealthPoints;
    OnHitEffects* state;  // null: neither burning nor frozen
    int expectedHealth, expectedMax;
    bool glows;
};

// The rows store pointers to these two, so that null can mean no effect. They sit at namespace
// scope because the rows must be able to reach them for the whole run.
OnHitEffects kBurn = OnHitEffects::Burn;
OnHitEffects kFreeze = OnHitEffects::Freeze;

class Healing : public ::testing::TestWithParam<HealCase> {};

TEST_P(Healing, AddsOneHitPointGrowsAFullMaximumAndGlowsGreenUnlessBurningOrFrozen) {
    const HealCase& c = GetParam();
    HeadlessWorld w(0.05f);
    PlayerStandIn links;
    EffectZombie z(w, c.maxHealthPoints);
    // The zombie is built with the maximum and then lowered, so current and maximum health can
    // differ, as in 7 of 10.
    z.health->SetHealthPoints(c.healthPoints);
    z.effects->immuneToFire = false;
    if (c.state) z.health->ApplyEffect(*c.state);
    // Taken after the effect, so for a burning or frozen zombie it is the tinted base colour.
    Color before = z.effects->OriginalModelColor();
    // True means a zombie with the effect component was found, not that it gained health: the dead
    // rows expect true with their health unchanged.
    ASSERT_TRUE(ZombieOnHitEffectController::HealZombie(z.object));
    // At 10 of 10 both numbers grow to 11; at 7 of 10 only the health does, to 8. Zero and -3 stay
    // put, so healing does not revive a corpse.
    EXPECT_EQ(z.health->HealthPoints(), c.expectedHealth);
    EXPECT_EQ(z.health->MaxHealthPoints(), c.expectedMax);
    EXPECT_EQ(z.sparkle->IsPlaying(), c.glows);
    // Two steps are 0.1 seconds: enough for the glow to show and too short for a burn tick to
    // disturb the health.
    w.Step(2);
    Color now = z.effects->CurrentModelColor();
    if (c.glows) {
        EXPECT_GT(now.g, 0.8f);
        w.StepSeconds(1.0f);
        EXPECT_EQ(z.effects->CurrentModelColor(), before) << "the glow fades back to the base colour";
    } else {
        EXPECT_EQ(now, before);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Healing,
                         ::testing::Values(HealCase{"AtFull", 10, 10, nullptr, 11, 11, true},
                                           HealCase{"Hurt", 7, 10, nullptr, 8, 10, true},
                                           HealCase{"Burning", 10, 10, &kBurn, 11, 11, false},
                                           HealCase{"Frozen", 4, 10, &kFreeze, 5, 10, false},
                                           HealCase{"Dead", 0, 10, nullptr, 0, 10, false},
                                           HealCase{"Overkilled", -3, 10, nullptr, -3, 10, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ZombieOnHitEffect, HealingSkipsAZombieWithoutTheEffectComponentAndFindsOneInAChild) {
    HeadlessWorld w;
    PlayerStandIn links;
    // Null is accepted and simply reports that nothing was healed.
    EXPECT_FALSE(ZombieOnHitEffectController::HealZombie(nullptr));
    GameObject* bare = MakeZombie(w, {0, 0, 0}, {.healthPoints = 4, .effects = false});
    EXPECT_FALSE(ZombieOnHitEffectController::HealZombie(bare));
    // A refusal must also leave the health alone, not just return false.
    EXPECT_EQ(bare->GetComponent<ZombieHealth>()->HealthPoints(), 4);
    // The effect component may sit on a child (a boss's model holder).
    GameObject* parent = w.Create("Holder");
    EffectZombie z(w, 4);
    z.object->GetTransform()->SetParent(parent->GetTransform(), false);
    EXPECT_TRUE(ZombieOnHitEffectController::HealZombie(parent));
    EXPECT_EQ(z.health->HealthPoints(), 5);
}

// The player's real bullets: their effect lists, rolled at the chance they carry.
struct BulletCase {
    const char* name;
    std::vector<OnHitEffects> effects;
    float chance;
    bool burns, freezes;
};

class BulletEffectsReachTheZombie : public ::testing::TestWithParam<BulletCase> {};

TEST_P(BulletEffectsReachTheZombie, ThroughTheBulletScriptItStruck) {
    const BulletCase& c = GetParam();
    HeadlessWorld w(0.05f);
    EffectZombie z(w, 10);
    GameObject* bullet = w.Create("Bullet");
    bullet->SetTag(GlobalVariables::MinigunBulletTag);
    auto* script = bullet->AddComponent<BulletScript>();
    script->bulletEffects = c.effects;
    script->chanceForAdditionalEffect = c.chance;
    Collision hit;
    hit.gameObject = bullet;
    z.health->OnCollisionEnter(hit);
    EXPECT_EQ(z.effects->IsBurned(), c.burns);
    EXPECT_EQ(z.effects->IsFrozen(), c.freezes);
    // A freeze ends the straight chase, while burning leaves it running, so this follows the
    // freeze column alone.
    EXPECT_EQ(z.mover->IsChasingPlayer(), !c.freezes);
}

// BothTwice lists a repeated Burn beside a Freeze: one effect must not block the other, nor a
// repeat undo it. NoChance shows that a listed effect still has to pass its roll.
INSTANTIATE_TEST_SUITE_P(
    Cases, BulletEffectsReachTheZombie,
    ::testing::Values(BulletCase{"Plain", {}, 100, false, false},
                      BulletCase{"Burn", {OnHitEffects::Burn}, 100, true, false},
                      BulletCase{"Freeze", {OnHitEffects::Freeze}, 100, false, true},
                      BulletCase{"BothTwice", {OnHitEffects::Freeze, OnHitEffects::Burn, OnHitEffects::Burn}, 100,
                                 true, true},
                      BulletCase{"NoChance", {OnHitEffects::Freeze, OnHitEffects::Burn}, 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ZombieOnHitEffect, TheZombiePrefabCarriesFireAndFrostThatStayOutUntilHit) {
    HeadlessWorld w(0.05f);
    PlayerStandIn links;
    GameObject* z =
        Instantiate(World::Current()->GetSystem<PrefabLibrary>().Get("zombies/Zombie"), Vector3(0), Quat::identity);
    ASSERT_NE(z, nullptr);
    auto* effects = z->GetComponent<ZombieOnHitEffectController>();
    ParticleSystem* flames = effects->burningParticles.Get();
    ParticleSystem* frost = effects->frozenParticles.Get();
    // Checks the prefab's own wiring, since no helper fills these references in here. A missing
    // one stops the test before it is used.
    ASSERT_TRUE(flames && frost && effects->healingParticles);
    // A second without a hit gives effects set to play on start the time to show themselves.
    w.StepSeconds(1.0f);
    EXPECT_FALSE(flames->IsPlaying());
    EXPECT_FALSE(frost->IsPlaying());
    z->GetComponent<ZombieHealth>()->ApplyEffect(OnHitEffects::Burn);
    z->GetComponent<ZombieHealth>()->ApplyEffect(OnHitEffects::Freeze);
    // Gives the emitters time to spawn, since the checks below want live particles and not just a
    // running system.
    w.StepSeconds(0.3f);
    EXPECT_TRUE(flames->IsEmitting());
    EXPECT_TRUE(frost->IsEmitting());
    EXPECT_GT(flames->ParticleCount(), 0);
    EXPECT_GT(frost->ParticleCount(), 0);
}

struct KindCase {
    // Serves as both the prefab name and the test's name, so it must hold only characters that
    // gtest allows in a name.
    const char* kind;
    bool burns, freezes;
};

class KindImmunities : public ::testing::TestWithParam<KindCase> {};

// Both effects are applied to every kind, so what fails to take hold comes from the immunities its
// prefab carries: the Pilot does not burn and the Mountie does not freeze.
TEST_P(KindImmunities, TheKindsRecordDecidesWhatTakesHold) {
    const KindCase& c = GetParam();
    HeadlessWorld w(0.05f);
    PlayerStandIn links;
    GameObject* z = Instantiate(World::Current()->GetSystem<PrefabLibrary>().Get(std::string("zombies/") + c.kind),
                                Vector3(0), Quat::identity);
    ASSERT_NE(z, nullptr);
    auto* health = z->GetComponent<ZombieHealth>();
    auto* effects = z->GetComponent<ZombieOnHitEffectController>();
    health->ApplyEffect(OnHitEffects::Burn);
    health->ApplyEffect(OnHitEffects::Freeze);
    EXPECT_EQ(effects->IsBurned(), c.burns);
    EXPECT_EQ(effects->IsFrozen(), c.freezes);
    EXPECT_EQ(z->GetComponent<BaseZombieController>()->IsChasingPlayer(), !c.freezes);
}

INSTANTIATE_TEST_SUITE_P(Cases, KindImmunities,
                         ::testing::Values(KindCase{"Farmer", true, true}, KindCase{"Pilot", false, true},
                                           KindCase{"Mountie", true, false}),
                         [](const auto& info) { return std::string(info.param.kind); });

// The sample yard a person opens to look at the effects: what it shows must happen.
TEST(ZombieOnHitEffect, TheSampleYardShowsAFrozenABurningAndACharredZombie) {
    HeadlessWorld w;
    w.LoadScene(std::string(GN_TEST_SCENES_DIR) + "/ZombieEffectsSample.json");
    // By now the burnt zombie must have died and had its two seconds to blacken, while the burning
    // one must still be alive. Changing the health or timing in the scene can break either side.
    w.StepSeconds(5.5f);
    // Gives null both for a missing object and for one without the effect component; the assertion
    // below catches either before anything is read.
    auto effects = [](const char* name) {
        GameObject* z = GameObject::Find(name);
        return z ? z->GetComponent<ZombieOnHitEffectController>() : nullptr;
    };
    ZombieOnHitEffectController* frozen = effects("Frozen");
    ZombieOnHitEffectController* burning = effects("Burning");
    ZombieOnHitEffectController* burnt = effects("Burnt");
    ZombieOnHitEffectController* untouched = effects("Untouched");
    ASSERT_TRUE(frozen && burning && burnt && untouched);
    EXPECT_TRUE(frozen->IsFrozen());
    EXPECT_TRUE(frozen->frozenParticles->IsEmitting());
    EXPECT_TRUE(burning->IsBurned());
    EXPECT_TRUE(burning->zombieHealth->IsAlive());
    EXPECT_TRUE(burning->burningParticles->IsEmitting());
    EXPECT_FALSE(burnt->zombieHealth->IsAlive());
    EXPECT_EQ(burnt->CurrentModelColor(), burnt->burntZombieColor);
    // The untouched zombie is the control: it shares the yard with the others and must pick up
    // neither effect.
    EXPECT_FALSE(untouched->IsBurned() || untouched->IsFrozen());
}

}  // namespace
}  // namespace gn::game
