/*
 * Checks melee combat and the weapon rack around it on a player assembled in code, so that clip
 * sizes, damage and blade timing are known numbers. Most tests build a fresh world and a Rack,
 * equip through WeaponEquipper, step the simulated clock and then read models, health or HUD
 * widgets. An equip changes the active model and raises OnWeaponChanged, which the Rack counts. A
 * swing started by TryShooting opens a trigger volume after one delay and closes it after another,
 * and zombies are moved in and out of that volume to time their hits. The last test loads a rack
 * from JSON instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../player/PlayerFixture.h"
#include "game/combat/AmmoCounterController.h"
#include "game/combat/EquippedWeaponIcon.h"
#include "game/combat/MeleeWeaponController.h"
#include "game/combat/WeaponButton.h"
#include "game/combat/WeaponEquipper.h"
#include "game/combat/WeaponHotkeys.h"
#include "game/frame/GlobalVariables.h"
#include "game/frame/RPGPlayerData.h"
#include "game/player/PlayerAnimatorController.h"
#include "game/zombies/ZombieHealth.h"
#include "platform/core/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/core/AssetError.h"
#include "platform/core/PrefabLibrary.h"
#include "platform/core/SceneLoader.h"
#include "support/TestAssets.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;
using test::PlayerRig;

// The player with all five weapons on its rack: four guns and a blade with five looks.
struct Rack {
    PlayerRig<> rig;
    WeaponEquipper* equipper = nullptr;
    PlayerAnimatorController* animator = nullptr;
    // Indexed by the numeric value of Weapons, with the blade last at index 4. The tests cast
    // between index and enum freely, so this order must match the enum.
    std::vector<GunController*> guns;
    MeleeWeaponController* blade = nullptr;
    BoxCollider* bladeVolume = nullptr;
    std::vector<GameObject*> looks;
    // Counts change events raised after construction, because the handler is connected once the
    // first weapon is already in hand.
    int changes = 0;
    // The handler captures this, so a Rack must stay at one address while the connection lives.
    EventConnection changed;

    explicit Rack(HeadlessWorld& w) : rig(w) {
        GameObject* player = rig.object;
        // The player stays inactive until its components and references are filled in, so nothing
        // wakes up on a half-built rack.
        player->SetActive(false);
        animator = player->AddComponent<PlayerAnimatorController>();
        equipper = player->AddComponent<WeaponEquipper>();
        rig.stats->weaponEquipper = Ref<PlayerWeapons>(equipper);
        guns.push_back(rig.gun);  // the rig's own gun stands for the minigun
        for (int i = 1; i < 4; ++i) guns.push_back(w.Create("Gun" + std::to_string(i), player)->AddComponent<GunController>());
        for (int i = 0; i < 4; ++i) {
            guns[i]->useAmmo = true;
            // Each gun gets its own clip size and damage so a mix-up shows in the numbers: the
            // Shotgun at index 1 holds 11 bullets and the Flamethrower at index 2 holds 12.
            guns[i]->bulletsPerClip = guns[i]->bulletsInClip = 10 + i;
            guns[i]->ammoType = static_cast<Weapons>(i);
            guns[i]->bulletDamage = i + 1;
        }
        GameObject* katana = w.Create("Katana", player);
        blade = katana->AddComponent<MeleeWeaponController>();
        blade->useAmmo = false;
        // One hit takes 4 points, so a zombie with the default 20 drops to 16 and then to 12.
        blade->bulletDamage = 4;
        // The second delay counts from the opening, so a swing's blade is open from 0.2 to 0.5
        // seconds after TryShooting.
        blade->damagerTurnOnDelay = 0.2f;
        blade->damagerTurnOffDelay = 0.3f;
        blade->playerAnimator = Ref<PlayerAnimatorController>(animator);
        bladeVolume = katana->AddComponent<BoxCollider>();
        bladeVolume->SetIsTrigger(true);
        // With this centre and size the volume reaches from 0.75 to 2.25 along z. A zombie placed
        // at z 1.5 is well inside it, and one parked at z 10 is far outside.
        bladeVolume->SetCenter({0, 1, 1.5f});
        bladeVolume->SetSize({1.5f, 1.5f, 1.5f});
        // The volume starts disabled because a blade at rest must not hurt what it touches; a
        // swing enables it.
        bladeVolume->SetEnabled(false);
        blade->damagerCollider = Ref<Collider>(bladeVolume);
        for (int i = 0; i < 5; ++i) {
            GameObject* look = w.Create("Look" + std::to_string(i), katana);
            look->AddComponent<MeshRenderer>();
            // Look 0 is the plain blade and the sole look active at the start.
            if (i > 0) look->SetActive(false);
            blade->meleeSubTypes.emplace_back(look);
            looks.push_back(look);
        }
        guns.push_back(blade);
        for (size_t i = 0; i < guns.size(); ++i)
            equipper->weaponList.emplace_back(static_cast<Weapons>(i), guns[i]->GetGameObject());
        animator->currentModel = Ref<GameObject>(player);
        player->SetActive(true);
        equipper->EquipWeapon(Weapons::Minigun);
        changed = Connect(WeaponEquipper::OnWeaponChanged, [this] { ++changes; });
        w.Step();
    }
    // Being active is not enough to count as drawn, since a chosen look leaves the plain blade
    // active with its renderer switched off. Both conditions have to be checked to tell the two
    // apart.
    bool LookDrawn(int i) const {
        MeshRenderer* r = looks[static_cast<size_t>(i)]->GetComponent<MeshRenderer>();
        return looks[static_cast<size_t>(i)]->ActiveInHierarchy() && r->Enabled();
    }
};

// A standing zombie, out of the blade's reach until moved in.
ZombieHealth* StandingZombie(HeadlessWorld& w, int health = 20) {
    GameObject* z = w.Create("Zombie");
    // Held inactive until the health, collider and tag are set, so the zombie wakes with its final
    // values.
    z->SetActive(false);
    z->SetTag(GlobalVariables::ZombieTag);
    z->GetTransform()->SetPosition({0, 0, 10});
    auto* capsule = z->AddComponent<CapsuleCollider>();
    capsule->SetCenter({0, 0.9f, 0});
    capsule->SetRadius(0.35f);
    capsule->SetHeight(1.8f);
    // A kinematic body ignores gravity and pushes, so the zombie stays exactly where a test puts
    // it.
    auto* body = z->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    auto* h = z->AddComponent<ZombieHealth>();
    h->healthPoints = health;
    h->zombieCollider = Ref<Collider>(capsule);
    z->SetActive(true);
    return h;
}

// Moves the body together with the transform so that physics and scene agree on the position.
// Objects without a Rigidbody, such as the crate, are moved by their transform alone.
void Place(GameObject* g, Vector3 at) {
    g->GetTransform()->SetPosition(at);
    if (Rigidbody* b = g->GetComponent<Rigidbody>()) b->SetPosition(at);
}

TEST(WeaponEquipper, EquippingAWeaponShowsOnlyItsModelAndFiresItsGun) {
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // A new rack for each weapon means every case starts from the Minigun with the counter at
        // zero. Index 0 therefore equips the weapon already in hand and must still raise one
        // change.
        HeadlessWorld w;
        Rack r(w);
        Weapons weapon = static_cast<Weapons>(i);
        r.equipper->EquipWeapon(weapon);
        EXPECT_EQ(r.equipper->CurrentWeapon(), weapon);
        for (int j = 0; j < 5; ++j) EXPECT_EQ(r.guns[static_cast<size_t>(j)]->GetGameObject()->ActiveSelf(), i == j) << j;
        EXPECT_EQ(r.rig.player->GetGunController(), r.guns[static_cast<size_t>(i)]);
        EXPECT_EQ(r.rig.stats->CurrentGun(), r.guns[static_cast<size_t>(i)]);
        EXPECT_EQ(r.changes, 1);
    }
}

TEST(WeaponEquipper, TheAmmunitionCounterFollowsEachEquip) {
    HeadlessWorld w;
    Rack r(w);
    GameObject* hud = w.Create("Ammo");
    hud->SetActive(false);
    auto* counter = hud->AddComponent<AmmoCounterController>();
    auto* text = w.Create("Count", hud)->AddComponent<Text>();
    GameObject* icon = w.Create("Icon", hud);
    counter->ammoCounter = Ref<Text>(text);
    counter->ammoCounterIcon = Ref<GameObject>(icon);
    hud->SetActive(true);
    // The Rack gave this gun 13 bullets, so a reading of 7 proves that the counter shows what is
    // left in the clip and not the clip's size.
    r.guns[3]->bulletsInClip = 7;  // a Kalashnikov fired before
    struct Case {
        Weapons weapon;
        bool shown;
        const char* count;
    };
    // The cases share one world and run in order. Katana in second place makes the Kalashnikov
    // prove that a hidden counter comes back, and the Flamethrower leaves "12" for the check after
    // the loop.
    for (Case c : {Case{Weapons::Shotgun, true, "11"}, Case{Weapons::Katana, false, nullptr},
                   Case{Weapons::Kalashnikov, true, "7"}, Case{Weapons::Flamethrower, true, "12"}}) {
        SCOPED_TRACE(EnumName(c.weapon));
        r.equipper->EquipWeapon(c.weapon);
        EXPECT_EQ(icon->ActiveSelf(), c.shown);
        EXPECT_EQ(text->GetGameObject()->ActiveSelf(), c.shown);
        if (c.count) EXPECT_EQ(text->GetText(), c.count);
    }
    // Swinging the blade leaves the last gun's count alone.
    r.equipper->EquipWeapon(Weapons::Katana);
    r.blade->TryShooting();
    EXPECT_EQ(text->GetText(), "12");
}

TEST(WeaponEquipper, EquippingTheSameWeaponAgainCutsItsReloadAndRaisesTheChangeAgain) {
    HeadlessWorld w;
    Rack r(w);
    GunController* shotgun = r.guns[1];
    r.equipper->EquipWeapon(Weapons::Shotgun);
    // An empty clip with 20 spare rounds makes the next shot start a reload instead of firing.
    shotgun->bulletsInClip = 0;
    r.rig.stats->AddAmmo(Weapons::Shotgun, 20);
    shotgun->TryShooting();
    ASSERT_TRUE(shotgun->IsReloading());
    r.equipper->EquipWeapon(Weapons::Shotgun);
    EXPECT_FALSE(shotgun->IsReloading());
    EXPECT_TRUE(shotgun->GetGameObject()->ActiveSelf());
    EXPECT_EQ(r.changes, 2);
    // Waiting on after the cut would expose a reload routine that outlived the second equip and
    // filled the clip late.
    w.StepSeconds(3.0f);
    EXPECT_EQ(shotgun->BulletsInClip(), 0) << "the cut reload never refills";
}

TEST(WeaponEquipper, AWeaponWithoutAModelIsRefusedAndTheGunInHandStays) {
    HeadlessWorld w;
    Rack r(w);
    // Katana's index 4 now lies past the end of the list. The refusal has to leave the current
    // weapon, the shown model and the change count as they were.
    r.equipper->weaponList.resize(4);  // the blade's slot gone
    r.equipper->EquipWeapon(Weapons::Katana);
    EXPECT_EQ(r.equipper->CurrentWeapon(), Weapons::Minigun);
    EXPECT_TRUE(r.guns[0]->GetGameObject()->ActiveSelf());
    EXPECT_EQ(r.changes, 0);
    EXPECT_TRUE(w.GetLog().ContainsSubstring("no model for Katana"));
}

TEST(WeaponEquipper, TheBladeGoesIntoTheFirstActiveHandAtTheMeleeAngles) {
    HeadlessWorld w;
    Rack r(w);
    GameObject* hidden = w.Create("HiddenModel", r.rig.object);
    GameObject* hiddenHand = w.Create("Hand", hidden);
    GameObject* shown = w.Create("ShownModel", r.rig.object);
    GameObject* shownHand = w.Create("Hand", shown);
    shownHand->GetTransform()->SetLocalPosition({0.3f, 1.1f, 0.2f});
    hidden->SetActive(false);
    // The hidden hand comes first on purpose: a lookup that simply took the first entry would put
    // the blade on a model nobody sees.
    r.equipper->hands = {Ref<Transform>(hiddenHand->GetTransform()), Ref<Transform>(shownHand->GetTransform())};
    EXPECT_EQ(r.equipper->ActiveHand(), shownHand->GetTransform());
    r.equipper->AdjustHandReference();
    Transform* katana = r.blade->GetTransform();
    EXPECT_EQ(katana->Parent(), shownHand->GetTransform());
    EXPECT_NEAR(glm::length(katana->LocalPosition()), 0.0f, 1e-5f);
    Quaternion expected = Quat::Euler(50, 0, 90);
    // A quaternion and its negation describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(katana->LocalRotation(), expected)), 1.0f, 1e-5f);

    // No hand shown: the blade stays where it is, with a note.
    shown->SetActive(false);
    EXPECT_EQ(r.equipper->ActiveHand(), nullptr);
    r.equipper->AdjustHandReference();
    EXPECT_EQ(katana->Parent(), shownHand->GetTransform());
    EXPECT_TRUE(w.GetLog().ContainsSubstring("no hand is active"));
}

TEST(WeaponEquipper, ALookShowsItsEntryAndKeepsThePlainBladeActiveButUndrawn) {
    struct Case {
        SubWeapons look;
        int shown;
    };
    for (Case c : {Case{SubWeapons::Machete, 3}, Case{SubWeapons::Sledgehammer, 1}, Case{SubWeapons::Rake, 4},
                   Case{SubWeapons::None, 0}}) {
        SCOPED_TRACE(EnumName(c.look));
        HeadlessWorld w;
        Rack r(w);
        r.equipper->EquipWeapon(Weapons::Katana);
        // Applying another look first makes each case also show that the earlier look is cleared,
        // including the return to None.
        r.equipper->ApplyWeaponSubType(SubWeapons::Cleaver);  // a look before, replaced
        r.equipper->ApplyWeaponSubType(c.look);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(r.LookDrawn(i), i == c.shown) << i;
        EXPECT_TRUE(r.looks[0]->ActiveSelf());
    }
}

// A refused look must change nothing: the plain blade keeps its renderer on and the Machete entry
// stays inactive.
TEST(WeaponEquipper, ALookOnAGunIsSkippedWithANote) {
    HeadlessWorld w;
    Rack r(w);
    r.equipper->EquipWeapon(Weapons::Shotgun);
    EXPECT_FALSE(r.equipper->IsMeleeWeapon(Weapons::Shotgun));
    EXPECT_TRUE(r.equipper->IsMeleeWeapon(Weapons::Katana));
    r.equipper->ApplyWeaponSubType(SubWeapons::Machete);
    EXPECT_TRUE(w.GetLog().ContainsSubstring("Shotgun is not a melee weapon"));
    EXPECT_TRUE(r.looks[0]->GetComponent<MeshRenderer>()->Enabled());
    EXPECT_FALSE(r.looks[3]->ActiveSelf());
}

TEST(WeaponEquipper, AHitsBlinkingLeavesAHiddenLookHidden) {
    HeadlessWorld w;
    Rack r(w);
    r.equipper->EquipWeapon(Weapons::Katana);
    r.equipper->ApplyWeaponSubType(SubWeapons::Machete);
    r.animator->TriggerDamageReceiveAnimation();
    // The second hit lands while the first blink is still running. With the machete chosen, the
    // plain blade's renderer is off, so a blink that ended by enabling all renderers would draw
    // look 0 over look 3.
    w.StepSeconds(0.35f);
    r.animator->TriggerDamageReceiveAnimation();  // a second hit mid-blink
    w.StepSeconds(2.0f);
    EXPECT_TRUE(r.animator->IsModelShown());
    EXPECT_TRUE(r.LookDrawn(3));
    EXPECT_FALSE(r.LookDrawn(0)) << "the plain blade came back over the machete";
}

TEST(MeleeWeaponController, ASwingNeverSpendsOrReloadsAndFiresTheSwingAnimation) {
    HeadlessWorld w;
    Rack r(w);
    auto* body = w.Create("Body", r.rig.object)->AddComponent<Animator>();
    body->SetRuntimeAnimatorController(AnimatorController::Load("player/Player"));
    r.animator->SetCurrentAnimator(body);
    r.equipper->EquipWeapon(Weapons::Katana);
    w.Step(2);
    EXPECT_FALSE(body->GetCurrentAnimatorStateInfo(0).IsName("Melee"));
    r.blade->TryShooting();
    w.Step(6);
    // Six frames in, the animator may still be blending into the swing, in which case Melee is the
    // next state and not yet the current one.
    EXPECT_TRUE(body->GetCurrentAnimatorStateInfo(0).IsName("Melee") || body->GetNextAnimatorStateInfo(0).IsName("Melee"))
        << "the swing plays on the shown model";
    w.StepSeconds(1.0f);
    EXPECT_FALSE(body->GetCurrentAnimatorStateInfo(0).IsName("Melee")) << "and returns to standing";
    int counts = 0;
    auto c = Connect(GunController::OnBulletsCountChanged, [&](int) { ++counts; });
    // Four swings start with no frame between them, and none blocks another. The first swing is
    // not among the four routines counted below, because its blade closed at 0.5 seconds and more
    // than a second has passed.
    for (int i = 0; i < 4; ++i) r.blade->TryShooting();
    EXPECT_FALSE(r.blade->IsReloading());
    EXPECT_EQ(r.blade->BulletsInClip(), 0);
    EXPECT_EQ(counts, 0) << "the hidden counter is not fed";
    EXPECT_EQ(r.blade->RunningRoutineCount(), 4u) << "each swing its own blade routine";
}

// When a zombie stands in the blade's reach, from and until seconds after a swing begins.
struct Visit {
    const char* what;
    // The zombie is in reach from the first time up to but not including the second, in seconds.
    float from, until;
    // Expected number of hits, each worth the blade's 4 points.
    int hits;
};

TEST(MeleeWeaponController, OnlyAZombieInTheOpenBladeTakesItsDamageOncePerEntry) {
    // The blade opens 0.2 s into the swing and closes 0.3 s later.
    for (Visit v : {Visit{"gone before the blade opens", 0.0f, 0.15f, 0}, Visit{"enters while it is open", 0.3f, 1.0f, 1},
                    Visit{"stands there all along", 0.0f, 1.0f, 1}, Visit{"arrives after it closed", 0.6f, 1.0f, 0},
                    Visit{"in, out and in again while open", 0.25f, 0.35f, 1}}) {
        SCOPED_TRACE(v.what);
        HeadlessWorld w;
        Rack r(w);
        r.equipper->EquipWeapon(Weapons::Katana);
        ZombieHealth* z = StandingZombie(w);
        // One frame with the zombie at its distant start lets the world settle before the swing's
        // clock begins.
        w.Step();
        r.blade->TryShooting();
        float t = 0.0f;
        bool inside = false;
        while (t < 1.0f) {
            // The position is decided before the frame is stepped, and the zombie is moved only
            // when the wanted side changes. Moving it once per change matters because damage is
            // dealt on entry, not for each frame spent inside.
            bool want = t >= v.from && t < v.until;
            if (want != inside) Place(z->GetGameObject(), want ? Vector3{0, 0, 1.5f} : Vector3{0, 0, 10});
            inside = want;
            w.Step();
            t += w.FrameDelta();
        }
        EXPECT_EQ(20 - z->HealthPoints(), v.hits * 4);
        EXPECT_FALSE(r.blade->IsBladeOpen());
    }
}

TEST(MeleeWeaponController, ReEnteringWhileTheBladeIsOpenHitsAgain) {
    HeadlessWorld w;
    Rack r(w);
    r.equipper->EquipWeapon(Weapons::Katana);
    ZombieHealth* z = StandingZombie(w);
    // The blade now stays open from 0.2 to 1.2 seconds. The zombie enters at about 0.25, leaves at
    // 0.45 and enters again at 0.65, so two hits take it from 20 to 12.
    r.blade->damagerTurnOffDelay = 1.0f;
    r.blade->TryShooting();
    w.StepSeconds(0.25f);
    Place(z->GetGameObject(), {0, 0, 1.5f});
    w.StepSeconds(0.2f);
    Place(z->GetGameObject(), {0, 0, 10});
    w.StepSeconds(0.2f);
    Place(z->GetGameObject(), {0, 0, 1.5f});
    w.StepSeconds(0.2f);
    EXPECT_EQ(z->HealthPoints(), 12);
}

TEST(MeleeWeaponController, OnlyZombiesAreHurtAndTheirKillingBlowIsTheLast) {
    HeadlessWorld w;
    Rack r(w);
    r.equipper->EquipWeapon(Weapons::Katana);
    ZombieHealth* untagged = StandingZombie(w);
    untagged->GetGameObject()->SetTag("Untagged");
    // Three points less one blow of 4 leaves -1, as health is not clamped at zero. A second blow
    // to the dead zombie would show as -5.
    ZombieHealth* weak = StandingZombie(w, 3);
    GameObject* crate = w.Create("Crate");
    crate->GetTransform()->SetPosition({0, 0, 10});
    crate->AddComponent<BoxCollider>();
    r.blade->TryShooting();
    w.StepSeconds(0.25f);
    // The blade has been open since 0.2 seconds when the three arrive together. The first has
    // health but lacks the zombie tag, and the crate has a collider but no health, so each tests a
    // different reason to be passed over.
    for (GameObject* g : {untagged->GetGameObject(), weak->GetGameObject(), crate}) Place(g, {0, 0, 1.5f});
    w.StepSeconds(0.5f);
    EXPECT_EQ(untagged->HealthPoints(), 20);
    EXPECT_EQ(weak->HealthPoints(), -1);
    EXPECT_FALSE(weak->IsAlive());
}

TEST(MeleeWeaponController, SwitchingWeaponsMidSwingClosesTheBlade) {
    HeadlessWorld w;
    Rack r(w);
    r.equipper->EquipWeapon(Weapons::Katana);
    ZombieHealth* z = StandingZombie(w);
    r.blade->TryShooting();
    // At 0.3 seconds the swing is in the middle of its open span, so the switch interrupts a blade
    // that could still hit.
    w.StepSeconds(0.3f);
    ASSERT_TRUE(r.blade->IsBladeOpen());
    r.equipper->EquipWeapon(Weapons::Kalashnikov);
    EXPECT_FALSE(r.bladeVolume->Enabled());
    r.equipper->EquipWeapon(Weapons::Katana);
    EXPECT_FALSE(r.blade->IsBladeOpen()) << "shown again, closed";
    Place(z->GetGameObject(), {0, 0, 1.5f});
    // One second goes well past the point where the interrupted swing would have run its course,
    // so leftover timing would show as lost health.
    w.StepSeconds(1.0f);
    EXPECT_EQ(z->HealthPoints(), 20) << "the cut swing never reopens";
    r.blade->TryShooting();
    // The zombie was already inside when the blade opened at 0.2 seconds, and that counts as an
    // entry: 20 less 4 is 16.
    w.StepSeconds(0.3f);
    EXPECT_EQ(z->HealthPoints(), 16) << "a new swing opens onto the zombie standing there";
}

TEST(WeaponButton, OnlyAnUnlockedWeaponCanBePressedAndItShowsPictureAndSpareAmmunition) {
    struct Case {
        bool hasRecord;
        bool unlocked;
        bool displayAmmo;
    };
    // The sprites point into this array, so it is declared outside the loop and outlives each
    // case's world.
    UiTexture pictures[5];
    std::vector<Sprite> sprites;
    for (auto& p : pictures) sprites.push_back(Sprite{&p});
    // Without a player record the weapon counts as locked, just like a record that lacks it. The
    // last two cases differ only in whether the spare ammunition is displayed.
    for (Case c : {Case{false, false, true}, Case{true, false, true}, Case{true, true, true}, Case{true, true, false}}) {
        SCOPED_TRACE(std::to_string(c.hasRecord) + std::to_string(c.unlocked) + std::to_string(c.displayAmmo));
        HeadlessWorld w;
        Rack r(w);
        r.rig.stats->AddAmmo(Weapons::Shotgun, 24);
        if (c.hasRecord) {
            auto record = std::make_unique<RPGPlayerData>();
            record->UnlockedWeapons().Add(Weapons::Minigun);
            if (c.unlocked) record->UnlockedWeapons().Add(Weapons::Shotgun);
            RPGPlayerData::SetInstance(std::move(record));
        }
        GameObject* b = w.Create("ShotgunButton");
        b->SetActive(false);
        auto* button = b->AddComponent<Button>();
        auto* weaponButton = b->AddComponent<WeaponButton>();
        weaponButton->chosenWeapon = Weapons::Shotgun;
        weaponButton->displayAmmoCount = c.displayAmmo;
        weaponButton->weaponSprites = sprites;
        GameObject* group = w.Create("Ammo", b);
        weaponButton->ammoCountGroup = Ref<GameObject>(group);
        weaponButton->ammoCountText = Ref<Text>(w.Create("Count", group)->AddComponent<Text>());
        weaponButton->weaponIcon = Ref<Image>(w.Create("Icon", b)->AddComponent<Image>());
        b->SetActive(true);
        EXPECT_EQ(button->Interactable(), c.unlocked);
        EXPECT_EQ(weaponButton->weaponIcon->sprite, sprites[1]);
        EXPECT_EQ(group->ActiveSelf(), c.displayAmmo);
        if (c.displayAmmo) EXPECT_EQ(weaponButton->ammoCountText->GetText(), "24");
        // A press on a locked button must leave the Minigun from the Rack in hand.
        button->Press();
        EXPECT_EQ(r.equipper->CurrentWeapon(), c.unlocked ? Weapons::Shotgun : Weapons::Minigun);
        weaponButton->EquipChosenWeapon();  // a locked weapon stays locked however it is asked
        EXPECT_EQ(r.equipper->CurrentWeapon(), c.unlocked ? Weapons::Shotgun : Weapons::Minigun);
        // The record is global, so it is cleared before the next case or test can inherit it.
        RPGPlayerData::SetInstance(nullptr);
    }
}

TEST(EquippedWeaponIcon, TheHudPictureFollowsEveryEquip) {
    HeadlessWorld w;
    Rack r(w);
    UiTexture pictures[5];
    GameObject* hud = w.Create("Weapon");
    hud->SetActive(false);
    auto* display = hud->AddComponent<EquippedWeaponIcon>();
    for (auto& p : pictures) display->weaponSprites.push_back(Sprite{&p});
    // An empty sprite must hide the icon instead of leaving the previous picture up. The equip
    // order below visits slot 2 just before slot 0, so the icon also has to reappear.
    display->weaponSprites[2] = Sprite{};  // no picture for the flamethrower
    auto* icon = w.Create("Icon", hud)->AddComponent<Image>();
    display->weaponIcon = Ref<Image>(icon);
    hud->SetActive(true);
    EXPECT_EQ(icon->sprite.texture, &pictures[0]) << "the weapon in hand when the HUD wakes";
    for (int i : {4, 1, 3, 2, 0}) {
        r.equipper->EquipWeapon(static_cast<Weapons>(i));
        EXPECT_EQ(icon->GetGameObject()->ActiveSelf(), i != 2) << i;
        if (i != 2) EXPECT_EQ(icon->sprite.texture, &pictures[i]) << i;
    }
}

TEST(WeaponHotkeys, NumberKeysPickAndTheWheelAndShouldersStepThroughTheRack) {
    struct Case {
        const char* what;
        std::function<void()> press;
        Weapons from, to;
    };
    // Wheel down and the right shoulder go to the next slot, wheel up and the left shoulder to the
    // previous one. Stepping wraps at both ends, so 4 leads to 0 and 0 back to 4.
    std::vector<Case> cases = {
        {"key 5", [] { Input::PressKey("5"); }, Weapons::Minigun, Weapons::Katana},
        {"key 2", [] { Input::PressKey("2"); }, Weapons::Katana, Weapons::Shotgun},
        {"right shoulder", [] { Input::ControllerButton("RightShoulder", true); }, Weapons::Shotgun, Weapons::Flamethrower},
        {"left shoulder wraps", [] { Input::ControllerButton("LeftShoulder", true); }, Weapons::Minigun, Weapons::Katana},
        {"wheel down", [] { Input::MouseScroll({0, -1}); }, Weapons::Kalashnikov, Weapons::Katana},
        {"wheel down wraps", [] { Input::MouseScroll({0, -1}); }, Weapons::Katana, Weapons::Minigun},
        {"wheel up", [] { Input::MouseScroll({0, 1}); }, Weapons::Shotgun, Weapons::Minigun},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessWorld w;
        Rack r(w);
        auto* keys = r.rig.object->AddComponent<WeaponHotkeys>();
        keys->weaponEquipper = Ref<WeaponEquipper>(r.equipper);
        r.equipper->EquipWeapon(c.from);
        w.Step();
        c.press();
        w.Step();
        Input::ReleaseAll();
        // A further frame after the release shows that letting go does not switch the weapon
        // again.
        w.Step();
        EXPECT_EQ(r.equipper->CurrentWeapon(), c.to);
    }
}

TEST(WeaponHotkeys, SteppingSkipsSlotsWithoutAModel) {
    HeadlessWorld w;
    Rack r(w);
    auto* keys = r.rig.object->AddComponent<WeaponHotkeys>();
    keys->weaponEquipper = Ref<WeaponEquipper>(r.equipper);
    // The slots stay in the list with a null model, so later weapons keep their indices. From slot
    // 0 the step has to pass 1 and 2 and land on 3.
    r.equipper->weaponList[1] = WeaponContainer(Weapons::Shotgun, nullptr);
    r.equipper->weaponList[2] = WeaponContainer(Weapons::Flamethrower, nullptr);
    Input::ControllerButton("RightShoulder", true);
    w.Step();
    Input::ReleaseAll();
    EXPECT_EQ(r.equipper->CurrentWeapon(), Weapons::Kalashnikov);
    Input::PressKey("2");
    w.Step();
    Input::ReleaseAll();
    EXPECT_EQ(r.equipper->CurrentWeapon(), Weapons::Kalashnikov) << "an empty slot's key does nothing";
}

}  // namespace
}  // namespace gn::game

namespace gn::game {
namespace {

TEST(WeaponEquipper, ARackOutOfOrderIsRejectedWhenLoaded) {
    gn::test::HeadlessWorld w;
    gn::test::TestAssets assets;
    // The second entry sits at index 1 but names the Flamethrower, whose enum value is 2. That
    // mismatch has to be caught on loading, before an instance exists.
    assets.Write("prefabs/Rack.json", R"({"name": "Rack", "components": [{"type": "WeaponEquipper", "weaponList": [
        {"weapon": "Minigun", "weaponModelRef": "A"}, {"weapon": "Flamethrower", "weaponModelRef": "B"}]}],
        "children": [{"name": "A"}, {"name": "B"}]})");
    try {
        w.GetWorld().GetSystem<PrefabLibrary>().Get("Rack");
        // Reached only when the load raised no exception, which must fail the test.
        ADD_FAILURE() << "a rack that would fire the wrong gun was taken";
    } catch (const AssetError& e) {
        std::string message = e.what();
        // The message has to name both the file and the offending slot, so that whoever edits the
        // asset can find the entry.
        EXPECT_NE(message.find("prefabs/Rack.json"), std::string::npos) << message;
        EXPECT_NE(message.find("weaponList[1] holds Flamethrower"), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace gn::game
