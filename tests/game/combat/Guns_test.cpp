/*
 * Drives guns, bullets, a flamethrower and the HUD through shots, reloads and impacts in a
 * headless world. Armoury puts the player's gun next to a pool of ten bullets, so a shot can be
 * followed from TryShooting() to a bullet leaving the pool and coming back. It also records the
 * gun's static count and reload events, the same changes that the HUD counter and indicator make
 * visible. A test sets the gun's public fields, calls TryShooting() and then steps the world,
 * because reloads, flight and lifetimes advance only with those steps.
 */
#include <gtest/gtest.h>

#include "../player/PlayerFixture.h"
#include "game/combat/AmmoCounterController.h"
#include "game/combat/BulletScript.h"
#include "game/combat/FlamethrowerController.h"
#include "game/combat/ReloadingUIIndicator.h"
#include "game/combat/WeaponEquipper.h"
#include "game/frame/GlobalVariables.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Registration.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;
using test::PlayerRig;

// The player, a bullet pool and the scene's pooled objects.
struct Armoury {
    PlayerRig<> rig;
    ObjectPool* bullets;
    int counts = 0;
    std::vector<float> reloads;
    // The handlers capture this, so an Armoury must not be copied or moved. The connections are
    // declared last and are therefore destroyed first, before the counters their handlers write
    // to.
    EventConnection c1, c2;
    explicit Armoury(HeadlessWorld& w) : rig(w) {
        // The bullet is made in the template scene, so it serves as a pattern for the pool and is
        // not itself a bullet in the world.
        GameObject* bullet = GameObject::Create("Bullet", w.GetWorld().TemplateScene());
        bullet->SetTag(GlobalVariables::MinigunBulletTag);
        bullet->AddComponent<SphereCollider>()->SetRadius(0.1f);
        bullet->AddComponent<Rigidbody>()->SetUseGravity(false);
        bullet->AddComponent<BulletScript>();
        GameObject* poolObject = w.Create("PlayerBullets");
        // The pool is inactive while it is set up, so it comes alive with its template and its
        // amount already known.
        poolObject->SetActive(false);
        bullets = poolObject->AddComponent<ObjectPool>();
        bullets->objectTemplate = Ref<GameObject>(bullet);
        bullets->amountOfObjects = 10;
        poolObject->SetActive(true);
        auto* pooled = w.Create("PooledObjects")->AddComponent<PooledObjects>();
        pooled->playerBullets = Ref<ObjectPool>(bullets);
        pooled->pools = {Ref<ObjectPool>(bullets)};
        GunController* g = rig.gun;
        // The tests below rely on these numbers: a clip of 30, a reload of 2 s, and a force of 500
        // that gives a bullet 10 m/s.
        g->useAmmo = true;
        g->ammoType = Weapons::Kalashnikov;
        g->bulletsPerClip = 30;
        g->reloadTime = 2;
        g->bulletSpeed = 500;
        AddBarrel(w, {0, 1, 0.5f});
        c1 = Connect(GunController::OnBulletsCountChanged, [this](int) { ++counts; });
        c2 = Connect(GunController::OnReloadBegin, [this](float t) { reloads.push_back(t); });
        w.Step();
    }
    // The barrel is a child of the gun, so the position is local and the barrel turns with the
    // player.
    void AddBarrel(HeadlessWorld& w, Vector3 at) {
        GameObject* b = w.Create("Barrel", rig.gun->GetGameObject());
        b->GetTransform()->SetLocalPosition(at);
        rig.gun->barrelPoints.emplace_back(b->GetTransform());
    }
    // The 10 repeats amountOfObjects above, and the two must change together. The result is
    // unsigned and would wrap if more than ten bullets were ever queued.
    size_t BulletsOut() const { return 10 - bullets->QueuedCount(); }
};

// With useAmmo off even an empty clip fires. Five shots take five bullets from the pool and report
// the count five times, while the clip stays at 0.
TEST(GunController, AGunWithoutAmmunitionNeverSpendsOrReloads) {
    HeadlessWorld w;
    Armoury a(w);
    a.rig.gun->useAmmo = false;
    a.rig.gun->bulletsInClip = 0;
    for (int i = 0; i < 5; ++i) a.rig.gun->TryShooting();
    EXPECT_EQ(a.rig.gun->BulletsInClip(), 0);
    EXPECT_TRUE(a.reloads.empty());
    EXPECT_EQ(a.counts, 5);
    EXPECT_EQ(a.BulletsOut(), 5u);
}

