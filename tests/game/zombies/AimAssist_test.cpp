// Aim assist: which zombie on screen is the target, what the marker follows, and that
// neither keeps zombies or death listeners it should have let go.
#include <gtest/gtest.h>

#include <vector>

#include "game/player/AimTargets.h"
#include "game/player/Player.h"
#include "game/zombies/AimAssistController.h"
#include "game/zombies/TargetIconController.h"
#include "game/zombies/TargetingController.h"
#include "platform/render/Camera.h"
#include "ZombieTestKit.h"

namespace gn::game::test {
namespace {

struct AimKit {
    PlayerStandIn links;
    GameObject* player = nullptr;
    AimAssistController* aim = nullptr;
    TargetIconController* marker = nullptr;

    explicit AimKit(HeadlessWorld& w) {
        MakeDamagePool(w);
        player = MakePlayer(w, {0, 0, 0});
        player->AddComponent<Player>();
        GameObject* m = w.Create("TargetMarker");
        m->GetTransform()->SetPosition(TargetIconController::OutOfSight);
        marker = m->AddComponent<TargetIconController>();
        GameObject* a = w.Create("AimAssist");
        // Kept inactive until `targetIcon` is set, so the controller already has its marker when
        // it wakes.
        a->SetActive(false);
        aim = a->AddComponent<AimAssistController>();
        aim->targetIcon = Ref<TargetIconController>(marker);
        a->SetActive(true);
    }

