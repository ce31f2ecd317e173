// The bed ends the night at its next tick (and does nothing lasting between nights); the
// locked piece goes only for a player who owns its key, opening what it locked away.
#include <gtest/gtest.h>

#include "AdventureKit.h"
#include "game/adventure/PlayerBedController.h"
#include "game/adventure/UsableEnviroPiece.h"
#include "platform/audio/AudioSource.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;
using test::AdventureKit;

TEST(PlayerBedController, LyingDownEndsTheNightAtItsNextTick) {
    HeadlessWorld w(0.05f);
    gn::test::TestAssets assets;
    AdventureKit a(w, assets, {.nightLength = 300});
    GameObject* bed = w.Create("Bed");
    auto* sound = bed->AddComponent<AudioSource>();
    auto* sleep = bed->AddComponent<PlayerBedController>();
    sleep->sleepSound = Ref<AudioSource>(sound);
    w.StepSeconds(3.0f);
    EXPECT_GT(a.night->CurrentNightTimeLeft(), 290);
    sleep->Interact();
    EXPECT_TRUE(w.StepUntil([&] { return a.night->IsBetweenNights(); }, static_cast<int>(1.2f / 0.05f)))
        << "within a second";
    ASSERT_TRUE(a.StepUntilNightEnds());
    EXPECT_EQ(a.night->NightsPassed(), 1);

    // Between nights the bed changes nothing: the next night sets its own countdown.
    sleep->Interact();
    w.Step(3);
    a.night->StartNewNight();
    w.StepSeconds(2.5f);
    EXPECT_GE(a.night->CurrentNightTimeLeft(), 297);
    EXPECT_FALSE(a.night->IsBetweenNights());
    EXPECT_EQ(a.night->NightsPassed(), 1);
}

TEST(UsableEnviroPiece, TheLockedPieceGoesOnlyForItsKey) {
    for (bool owned : {false, true}) {
        SCOPED_TRACE(owned ? "with the key" : "without the key");
        HeadlessWorld w(0.05f);
        gn::test::TestAssets assets;
        AdventureKit a(w, assets, {.nightLength = 600});
        GameObject* door = w.Create("LockedDoor");
        GameObject* behind = w.Create("ArmouryDoor");
        behind->SetActive(false);
        auto* piece = door->AddComponent<UsableEnviroPiece>();
        piece->requiredItem = AbstractItems::PoliceStationKey;
        piece->thingsToEnableOnUnlock = {Ref<GameObject>(behind)};
        w.Step();
        auto& keys = RPGPlayerData::Instance()->OwnedAbstractItems();
        if (owned) keys.Add(AbstractItems::PoliceStationKey);
        piece->Interact();
        EXPECT_EQ(door->ActiveSelf(), !owned);
        EXPECT_EQ(behind->ActiveSelf(), owned);
        EXPECT_EQ(w.GetLog().Contains("UNLOCKING USING PoliceStationKey"), owned);
        EXPECT_EQ(w.GetLog().Contains("YOU NEED ITEM PoliceStationKey"), !owned);
        EXPECT_EQ(keys.Contains(AbstractItems::PoliceStationKey), owned) << "the key stays owned";
    }
}

}  // namespace
}  // namespace gn::game
