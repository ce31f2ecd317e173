// The arena yard as authored: the player walks and stops at the walls, the minigun
// spends its clip and every bullet comes back to the pool, the HUD sticks drive the
// player through the event system.
#include <gtest/gtest.h>

#include <cmath>

#include "game/combat/GunController.h"
#include "game/combat/WeaponEquipper.h"
#include "game/frame/ObjectPool.h"
#include "game/frame/PooledObjects.h"
#include "game/player/CharacterInitiator.h"
#include "game/player/EasyStats.h"
#include "game/player/Joystick.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerInputController.h"
#include "game/player/PlayerLifeController.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavMesh.h"
#include "platform/ui/RectTransform.h"
#include "support/HeadlessWorld.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;

// Gives each test its own world with the "Main" scene loaded and the player looked up. Time
// advances only through the step calls, so durations in the tests are simulated seconds.
class MainScene : public ::testing::Test {
protected:
    // Five frames let the scene start before the player is looked up. If the assertion fails, the
    // test body does not run, so tests may use player without checking it.
    void SetUp() override {
        w.LoadScene("Main");
        w.Step(5);
        player = Player::Instance();
        ASSERT_NE(player, nullptr);
    }
    // Counts the pool's active children, adding each flag as 0 or 1. A returned bullet is an
    // inactive child, so this relies on bullets staying parented to the pool while they fly.
    size_t BulletsOut() const {
        ObjectPool* pool = PooledObjects::Instance()->PlayerBullets();
        size_t out = 0;
        for (Transform* t : pool->GetTransform()->Children()) out += t->GetGameObject()->ActiveSelf();
        return out;
    }
    HeadlessWorld w{1.0f / 60.0f};
    Player* player = nullptr;
};

TEST_F(MainScene, WAndDWalkDiagonallyForTwoSeconds) {
    Vector3 start = player->GetTransform()->Position();
    Input::PressKey("w");
    Input::PressKey("d");
    w.StepSeconds(2.0f);
    Input::ReleaseKey("w");
    Input::ReleaseKey("d");
    w.Step(3);
    Vector3 moved = player->GetTransform()->Position() - start;
    // Each axis is expected to cover the full speed on its own: at speed 5, 10 units in x and 10
    // in z. Diagonal input is therefore not scaled down to unit length.
    float expected = player->MovementSpeed() * 2.0f;
    EXPECT_NEAR(moved.x, expected, 0.4f);
    EXPECT_NEAR(moved.z, expected, 0.4f);
    EXPECT_NEAR(moved.y, 0.0f, 0.05f) << "stands on the ground";
}

TEST_F(MainScene, ThePlayerCannotWalkThroughTheWall) {
    Input::PressKey("d");
    // The key is never released in this test, so the player keeps pushing against the wall through
    // the later checks too.
    w.StepSeconds(9.0f);
    float x = player->GetTransform()->Position().x;
    EXPECT_GT(x, 25.0f) << "walked up to the wall";
    EXPECT_LT(x, 30.0f) << "and no further";
    // Invulnerable (the start-up hit) or not, the walls hold: walk along the wall after a hit.
    player->GetPlayerHealth()->ReceiveDamage(1);
    w.StepSeconds(1.0f);
    EXPECT_LT(player->GetTransform()->Position().x, 30.0f);
    // Guards against the hit or the constant pushing driving the player through the floor.
    EXPECT_GT(player->GetTransform()->Position().y, -0.1f);
}

TEST_F(MainScene, ThreeSecondsOfMinigunFireSpendTheClipAndEveryBulletComesBack) {
    GunController* gun = GunController::Held(player->GetGunController());
    ASSERT_NE(gun, nullptr);
    int before = gun->BulletsInClip();
    Input::PressKey("up");
    w.StepSeconds(3.0f);
    Input::ReleaseKey("up");
    int spent = before - gun->BulletsInClip();
    // A shot starts on the first frame after the rate has passed.
    float interval = std::ceil(gun->ShootingRate() / w.FrameDelta()) * w.FrameDelta();
    // Rounding up to whole frames matters. A rate of 0.08 s is 4.8 frames at 1/60, so shots come
    // every 5 frames, or 0.0833 s, giving 36 in three seconds. The tolerance of 2 covers the
    // partial intervals at either end. The count holds only if the clip is not refilled meanwhile.
    EXPECT_NEAR(spent, 3.0f / interval, 2.0f);
    // Without this check, the zero expected below could also come from a pool that never handed
    // out a bullet.
    EXPECT_GT(BulletsOut(), 0u);
    // Longer than the 3 s bullet lifetime, so even a bullet fired on the last frame and hitting
    // nothing has expired.
    w.StepSeconds(3.5f);
    EXPECT_EQ(BulletsOut(), 0u) << "bullets return on contact or after their lifetime";
}

TEST_F(MainScene, EveryGunFiresAndTheHeartsRowCoversTheHealthCap) {
    auto* equipper = player->GetComponent<WeaponEquipper>();
    ASSERT_NE(equipper, nullptr);
    for (Weapons weapon : {Weapons::Shotgun, Weapons::Flamethrower, Weapons::Kalashnikov, Weapons::Minigun}) {
        equipper->EquipWeapon(weapon);
        GunController* gun = GunController::Held(player->GetGunController());
        ASSERT_NE(gun, nullptr);
        // The stats object must follow each swap and point at the same gun the player holds.
        EXPECT_EQ(gun, player->Stats()->CurrentGun());
        int before = gun->BulletsInClip();
        Input::PressKey("right");
        // Must be long enough for the slowest of the four weapons to fire at least once.
        w.StepSeconds(0.5f);
        Input::ReleaseKey("right");
        // Lets a frame see the released key before the next weapon is equipped.
        w.Step();
        EXPECT_LT(gun->BulletsInClip(), before) << static_cast<int>(weapon);
    }
    auto* hearts = FindObjectOfType<PlayerLifeController>();
    ASSERT_NE(hearts, nullptr);
    // More hearts than the cap is fine; fewer would leave some health with no heart to show it.
    EXPECT_GE(static_cast<int>(hearts->lifePoints.size()), player->Stats()->maxHealthPoints);
}

