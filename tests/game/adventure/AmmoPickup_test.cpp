// Ammunition boxes answer the interaction offer: the sample scene's two overlapping boxes
// walked into with the keyboard, and the box's own draw and hand-over.
#include <gtest/gtest.h>

#include <functional>

#include "game/adventure/AmmoPickup.h"
#include "game/frame/PooledObjects.h"
#include "game/player/EasyStats.h"
#include "game/player/Interactions.h"
#include "game/player/Player.h"
#include "game/player/PlayerInputController.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "support/HeadlessWorld.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;

// Loads the sample scene and looks up its two boxes by object name, so renaming ShotgunShells or
// RifleRounds in the scene breaks the fixture. The pointers belong to the scene in w and are valid
// only while that world lives.
class InteractionSample : public ::testing::Test {
protected:
    void SetUp() override {
        w.LoadScene(std::string(GN_TEST_SCENES_DIR) + "/InteractionSample.json");
        w.Step(3);
        input = PlayerInputController::Instance();
        ASSERT_NE(input, nullptr);
        ASSERT_NE(input->interactionButton.Get(), nullptr) << "the HUD carries the interaction button";
        shells = GameObject::Find("ShotgunShells")->GetComponent<AmmoPickup>();
        rounds = GameObject::Find("RifleRounds")->GetComponent<AmmoPickup>();
    }
    // Key state is static and would otherwise carry over into the next test, for instance when an
    // assertion ends a walk early.
    void TearDown() override { Input::ResetAll(); }
    bool ButtonShown() { return input->interactionButton->GetGameObject()->ActiveSelf(); }
    Vector3 PlayerAt() { return Player::Instance()->GetTransform()->Position(); }
    // Walks with a key held until the predicate holds.
    bool WalkUntil(const char* key, const std::function<bool()>& done) {
        Input::PressKey(key);
        // Gives up after 240 steps, so a blocked path fails the test instead of hanging it.
        bool held = w.StepUntil(done, 240);
        Input::ReleaseKey(key);
        // One more step lets the game see the released key before the caller goes on. The result
        // was taken before it, so it tells that the predicate held during the walk.
        w.Step();
        return held;
    }
    HeadlessWorld w;
    PlayerInputController* input = nullptr;
    AmmoPickup* shells = nullptr;
    AmmoPickup* rounds = nullptr;
};

TEST_F(InteractionSample, TheFirstBoxReachedKeepsTheOfferAndFTakesIt) {
    EXPECT_FALSE(ButtonShown());
    ASSERT_TRUE(WalkUntil("w", [&] { return input->Interaction() != nullptr; }));
    EXPECT_EQ(input->Interaction(), shells) << "the nearer box is reached first";
    EXPECT_TRUE(ButtonShown());
    // On into the overlap: the second box does not take over.
    ASSERT_TRUE(WalkUntil("w", [&] { return PlayerAt().z > 5.4f; }));
    EXPECT_EQ(input->Interaction(), shells);

    // Counts are compared with those from before the pickup, so the test does not depend on the
    // ammunition the player starts with.
    EasyStats* stats = Player::Instance()->Stats();
    const int before = stats->CheckAmmoCount(Weapons::Shotgun);
    const int riflesBefore = stats->CheckAmmoCount(Weapons::Kalashnikov);
    Input::PressKey("f");
    w.Step();
    Input::ReleaseKey("f");
    w.Step();
    EXPECT_EQ(stats->CheckAmmoCount(Weapons::Shotgun), before + 24);
    EXPECT_FALSE(shells->GetGameObject()->ActiveSelf()) << "taken";
    // The offer is made on entering a volume. The player entered the second one while the first
    // box held the offer, so taking the first leaves nothing offered until the player walks out
    // and in again.
    EXPECT_EQ(input->Interaction(), nullptr) << "standing in the second volume is not an offer";
    EXPECT_FALSE(ButtonShown());

    // Out of the second box's volume and back in: now it is offered.
    ASSERT_TRUE(WalkUntil("s", [&] { return PlayerAt().z < 3.0f; }));
    ASSERT_TRUE(WalkUntil("w", [&] { return input->Interaction() != nullptr; }));
    EXPECT_EQ(input->Interaction(), rounds);
    // The on-screen button takes the box as the F key does, and at once: the count is read without
    // a step in between.
    input->interactionButton->Press();
    EXPECT_EQ(stats->CheckAmmoCount(Weapons::Kalashnikov), riflesBefore + 60);
    EXPECT_FALSE(ButtonShown());
}

TEST(AmmoPickup, ARandomizedBoxDrawsOnceWithinItsRangeBothEndsIncluded) {
    HeadlessWorld w;
    bool sawMin = false, sawMax = false;
    // The range 10 to 20 holds 11 amounts, so 200 seeds give both ends ample chance to turn up.
    // Seeding each round makes the outcome the same on every run.
    for (int seed = 1; seed <= 200; ++seed) {
        Random::InitState(seed);
        GameObject* g = w.Create("Box");
        // The box draws its content when it is activated, so it stays inactive until its lists and
        // range are set.
        g->SetActive(false);
        auto* box = g->AddComponent<AmmoPickup>();
        GameObject* shellsModel = w.Create("Shells", g);
        GameObject* roundsModel = w.Create("Rounds", g);
        // Both models start hidden, so the one found showing below was switched on by the box
        // itself.
        shellsModel->SetActive(false);
        roundsModel->SetActive(false);
        box->models = {Ref<GameObject>(shellsModel), Ref<GameObject>(roundsModel)};
        box->weapons = {Weapons::Shotgun, Weapons::Kalashnikov};
        box->minAmmo = 10;
        box->maxAmmo = 20;
        box->randomizeContent = true;
        g->SetActive(true);
        const int drawn = box->ActualAmmo();
        const Weapons kind = box->AmmoType();
        ASSERT_GE(drawn, 10);
        ASSERT_LE(drawn, 20);
        sawMin |= drawn == 10;
        sawMax |= drawn == 20;
        // The two checks together demand that the model of the drawn kind shows and the other
        // stays hidden.
        EXPECT_EQ(shellsModel->ActiveSelf(), kind == Weapons::Shotgun);
        EXPECT_EQ(roundsModel->ActiveSelf(), kind == Weapons::Kalashnikov);
        g->SetActive(false);  // back in a pool and taken again: keeps its content
        g->SetActive(true);
        // Activating again must not draw again. A box that did would give a different amount for
        // most seeds, so the loop would catch it.
        EXPECT_EQ(box->ActualAmmo(), drawn);
        EXPECT_EQ(box->AmmoType(), kind);
        Destroy(g);
    }
    EXPECT_TRUE(sawMin);
    EXPECT_TRUE(sawMax);
}

}  // namespace
}  // namespace gn::game