// A dry trigger pull starts a reload only if the player carries ammunition of the gun's type, and
// the reload moves at most that amount into the clip.
TEST(GunController, AnEmptyClipReloadsOnlyWhenSpareAmmunitionExists) {
    HeadlessWorld w;
    Armoury a(w);
    GunController& g = *a.rig.gun;
    g.bulletsInClip = 1;
    g.TryShooting();
    EXPECT_EQ(g.BulletsInClip(), 0);
    g.TryShooting();  // no spare: the empty click only
    EXPECT_FALSE(g.IsReloading());
    EXPECT_TRUE(a.reloads.empty());
    // Seven rounds are fewer than the 30 a clip holds, so the reload must end with 7 in the clip
    // and none to spare.
    a.rig.stats->AddAmmo(Weapons::Kalashnikov, 7);
    g.TryShooting();
    EXPECT_TRUE(g.IsReloading());
    ASSERT_EQ(a.reloads, std::vector<float>{2.0f});
    g.TryShooting();  // still reloading: nothing more starts
    EXPECT_EQ(a.reloads.size(), 1u);
    w.StepSeconds(2.1f);
    EXPECT_FALSE(g.IsReloading());
    EXPECT_EQ(g.BulletsInClip(), 7) << "what was left, not a full clip";
    EXPECT_EQ(a.rig.stats->CheckAmmoCount(Weapons::Kalashnikov), 0);
}

TEST(GunController, DeactivationMidReloadLeavesTheClipEmptyAndAFreshReloadStarts) {
    HeadlessWorld w;
    Armoury a(w);
    GunController& g = *a.rig.gun;
    a.rig.stats->AddAmmo(Weapons::Kalashnikov, 90);
    // The clip is still empty here, so the first pull already starts the reload.
    g.TryShooting();
    ASSERT_TRUE(g.IsReloading());
    w.StepSeconds(1.0f);
    g.GetGameObject()->SetActive(false);
    EXPECT_FALSE(g.IsReloading()) << "no reload survives deactivation";
    // The old reload had one second left. Two seconds of inactivity would let it finish if it were
    // still running somewhere.
    w.StepSeconds(2.0f);
    g.GetGameObject()->SetActive(true);
    EXPECT_EQ(g.BulletsInClip(), 0);
    g.TryShooting();
    ASSERT_TRUE(g.IsReloading());
    // A reload that resumed where it stopped would be done after 1 s, so an empty clip at 1.5 s
    // shows that the full 2 s started again.
    w.StepSeconds(1.5f);
    EXPECT_EQ(g.BulletsInClip(), 0) << "the full reload time again";
    w.StepSeconds(0.6f);
    EXPECT_EQ(g.BulletsInClip(), 30);
}

// With the one from Armoury the gun now has three barrels: one shot takes three bullets from the
// pool but lowers the clip only from 5 to 4.
TEST(GunController, EachBarrelLaunchesABulletButAShotSpendsOne) {
    HeadlessWorld w;
    Armoury a(w);
    a.AddBarrel(w, {-0.2f, 1, 0.5f});
    a.AddBarrel(w, {0.2f, 1, 0.5f});
    a.rig.gun->bulletsInClip = 5;
    a.rig.gun->TryShooting();
    EXPECT_EQ(a.BulletsOut(), 3u);
    EXPECT_EQ(a.rig.gun->BulletsInClip(), 4);
    // The launch is a force, so the bullets have no speed to read until physics has stepped.
    w.Step(3);
    for (Transform* t : a.bullets->GetTransform()->Children()) {
        // Bullets still waiting in the pool are inactive children of it and were never launched.
        if (!t->GetGameObject()->ActiveSelf()) continue;
        Vector3 v = t->GetGameObject()->GetComponent<Rigidbody>()->Velocity();
        // Force mode: bulletSpeed x step / mass along the barrel.
        EXPECT_NEAR(v.z, 500 * 0.02f, 1e-3);
        EXPECT_NEAR(v.x, 0.0f, 1e-4);
    }
}