TEST_F(MainScene, EverySpawnPointHasAWalkablePathToTheCentre) {
    ASSERT_TRUE(NavMesh::HasData()) << "the yard bakes a walkable mesh";
    Transform* points = GameObject::Find("SpawnPoints")->GetTransform();
    ASSERT_GE(points->ChildCount(), 8);
    for (Transform* p : points->Children()) {
        NavMeshPath path;
        // Both the return value and the status must report success, and the spawn point's scene
        // path names the culprit on failure.
        EXPECT_TRUE(NavMesh::CalculatePath(p->Position(), {0, 0, 0}, NavMesh::AllAreas, path)) << p->Path();
        EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete) << p->Path();
    }
    // Outside the walls is not part of the fighting floor.
    NavMeshPath outside;
    // The return value is ignored on purpose: whether the search fails or stops partway, the
    // status must not be complete.
    NavMesh::CalculatePath({0, 0, 0}, {0, 0, 40}, NavMesh::AllAreas, outside);
    EXPECT_NE(outside.status, NavMeshPathStatus::PathComplete);
}

TEST_F(MainScene, TheSurvivorRunsWhileWalkingAndFallsOnceWhenKilled) {
    auto* setup = player->GetComponent<CharacterInitiator>();
    ASSERT_NE(setup, nullptr);
    ASSERT_NE(setup->ShownModel(), nullptr);
    auto* animator = setup->ShownModel()->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    Input::PressKey("s");
    // Twenty frames are a third of a second, which leaves time for the animator to move from one
    // state to the next.
    w.Step(20);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));
    Input::ReleaseKey("s");
    w.Step(20);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    int deaths = 0;
    // The handler captures deaths by reference, so the counter is declared first and outlives c.
    auto c = Connect(player->GetPlayerHealth()->OnPlayerDeath, [&] { ++deaths; });
    player->GetPlayerHealth()->ForceKillPlayer();
    // Damage arriving after death must not raise the death event again; the count of 1 below
    // depends on it.
    player->GetPlayerHealth()->ReceiveDamage(3);
    w.Step(30);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Dead"));
    EXPECT_EQ(deaths, 1);
}

TEST_F(MainScene, ATouchOnTheMovementStickWalksThePlayer) {
    PlayerInputController* input = PlayerInputController::Instance();
    ASSERT_NE(input, nullptr);
    Joystick* stick = input->MovementJoystick();
    ASSERT_NE(stick, nullptr);
    w.Step();
    auto* rect = stick->GetComponent<RectTransform>();
    ASSERT_TRUE(rect->LaidOut());
    Vector2 centre = rect->ScreenPosition();
    Vector3 start = player->GetTransform()->Position();
    Input::TouchDown(5, centre);
    // The press is processed at the centre before the finger moves, so the drag starts from the
    // middle of the stick. All calls use touch id 5 to stay the same finger.
    w.Step();
    // The world scale turns 400 layout units into screen units: at a scale of 0.5 the finger moves
    // 200.
    Input::TouchMove(5, centre + Vector2(0, rect->WorldScale().y * 400));  // far up: full deflection
    w.StepSeconds(1.0f);
    EXPECT_NEAR(stick->InputDirection().y, 1.0f, 1e-3);
    Vector3 moved = player->GetTransform()->Position() - start;
    // A full second at full speed would cover the whole MovementSpeed; the factor allows a fifth
    // less for getting under way.
    EXPECT_GT(moved.z, player->MovementSpeed() * 0.8f);
    EXPECT_NEAR(moved.x, 0.0f, 0.1f);
    Input::TouchUp(5, centre);
    w.Step(2);
    EXPECT_EQ(stick->InputDirection(), Vec2::zero);
}

}  // namespace
}  // namespace gn::game

namespace gn::game {
namespace {

// Uses its own scene instead of the fixture's, with targets in the line of fire, so that bullets
// come back by hitting something.
TEST(PlayerTargets, BulletsStopAtTheDummiesAndComeBack) {
    gn::test::HeadlessWorld w;
    w.LoadScene(std::string(GN_TEST_SCENES_DIR) + "/PlayerTargets.json");
    w.Step(5);
    Player* player = Player::Instance();
    ASSERT_NE(player, nullptr);
    ObjectPool* pool = PooledObjects::Instance()->PlayerBullets();
    Input::PressKey("up");  // the dummies stand ahead, the back wall behind them
    w.StepSeconds(1.0f);
    Input::ReleaseKey("up");
    w.StepSeconds(1.0f);  // well under the 3 s lifetime: only contacts bring them back
    size_t out = 0;
    for (Transform* t : pool->GetTransform()->Children()) out += t->GetGameObject()->ActiveSelf();
    // The first shot is at most about 2 s old here, so a bullet that missed everything would still
    // be active and counted.
    EXPECT_EQ(out, 0u);
    // Shows that shots were really fired; otherwise an idle gun would also leave no bullets out.
    EXPECT_LT(GunController::Held(player->GetGunController())->BulletsInClip(), 200);
}

}  // namespace
}  // namespace gn::game