    // A stationary zombie that reports its view; `report` says it has come into view.
    TargetingController* Zombie(HeadlessWorld& w, const Vector3& at, int health = 5, bool report = true) {
        // Stationary and not chasing, so the zombie keeps the distance the test gave it however
        // many frames are stepped.
        GameObject* z = MakeZombie(w, at, {.healthPoints = health, .stationary = true});
        z->GetComponent<BaseZombieController>()->isChasingPlayer = false;
        auto* t = z->AddComponent<TargetingController>();
        t->zombieHealth = Ref<ZombieHealth>(z->GetComponent<ZombieHealth>());
        // With `report` false the zombie starts unseen, and the camera or the test decides later
        // when it comes into view.
        if (report) t->SetInView(true);
        return t;
    }
};

// Counts whatever listens to this death, including listeners unrelated to aiming, so tests compare
// against an earlier count instead of a fixed number.
size_t DeathListeners(TargetingController* t) { return t->GetComponent<ZombieHealth>()->OnZombieDeath.ListenerCount(); }

void Kill(TargetingController* t) {
    // Damage equal to the current health ends at exactly zero through the normal damage path, so
    // the death event fires.
    auto* h = t->GetComponent<ZombieHealth>();
    h->ProcessDamage(h->HealthPoints());
}

TEST(AimAssist, TheClosestZombieOnScreenIsTheTargetAndTiesGoToTheOneSeenLater) {
    struct Case {
        const char* name;
        std::vector<Vector3> cameIntoView;  // in this order
        int target;                         // index into cameIntoView, -1 for none
    };
    // Distances are measured from the origin. In the last case they are 9, 5 and 5: the second
    // zombie beats the first, then the third ties with it and wins as the later one, giving index
    // 2.
    const Case cases[] = {
        {"none on screen", {}, -1},
        {"one", {{3, 0, 0}}, 0},
        {"nearer later", {{6, 0, 0}, {0, 0, 2}}, 1},
        {"nearer first", {{0, 0, 2}, {6, 0, 0}}, 0},
        {"a tie goes to the later", {{4, 0, 0}, {0, 0, -4}}, 1},
        {"a tie after a farther one", {{9, 0, 0}, {0, 0, 5}, {-5, 0, 0}}, 2},
    };
    for (const Case& c : cases) {
        // A new world for each case, so no zombie or controller carries over into the next.
        HeadlessWorld w;
        AimKit k(w);
        std::vector<GameObject*> zombies;
        for (const Vector3& at : c.cameIntoView) zombies.push_back(k.Zombie(w, at)->GetGameObject());
        // The -1 is tested before the cast, which would otherwise turn it into a huge index.
        GameObject* expected = c.target < 0 ? nullptr : zombies[static_cast<size_t>(c.target)];
        EXPECT_EQ(k.aim->CurrentTarget(), expected) << c.name;
        EXPECT_EQ(AimTargets::CurrentTarget(), expected) << c.name << ": the controller's question";
        if (expected) {
            // The target is known without a frame, but the marker's position is checked only after
            // one has run.
            w.Step();
            EXPECT_EQ(k.marker->TargetToFollow(), expected->GetTransform()) << c.name;
            // The zombies stand at y 0, so the marker belongs at 2.8.
            EXPECT_NEAR(k.marker->GetTransform()->Position().y, 1.8f + 1.0f, 1e-3f) << c.name << ": above the head";
        }
    }
}

TEST(AimAssist, OnlyZombiesInTheCamerasPictureCount) {
    HeadlessWorld w;
    AimKit k(w);
    GameObject* cam = w.Create("Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform()->SetPosition({0, 14, -9});
    // The camera sits above and behind the player and looks at the origin. A zombie at z -40 is
    // therefore behind the camera at z -9, and one at x 80 is far off to the side.
    cam->GetTransform()->LookAt({0, 0, 0});
    cam->AddComponent<Camera>();
    // None of the three reports itself, so being in view can only come from the camera during the
    // step.
    TargetingController* seen = k.Zombie(w, {2, 0, 1}, 5, false);
    TargetingController* away = k.Zombie(w, {80, 0, 0}, 5, false);
    TargetingController* nearButBehind = k.Zombie(w, {0, 0, -40}, 5, false);
    w.Step();
    EXPECT_TRUE(seen->IsInView());
    EXPECT_FALSE(away->IsInView());
    EXPECT_FALSE(nearButBehind->IsInView());
    // An assert, because the rest of the test makes no sense with a different list.
    ASSERT_EQ(k.aim->CurrentlyVisibleEnemies().size(), 1u);
    EXPECT_EQ(k.aim->CurrentTarget(), seen->GetGameObject());
    // Walking out of the picture takes it off the list; coming back puts it at the end.
    seen->GetTransform()->SetPosition({80, 0, 5});
    // The two zombies trade places within one frame, so a removal and an addition are handled in
    // the same step.
    away->GetTransform()->SetPosition({-1, 0, 0});
    w.Step();
    EXPECT_EQ(k.aim->CurrentTarget(), away->GetGameObject());
    seen->GetTransform()->SetPosition({1, 0, 0});
    // Both now stand 1 m from the player, on opposite sides. Only the order of coming into view
    // can decide between them.
    w.Step();
    ASSERT_EQ(k.aim->CurrentlyVisibleEnemies().size(), 2u);
    EXPECT_EQ(k.aim->CurrentlyVisibleEnemies().back().Get(), seen->GetGameObject());
    EXPECT_EQ(k.aim->CurrentTarget(), seen->GetGameObject()) << "a tie at 1 m: the one seen later";
}

TEST(AimAssist, AZombieDeadWhenItComesIntoViewIsNoTarget) {
    HeadlessWorld w;
    AimKit k(w);
    TargetingController* t = k.Zombie(w, {1, 0, 0}, 5, false);
    // Health is set to zero directly instead of through damage, and before the view report, so the
    // check has to happen at the moment of entry.
    t->GetComponent<ZombieHealth>()->SetHealthPoints(0);
    t->SetInView(true);
    EXPECT_TRUE(k.aim->CurrentlyVisibleEnemies().empty());
    EXPECT_EQ(k.aim->CurrentTarget(), nullptr);
}

TEST(AimAssist, LeavingTheViewDropsTheZombieAndItsDeathListener) {
    HeadlessWorld w;
    AimKit k(w);
    TargetingController* a = k.Zombie(w, {1, 0, 0});
    TargetingController* b = k.Zombie(w, {5, 0, 0});
    // Nobody has read the target yet, so this count includes the listener that comes with being in
    // view but not the one that comes with being the target.
    size_t listening = DeathListeners(a);
    a->SetInView(false);
    EXPECT_EQ(DeathListeners(a), listening - 1);
    ASSERT_EQ(k.aim->CurrentlyVisibleEnemies().size(), 1u);
    EXPECT_EQ(k.aim->CurrentTarget(), b->GetGameObject());
    a->SetInView(true);
    // The read above made B the target, so A regains only its view listener and the count returns
    // to where it began.
    EXPECT_EQ(DeathListeners(a), listening);
    EXPECT_EQ(k.aim->CurrentlyVisibleEnemies().back().Get(), a->GetGameObject());
    // Switched off (pooled, despawned): it leaves the view too.
    a->GetGameObject()->SetActive(false);
    // No frame is stepped: switching the object off takes it from the list at once, leaving B.
    EXPECT_EQ(k.aim->CurrentlyVisibleEnemies().size(), 1u);
}

TEST(AimAssist, AZombieDestroyedWithoutLeavingTheViewIsSkippedAndDropped) {
    HeadlessWorld w;
    AimKit k(w);
    // Reported straight to aim assist, with no targeting component to say it has gone.
    GameObject* near = MakeZombie(w, {1, 0, 0}, {.stationary = true});
    near->GetComponent<BaseZombieController>()->isChasingPlayer = false;
    TargetingController* far = k.Zombie(w, {6, 0, 0});
    // The zombie is handed over by hand, so nothing will report its leaving and the list has to
    // notice the destroyed entry itself.
    k.aim->ManageTargetVisibility(true, near);
    ASSERT_EQ(k.aim->CurrentTarget(), near);
    Destroy(near);
    w.Step();
    EXPECT_EQ(k.aim->CurrentTarget(), far->GetGameObject());
    EXPECT_EQ(k.aim->CurrentlyVisibleEnemies().size(), 1u);
}

TEST(AimAssist, ReadingTheTargetEveryFrameListensToItsDeathOnceAndLetsThePreviousGo) {
    HeadlessWorld w;
    AimKit k(w);
    TargetingController* a = k.Zombie(w, {3, 0, 0});
    TargetingController* b = k.Zombie(w, {6, 0, 0});
    // The first read attaches the listener for the target, so the counts below are taken after it
    // and should stay level.
    k.aim->CurrentTarget();
    size_t onA = DeathListeners(a), onB = DeathListeners(b);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(k.aim->CurrentTarget(), a->GetGameObject());
        w.Step();
    }
    EXPECT_EQ(DeathListeners(a), onA) << "no listener piled up by the reads";
    // B comes closer: the marker moves to it and stops listening to A.
    b->GetTransform()->SetPosition({1, 0, 0});
    EXPECT_EQ(k.aim->CurrentTarget(), b->GetGameObject());
    // Both zombies are still in view, so the listener that moves from A to B is the one tied to
    // being the target.
    EXPECT_EQ(DeathListeners(a), onA - 1);
    EXPECT_EQ(DeathListeners(b), onB + 1);
}

TEST(AimAssist, WhenTheTargetDiesTheMarkerMovesAtOnceOrGoesOutOfSight) {
    HeadlessWorld w;
    AimKit k(w);
    TargetingController* a = k.Zombie(w, {2, 0, 0});
    TargetingController* b = k.Zombie(w, {0, 0, 5});
    ASSERT_EQ(k.aim->CurrentTarget(), a->GetGameObject());
    Kill(a);
    // Reads the field, not `CurrentTarget()`, because the method would pick a target anew and hide
    // a missing reaction to the death.
    EXPECT_EQ(k.aim->currentTarget.Get(), b->GetGameObject()) << "named without waiting for a read";
    EXPECT_EQ(k.marker->TargetToFollow(), b->GetTransform());
    w.Step();
    EXPECT_NEAR(k.marker->GetTransform()->Position().z, 5.0f, 1e-3f);
    Kill(b);
    EXPECT_EQ(k.aim->currentTarget.Get(), nullptr);
    // With nobody left the offset changes at once, while the marker itself moves in the following
    // frame.
    EXPECT_EQ(k.marker->Offset(), TargetIconController::OutOfSight);
    w.Step();
    EXPECT_LT(k.marker->GetTransform()->Position().y, -50.0f) << "out of sight";
}

TEST(AimAssist, ATappedZombieIsMarkedAtOnceUntilTheNextRead) {
    HeadlessWorld w;
    AimKit k(w);
    TargetingController* near = k.Zombie(w, {1, 0, 0});
    TargetingController* far = k.Zombie(w, {8, 0, 0});
    k.aim->CurrentTarget();
    far->OnMouseDown();
    // The field shows the tapped zombie although it is 8 m away and the other 1 m. The tap lasts
    // only until `CurrentTarget()` chooses by distance again.
    EXPECT_EQ(k.aim->currentTarget.Get(), far->GetGameObject());
    EXPECT_EQ(k.marker->TargetToFollow(), far->GetTransform());
    EXPECT_EQ(k.aim->CurrentTarget(), near->GetGameObject());
}

TEST(AimAssist, TheMarkerSpinsAboveItsZombieAndHidesWhenTheZombieIsGone) {
    HeadlessWorld w;
    AimKit k(w);
    TargetingController* z = k.Zombie(w, {4, 0, 3});
    k.aim->CurrentTarget();
    w.Step();
    float before = k.marker->GetTransform()->EulerAngles().y;
    w.Step();
    float turned = k.marker->GetTransform()->EulerAngles().y - before;
    // Angles wrap at 360: a turn from 358 to 3 reads as -355, and adding 360 gives the real 5.
    if (turned < 0) turned += 360.0f;
    EXPECT_NEAR(turned, 5.0f, 1e-2f) << "5 degrees a frame about its own vertical";
    // Removed without dying (a despawn): the marker must not hang where it was.
    Destroy(z->GetGameObject());
    w.Step(2);
    EXPECT_LT(k.marker->GetTransform()->Position().y, -50.0f);
}

TEST(AimAssist, ASecondAimAssistGivesWayAndNoneMeansNoTarget) {
    HeadlessWorld w;
    AimKit k(w);
    k.Zombie(w, {1, 0, 0});
    GameObject* second = w.Create("SecondAim");
    second->AddComponent<AimAssistController>();
    w.Step();
    // The newcomer yields and the first keeps the instance. Only the component goes, as its object
    // is still used to look for it.
    EXPECT_EQ(second->GetComponent<AimAssistController>(), nullptr) << "the second copy removed itself";
    EXPECT_EQ(AimAssistController::Instance(), k.aim);
    EXPECT_NE(AimTargets::CurrentTarget(), nullptr);
    // The zombie is still standing 1 m away, so the empty answer comes from the missing
    // controller, not from a lack of candidates.
    k.aim->GetGameObject()->SetActive(false);
    EXPECT_EQ(AimTargets::CurrentTarget(), nullptr) << "switched off: no target";
}

}  // namespace
}  // namespace gn::game::test
