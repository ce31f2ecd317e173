// Fires: the player who walks in is burnt exactly once and the fire goes out at once; an
// untouched fire burns its time; either way it is removed 5 s after going out, once.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/adventure/FirePlaceFlicker.h"
#include "game/adventure/FirePlaceScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Layers.h"
#include "platform/core/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Light.h"
#include "support/HeadlessWorld.h"
#include "tests/game/player/PlayerFixture.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;

struct FireScene {
    HeadlessWorld w;
    test::PlayerRig<> rig{w};
    GameObject* fire = nullptr;
    FirePlaceScript* script = nullptr;
    ParticleSystem* flames = nullptr;
    BoxCollider* box = nullptr;
    Light* light = nullptr;
    FirePlaceFlicker* flicker = nullptr;
    Ref<GameObject> alive;

    explicit FireScene(float burning = 30.0f) {
        // The player's health fills up, and its grace after the start's zero hit runs out.
        w.StepSeconds(rig.health->invincibilityTime + 0.2f);
        fire = w.Create("Fire");
        fire->SetLayer(Layers::NameToLayer("Trigger"));
        fire->SetActive(false);
        fire->GetTransform()->SetPosition({0, 0, 12});
        box = fire->AddComponent<BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({2, 2, 2});
        box->SetCenter({0, 1, 0});
        GameObject* f = w.Create("Flames", fire);
        flames = f->AddComponent<ParticleSystem>();
        flames->main.loop = true;
        light = w.Create("Light", fire)->AddComponent<Light>();
        light->intensity = 2.0f;
        flicker = fire->AddComponent<FirePlaceFlicker>();
        flicker->fireLight = Ref<Light>(light);
        flicker->flames = Ref<ParticleSystem>(flames);
        script = fire->AddComponent<FirePlaceScript>();
        script->fireParticles = Ref<ParticleSystem>(flames);
        script->collider = Ref<BoxCollider>(box);
        script->fireBurningTime = burning;
        fire->SetActive(true);
        flames->Play();
        alive = Ref<GameObject>(fire);
        w.Step();
    }

    Collider* PlayerBody() { return rig.object->GetComponent<Collider>(); }
    int Health() const { return rig.health->HealthPoints(); }
};

TEST(FirePlaceScript, ThePlayerWalkingInIsBurntOnceAndTheFireGoesOutAtOnce) {
    FireScene s;
    ASSERT_EQ(s.Health(), 3);
    // Walked in through the physics, as in play.
    s.rig.object->GetTransform()->SetPosition({0, 1, 12});
    s.w.Step(3);
    EXPECT_EQ(s.Health(), 2);
    EXPECT_FALSE(s.script->IsBurning());
    EXPECT_FALSE(s.flames->IsEmitting());
    EXPECT_FALSE(s.box->Enabled());
    // Out and in again, long after the hurt's grace: nothing more.
    s.rig.object->GetTransform()->SetPosition({0, 1, 0});
    s.w.StepSeconds(2.0f);
    s.rig.object->GetTransform()->SetPosition({0, 1, 12});
    s.script->OnTriggerEnter(s.PlayerBody());
    s.w.Step(3);
    EXPECT_EQ(s.Health(), 2);
}

TEST(FirePlaceScript, APlayerBlinkingFromAHitIsBurntOnceTheHitHasWornOff) {
    // The hit's grace would swallow the burn: the fire waits for the player inside it.
    FireScene s;
    s.rig.health->ReceiveDamage(1);
    ASSERT_TRUE(s.rig.health->IsInvincible());
    s.rig.object->GetTransform()->SetPosition({0, 1, 12});
    s.w.Step(3);
    EXPECT_EQ(s.Health(), 2);
    EXPECT_TRUE(s.script->IsBurning());
    s.w.StepSeconds(s.rig.health->invincibilityTime);
    EXPECT_EQ(s.Health(), 1);
    EXPECT_FALSE(s.script->IsBurning());
}

TEST(FirePlaceScript, ItIsRemovedFiveSecondsAfterGoingOut) {
    FireScene s;
    s.script->OnTriggerEnter(s.PlayerBody());
    s.w.StepSeconds(FirePlaceScript::RemoveAfterSeconds - 0.2f);
    EXPECT_TRUE(s.alive);
    s.w.StepSeconds(0.4f);
    EXPECT_FALSE(s.alive);
}

TEST(FirePlaceScript, OnlyThePlayerIsBurnt) {
    FireScene s;
    GameObject* zombie = s.w.Create("Zombie");
    zombie->SetTag("Zombie");
    s.script->OnTriggerEnter(zombie->AddComponent<SphereCollider>());
    s.script->OnTriggerEnter(nullptr);
    EXPECT_TRUE(s.script->IsBurning());
    EXPECT_EQ(s.Health(), 3);
}

TEST(FirePlaceScript, AnUntouchedFireBurnsItsTimeAndThenGoes) {
    FireScene s(/*burning=*/4.0f);
    s.w.StepSeconds(3.8f);
    EXPECT_TRUE(s.script->IsBurning());
    s.w.StepSeconds(0.4f);
    EXPECT_FALSE(s.script->IsBurning());
    EXPECT_FALSE(s.box->Enabled());
    s.w.StepSeconds(FirePlaceScript::RemoveAfterSeconds + 0.2f);
    EXPECT_FALSE(s.alive);
}

TEST(FirePlaceScript, GoingOutTwiceSchedulesOneRemovalOnly) {
    // Touched a second before its time runs out: the timed end finds it out already and
    // does not put the removal back by its own 5 s.
    FireScene s(/*burning=*/3.0f);
    s.w.StepSeconds(2.0f);
    s.script->OnTriggerEnter(s.PlayerBody());
    s.w.StepSeconds(FirePlaceScript::RemoveAfterSeconds + 0.2f);
    EXPECT_FALSE(s.alive);
    EXPECT_EQ(s.Health(), 2);
}

TEST(FirePlaceScript, AFireDoesNotBurnDownWhileGameTimeStandsStill) {
    FireScene s(/*burning=*/2.0f);
    Time::timeScale = 0.0f;
    s.w.StepSeconds(5.0f);
    EXPECT_TRUE(s.script->IsBurning());
    Time::timeScale = 1.0f;
    s.w.StepSeconds(2.2f);
    EXPECT_FALSE(s.script->IsBurning());
}

TEST(FirePlaceFlicker, TheLightWaversWhileBurningAndFadesOutAfter) {
    FireScene s;
    float low = 10.0f, high = 0.0f;
    for (int i = 0; i < 120; ++i) {
        s.w.Step();
        low = std::min(low, s.light->intensity);
        high = std::max(high, s.light->intensity);
    }
    EXPECT_GT(low, 2.0f * 0.7f);
    EXPECT_LT(high, 2.0f * 1.2f);
    EXPECT_GT(high - low, 0.2f) << "a fire's light is not steady";
    s.script->CeaseFire();
    s.w.StepSeconds(s.flicker->fadeSeconds + 0.1f);
    EXPECT_EQ(s.light->intensity, 0.0f);
}

}  // namespace
}  // namespace gn::game
