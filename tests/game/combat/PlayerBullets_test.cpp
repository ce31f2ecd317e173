// The arena's player bullets and the on-hit effects of applied items: every bullet the
// pool lends carries them, those made after the queue ran empty included.
#include <gtest/gtest.h>

#include "game/combat/BulletScript.h"
#include "game/frame/Item.h"
#include "game/frame/PooledObjects.h"
#include "game/frame/Utilities.h"
#include "platform/core/DataAssets.h"
#include "support/HeadlessWorld.h"
#include "support/TestAssets.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;
using gn::test::TestAssets;

// Data assets are cached globally, so the cache is emptied before and after each test. Otherwise
// the item written here could reach later tests, or an earlier load could stand in for it.
class PlayerBullets : public ::testing::Test {
protected:
    void SetUp() override { DataAssets::UnloadAllForTests(); }
    void TearDown() override { DataAssets::UnloadAllForTests(); }
};

TEST_F(PlayerBullets, AnItemAppliedInTheArenaReachesBulletsMadeAfterThePoolRanEmpty) {
    HeadlessWorld w;
    TestAssets assets;
    assets.CopyGameAssets();
    // Written after the game's assets are copied and before the scene loads, so the item exists
    // when it is looked up.
    assets.Write("data/items/Embers.json", R"({"type": "Item", "itemName": "Embers", "itemDescription": "shop.embers",
        "itemPrice": 1, "onHitEffects": ["Burn", "Freeze"]})");
    w.LoadScene("Main");
    ObjectPool* pool = PooledObjects::Instance()->PlayerBullets();
    ASSERT_NE(pool, nullptr);
    const int made = pool->amountOfObjects;
    ASSERT_GT(made, 0);
    EXPECT_EQ(pool->GetTransform()->ChildCount(), made) << "the pool is full as soon as the scene is awake";

    // Applied while the pool is already full, so bullets made earlier must receive the effects
    // too.
    Utilities::ApplyItemOnHitEffects(DataAssets::Get<Item>("items/Embers"));
    const std::vector<OnHitEffects> expected{OnHitEffects::Burn, OnHitEffects::Freeze};
    std::vector<GameObject*> lent;
    // Nothing is returned to the pool, so the last five requests exceed its stock and need new
    // bullets.
    for (int i = 0; i < made + 5; ++i) lent.push_back(pool->TakeFromPool());
    for (size_t i = 0; i < lent.size(); ++i) {
        BulletScript* bullet = lent[i]->GetComponent<BulletScript>();
        ASSERT_NE(bullet, nullptr);
        // Comparing whole vectors also catches a wrong order or an effect added twice.
        EXPECT_EQ(bullet->BulletEffects(), expected) << "bullet " << i << (i >= size_t(made) ? " (made later)" : "");
    }
}

}  // namespace
}  // namespace gn::game