TEST(GunController, ShootingSoundsPlayInTurnAndNoneIsFine) {
    HeadlessWorld w;
    Armoury a(w);
    GunController& g = *a.rig.gun;
    g.useAmmo = false;
    g.TryShooting();  // empty list: nothing to play
    EXPECT_EQ(g.currentShootingSoundID, 0);
    for (int i = 0; i < 3; ++i) g.shootingSounds.emplace_back(w.Create("Sound", g.GetGameObject())->AddComponent<AudioSource>());
    std::vector<int> order;
    for (int i = 0; i < 5; ++i) {
        // The index is read before the shot because the shot moves it on. Five shots over three
        // sounds give 0, 1, 2, 0, 1.
        order.push_back(g.currentShootingSoundID);
        g.TryShooting();
        // The pitch is checked on the sound that was just used; it may vary by a tenth either way.
        float pitch = g.shootingSounds[static_cast<size_t>(order.back())]->pitch;
        EXPECT_GE(pitch, 0.9f);
        EXPECT_LE(pitch, 1.1f);
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0, 1}));
}

TEST(BulletScript, ABulletGoesBackOnContactOrAfterItsLifetime) {
    HeadlessWorld w;
    Armoury a(w);
    GameObject* wall = w.Create("Wall");
    // The wall is 0.5 m thick, so its near face is at z = 3.75, less than half a second away at 10
    // m/s.
    wall->GetTransform()->SetPosition({0, 1, 4});
    wall->AddComponent<BoxCollider>()->SetSize({4, 4, 0.5f});
    a.rig.gun->useAmmo = false;
    a.rig.gun->TryShooting();
    ASSERT_EQ(a.BulletsOut(), 1u);
    w.StepSeconds(1.0f);  // 10 m/s: reaches the wall in well under a second
    EXPECT_EQ(a.BulletsOut(), 0u) << "returned on contact";

    a.rig.object->GetTransform()->SetRotation(Quat::Euler(0, 180, 0));  // into empty space
    w.Step();
    a.rig.gun->TryShooting();
    ASSERT_EQ(a.BulletsOut(), 1u);
    // The bullet is still out after 2.5 s and back after 3.2 s, so its lifetime lies between the
    // two. With nothing to hit, only that can return it.
    w.StepSeconds(2.5f);
    EXPECT_EQ(a.BulletsOut(), 1u);
    w.StepSeconds(0.7f);
    EXPECT_EQ(a.BulletsOut(), 0u) << "returned after its lifetime";
}

// Counts particle hits on its own object, but only those whose sender carries the flame tag, so a
// flame that lost its tag would count as no hit.
class FlameRecorder : public Behaviour {
    GN_COMPONENT(FlameRecorder, Behaviour)
public:
    int flames = 0;
    void OnParticleCollision(GameObject* other) override {
        if (other && other->CompareTag(GlobalVariables::FlameThrowerFlame)) ++flames;
    }
};
GN_REGISTER(FlameRecorder)

