/*
 * Turns built zombies into champions and reads the effect on their health, speed, bite, size and
 * colour, then checks the red flash that a hit gives the model. The champion tests run over a
 * range of random seeds, because the mode is drawn at random and one seed shows only one mode. The
 * numbers on the generator are set by hand before the change, so the expected values do not depend
 * on the game's champion record.
 */
#include <gtest/gtest.h>

#include "game/zombies/ZombieTestKit.h"

namespace gn::game {
namespace {

using test::MakeZombie;
using test::ZombieLook;
using gn::test::HeadlessWorld;

TEST(ChampionGenerator, TanksGrowAndToughenBerserkersBiteHarderBothRunFaster) {
    // These flags prove that both branches below ran. If every seed drew the same mode, the checks
    // for the other would be skipped unnoticed.
    bool sawTank = false, sawBerserker = false;
    for (uint64_t seed = 1; seed <= 16; ++seed) {
        HeadlessWorld w;
        Random::InitState(seed);
        GameObject* z = MakeZombie(w, {0, 0, 0},
                                   {.healthPoints = 4, .speed = 2.0f, .contactDamage = 1, .champion = true, .effects = true});
        auto* gen = z->GetComponentInChildren<ChampionGenerator>();
        // The multipliers must be in place before ChangeToChampion, which applies them to the
        // zombie's current values.
        gen->healthMultiplier = 3;
        gen->damageMultiplier = 2;
        gen->movementSpeedMultiplier = 1.5f;
        gen->tankScaleFactor = 1.4f;
        gen->berserkerScaleFactor = 1.1f;
        EXPECT_FALSE(gen->IsChampion());
        gen->ChangeToChampion();
        EXPECT_TRUE(gen->IsChampion());
        auto* health = z->GetComponent<ZombieHealth>();
        auto* ctrl = z->GetComponent<BaseZombieController>();
        auto* effects = z->GetComponent<ZombieOnHitEffectController>();
        // The speed applies to either mode: 2.0 * 1.5 = 3.0.
        EXPECT_FLOAT_EQ(ctrl->BaseWalkingSpeed(), 3.0f);
        if (gen->ChampionMode() == ChampionModes::Tank) {
            sawTank = true;
            // A tank has 4 * 3 = 12 points while its maximum stays 4, so current health may exceed
            // the maximum. Its bite keeps the base value of 1, as only a berserker's is doubled.
            EXPECT_EQ(health->HealthPoints(), 12);
            EXPECT_EQ(health->MaxHealthPoints(), 4) << "the maximum is left alone";
            EXPECT_EQ(ctrl->ContactDamage(), 1);
            EXPECT_EQ(z->GetTransform()->LocalScale(), Vector3(1.4f)) << "the zombie's root grows, not the child";
            EXPECT_EQ(effects->OriginalModelColor(), gen->tankColor);
            EXPECT_EQ(effects->CurrentModelColor(), gen->tankColor);
        } else {
            sawBerserker = true;
            EXPECT_EQ(health->HealthPoints(), 4);
            EXPECT_EQ(ctrl->ContactDamage(), 2);
            EXPECT_EQ(z->GetTransform()->LocalScale(), Vector3(1.1f));
            EXPECT_EQ(effects->OriginalModelColor(), gen->berserkerColor);
        }
    }
    EXPECT_TRUE(sawTank);
    EXPECT_TRUE(sawBerserker);
}

// The zombie is built without the component that holds the model colour, so the change must work
// without it. Only growth is checked, since either mode scales the root away from 1.
TEST(ChampionGenerator, AZombieWithoutAnEffectComponentStillBecomesAChampion) {
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        HeadlessWorld w;
        Random::InitState(seed);
        GameObject* z = MakeZombie(w, {0, 0, 0}, {.healthPoints = 4, .champion = true, .effects = false});
        auto* gen = z->GetComponentInChildren<ChampionGenerator>();
        gen->ChangeToChampion();
        EXPECT_TRUE(gen->IsChampion());
        EXPECT_NE(z->GetTransform()->LocalScale(), Vector3(1.0f));
    }
}

// With steps of 0.05 s, the colour is read right after the hit, after 0.1 s while it is between
// red and the base, and after 0.4 s. The last check is for exact equality, so the fade has to end
// on the base colour itself and not merely near it.
TEST(ZombieOnHitEffect, AHitFlashesRedAndFadesBackToTheBaseColour) {
    HeadlessWorld w(0.05f);
    GameObject* z = MakeZombie(w, {0, 0, 0}, {.healthPoints = 10, .effects = true});
    auto* effects = z->GetComponent<ZombieOnHitEffectController>();
    Color base = effects->OriginalModelColor();
    z->GetComponent<ZombieHealth>()->ProcessDamage(1);
    EXPECT_GT(effects->CurrentModelColor().r, 0.9f);
    w.Step(2);
    Color mid = effects->CurrentModelColor();
    EXPECT_LT(mid.r, 0.95f);
    EXPECT_GT(mid.r, base.r);
    w.Step(6);
    EXPECT_EQ(effects->CurrentModelColor(), base);
}

}  // namespace
}  // namespace gn::game
