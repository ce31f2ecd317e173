/*
 * Loads the game's own "Main" scene without a display and checks that the blade works there as
 * authored. The fixture finds the player and its weapon rack, then each test either reads the rack
 * directly or presses keys and steps frames, so that input passes through the running scene to the
 * rack, the HUD and a zombie's health. A simulated key has to stay down across a step to be
 * noticed, which is why presses and releases are separated by steps.
 */
#include <gtest/gtest.h>

#include "game/combat/AmmoCounterController.h"
#include "game/combat/EquippedWeaponIcon.h"
#include "game/combat/MeleeWeaponController.h"
#include "game/combat/WeaponEquipper.h"
#include "game/player/EasyStats.h"
#include "game/player/Player.h"
#include "game/zombies/ZombieHealth.h"
#include "platform/core/PrefabLibrary.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/HeadlessWorld.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;

class MeleeInTheArena : public ::testing::Test {
protected:
    // Fatal assertions here make gtest skip the test body, so the tests can use player and
    // equipper without null checks of their own.
    void SetUp() override {
        w.LoadScene("Main");
        w.Step(5);
        player = Player::Instance();
        ASSERT_NE(player, nullptr);
        equipper = dynamic_cast<WeaponEquipper*>(player->Stats()->GetWeaponEquipper());
        ASSERT_NE(equipper, nullptr);
    }
    HeadlessWorld w{1.0f / 60.0f};
    Player* player = nullptr;
    WeaponEquipper* equipper = nullptr;
};

TEST_F(MeleeInTheArena, TheRackHoldsEveryWeaponAtItsValueAndTheBladeSitsInTheHand) {
    ASSERT_EQ(equipper->WeaponList().size(), 5u);
    // A slot's index has to equal its weapon's enum value, so slot 4 must hold Katana.
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(static_cast<size_t>(equipper->WeaponList()[i].Weapon()), i);
        EXPECT_NE(equipper->WeaponList()[i].WeaponModelRef(), nullptr) << i;
    }
    MeleeWeaponController* blade = equipper->MeleeController(Weapons::Katana);
    ASSERT_NE(blade, nullptr);
    EXPECT_EQ(blade->meleeSubTypes.size(), 5u) << "one look per sub-weapon";
    for (auto& look : blade->meleeSubTypes) EXPECT_TRUE(look) << "every look authored";
    EXPECT_FALSE(blade->UseAmmo());
    EXPECT_FALSE(blade->IsBladeOpen());
    Transform* hand = equipper->ActiveHand();
    ASSERT_NE(hand, nullptr);
    ASSERT_NE(hand->Parent(), nullptr);
    // rfind with start position 0 is a prefix test: it yields 0 for a name that begins with "Hand"
    // and npos for one that merely contains it.
    EXPECT_EQ(hand->Parent()->GetGameObject()->Name().rfind("Hand", 0), 0u)
        << "the socket joined the shown model's hand, not " << hand->Parent()->GetGameObject()->Name();
    EXPECT_EQ(blade->GetTransform()->Parent(), hand);
}

TEST_F(MeleeInTheArena, KeyFiveTakesTheBladeTheHudSwapsItsPictureAndTheCounterHides) {
    auto* icon = FindObjectOfType<EquippedWeaponIcon>();
    ASSERT_NE(icon, nullptr);
    Image* picture = icon->weaponIcon.Get();
    ASSERT_NE(picture, nullptr);
    // The texture pointer is kept as an identity, so pressing key 1 at the end must bring back the
    // same texture and not just some picture.
    const UiTexture* minigun = picture->sprite.texture;
    ASSERT_NE(minigun, nullptr);
    Input::PressKey("5");
    w.Step();
    Input::ReleaseKey("5");
    w.Step();
    EXPECT_EQ(equipper->CurrentWeapon(), Weapons::Katana);
    ASSERT_NE(picture->sprite.texture, nullptr);
    EXPECT_NE(picture->sprite.texture, minigun);
    EXPECT_EQ(picture->sprite.texture->name, "weapons/Katana");
    auto* counter = FindObjectOfType<AmmoCounterController>();
    ASSERT_NE(counter, nullptr);
    EXPECT_FALSE(counter->ammoCounter->GetGameObject()->ActiveSelf()) << "a blade has no clip to count";
    Input::PressKey("1");
    w.Step();
    Input::ReleaseKey("1");
    EXPECT_EQ(picture->sprite.texture, minigun);
}

TEST_F(MeleeInTheArena, SwingingAtAZombieInFrontKillsIt) {
    Input::PressKey("5");
    w.Step();
    Input::ReleaseKey("5");
    GameObject* prefab = w.GetWorld().GetSystem<PrefabLibrary>().Get("zombies/Farmer");
    // The zombie stands 1.6 units ahead along +Z and is turned half round, so it faces the player.
    Vector3 ahead = player->GetTransform()->Position() + Vector3{0, 0, 1.6f};
    GameObject* z = Instantiate(prefab, ahead, Quat::Euler(0, 180, 0));
    auto* health = z->GetComponent<ZombieHealth>();
    ASSERT_NE(health, nullptr);
    int start = health->HealthPoints();
    Input::PressKey("up");  // face the zombie and keep swinging
    // The budget is 480 frames, 8 seconds at 60 frames a second, which leaves room for several
    // swings because one blow need not be enough.
    bool dead = w.StepUntil([&] { return !health->IsAlive(); }, 60 * 8);
    Input::ReleaseKey("up");
    EXPECT_TRUE(dead) << "health left " << health->HealthPoints() << " of " << start;
}

}  // namespace
}  // namespace gn::game