TEST(FlamethrowerController, FlameParticlesReachWhatTheyHitWithTheFlameTag) {
    HeadlessWorld w;
    Armoury a(w);
    GameObject* flameObject = w.Create("Flame", a.rig.gun->GetGameObject());
    flameObject->SetTag(GlobalVariables::FlameThrowerFlame);
    flameObject->GetTransform()->SetLocalPosition({0, 1, 0.6f});
    // The flame is inactive while it is set up and does not play on awake, so particles can only
    // come from the shot.
    flameObject->SetActive(false);
    auto* flame = flameObject->AddComponent<ParticleSystem>();
    flame->main.loop = false;
    flame->main.duration = 0.2f;
    flame->main.playOnAwake = false;
    // At 8 m/s for 1 s a particle can travel 8 m, well past the dummy, whose near face is at z =
    // 2.5.
    flame->main.startSpeed = MinMaxCurve(8.0f);
    flame->main.startLifetime = MinMaxCurve(1.0f);
    flame->main.simulationSpace = ParticleSystemSimulationSpace::World;
    // At 100 particles a second for 0.2 s the burst holds about 20, enough for some to strike
    // despite the spread.
    flame->emission.rateOverTime = MinMaxCurve(100.0f);
    flame->shape.angle = 5;
    flame->shape.radius = 0.05f;
    flame->collision.enabled = true;
    flame->collision.lifetimeLoss = 1;
    flameObject->SetActive(true);
    GameObject* dummy = w.Create("Dummy");
    dummy->GetTransform()->SetPosition({0, 1, 3});
    dummy->AddComponent<BoxCollider>()->SetSize({2, 2, 1});
    auto* recorder = dummy->AddComponent<FlameRecorder>();

    // Swap the gun for a flamethrower on the same model.
    GameObject* gunObject = a.rig.gun->GetGameObject();
    // The original gun component stays on the object. The test calls the thrower directly, so only
    // the thrower fires.
    auto* thrower = gunObject->AddComponent<FlamethrowerController>();
    thrower->flameParticles = Ref<ParticleSystem>(flame);
    thrower->useAmmo = true;
    thrower->bulletsInClip = 50;
    thrower->TryShooting();
    EXPECT_EQ(thrower->BulletsInClip(), 49);
    EXPECT_EQ(a.BulletsOut(), 0u) << "flame, not bullets";
    w.StepSeconds(1.0f);
    EXPECT_GT(recorder->flames, 0);
}

TEST(HudCounters, TheCounterShowsTheClipAndTheReloadIndicatorFillsOverTheReload) {
    HeadlessWorld w;
    Armoury a(w);
    GameObject* hud = w.Create("HUD");
    // The HUD is activated only after its references are set, so its components come alive with
    // them. The fill must then be hidden, as no reload is running.
    hud->SetActive(false);
    auto* counter = hud->AddComponent<AmmoCounterController>();
    auto* text = w.Create("Count", hud)->AddComponent<Text>();
    GameObject* icon = w.Create("Icon", hud);
    counter->ammoCounter = Ref<Text>(text);
    counter->ammoCounterIcon = Ref<GameObject>(icon);
    auto* indicator = hud->AddComponent<ReloadingUIIndicator>();
    auto* fill = w.Create("Fill", hud)->AddComponent<Image>();
    indicator->reloadingIndicator = Ref<Image>(fill);
    hud->SetActive(true);
    EXPECT_FALSE(fill->GetGameObject()->ActiveSelf());

    a.rig.gun->bulletsInClip = 12;
    a.rig.gun->TryShooting();
    EXPECT_EQ(text->GetText(), "11");

    a.rig.gun->bulletsInClip = 0;
    a.rig.stats->AddAmmo(Weapons::Kalashnikov, 30);
    a.rig.gun->TryShooting();
    w.Step();
    EXPECT_TRUE(fill->GetGameObject()->ActiveSelf());
    // The start value lies below any possible fill, so the first comparison holds even if the
    // indicator has barely begun.
    float last = -1;
    // Ten steps of 0.15 s make 1.5 s of the 2 s reload. The fill has to grow at each step, stay
    // below 1 and end near 0.75.
    for (int i = 0; i < 10; ++i) {
        w.StepSeconds(0.15f);
        EXPECT_GT(fill->FillAmount(), last);
        EXPECT_LT(fill->FillAmount(), 1.0f);
        last = fill->FillAmount();
    }
    EXPECT_NEAR(last, 1.5f / 2.0f, 0.05f);
    // About 2.1 s have now passed, so the reload is over: the indicator hides itself and the
    // counter shows the 30 rounds moved into the clip.
    w.StepSeconds(0.6f);
    EXPECT_FALSE(fill->GetGameObject()->ActiveSelf());
    EXPECT_EQ(text->GetText(), "30");

    // A weapon change shows the counter only for guns that use ammunition.
    a.rig.gun->useAmmo = false;
    // The handler is called directly in place of a real weapon change, and reads useAmmo from the
    // gun in hand at that moment.
    counter->OnWeaponChanged();
    EXPECT_FALSE(icon->ActiveSelf());
    a.rig.gun->useAmmo = true;
    counter->OnWeaponChanged();
    EXPECT_TRUE(icon->ActiveSelf());
    EXPECT_EQ(text->GetText(), "30");
}

}  // namespace
}  // namespace gn::game
