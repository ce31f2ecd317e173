// Loot in "Main" with the real prefabs: a dying zombie's drops land in the arena's loot
// pool showing their kinds, and walking into them pays through the player's stats.
#include <gtest/gtest.h>

#include <map>

#include "game/arena/CanvasController.h"
#include "game/arena/GameController.h"
#include "game/crafting/LootedItem.h"
#include "game/frame/PlayerData.h"
#include "game/frame/PooledObjects.h"
#include "game/player/EasyStats.h"
#include "game/player/Player.h"
#include "game/spawning/ZombieSpawnController.h"
#include "game/zombies/ZombieHealth.h"
#include "game/zombies/ZombieLootController.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/ui/Button.h"
#include "support/HeadlessWorld.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;

// Objects resting in the pool are inactive children of it, so the active ones are the drops now
// lent out. The result is a snapshot: it has to be fetched again after a step to see what was
// collected.
std::vector<LootedItem*> LyingLoot() {
    std::vector<LootedItem*> out;
    for (Transform* t : PooledObjects::Instance()->Loot()->GetTransform()->Children())
        if (t->GetGameObject()->ActiveSelf()) out.push_back(t->GetGameObject()->GetComponent<LootedItem>());
    return out;
}

// Sums over all weapons, because a box may pay into a gun that the caller does not know
// beforehand.
int Rounds(EasyStats& stats) {
    int total = 0;
    for (const Ammunition& a : stats.GetAmmunition()) total += a.Amount();
    return total;
}

TEST(LootInTheArena, AZombiesDropsLandInThePoolAndAreCollectedByWalkingIn) {
    HeadlessWorld w;
    PlayerData::SetInstance(std::make_unique<PlayerData>());
    // A fixed seed makes the random amounts and the choice of gun repeatable from run to run.
    Random::InitState(4);
    w.LoadScene("Main");
    w.Step(5);
    ASSERT_NE(PooledObjects::Instance()->Loot(), nullptr) << "Main names its loot pool";
    EXPECT_TRUE(LyingLoot().empty());
    CanvasController::Instance()->startWaveButton->Press();
    w.Step(2);
    auto& spawned = GameController::Instance()->ZombieSpawnerController()->CurrentlySpawnedZombies();
    ASSERT_FALSE(spawned.empty());
    GameObject* zombie = spawned.front().Get();
    auto* loot = zombie->GetComponent<ZombieLootController>();
    ASSERT_NE(loot, nullptr);
    // The prefab's own table gives way to one certain line per kind, so a single death has to
    // leave exactly four drops.
    loot->possibleLoot.clear();
    for (LootType kind : {LootType::Coin, LootType::Bomb, LootType::Cash, LootType::AmmoBox}) {
        LootItemWithChance line;
        line.SetItemType(kind);
        line.SetChanceToGet(100);
        loot->possibleLoot.push_back(line);
    }
    auto* health = zombie->GetComponent<ZombieHealth>();
    // Damage equal to the remaining health kills in one hit. The drops are read with no step in
    // between, so they must already lie there when ProcessDamage returns.
    health->ProcessDamage(health->HealthPoints());

    std::vector<LootedItem*> drops = LyingLoot();
    ASSERT_EQ(drops.size(), 4u);
    std::map<LootType, int> kinds;
    for (LootedItem* item : drops) {
        ++kinds[item->GetType()];
        EXPECT_FLOAT_EQ(item->GetTransform()->Position().y, 0.0f);
        int shown = 0;
        // The kind's enum value is also the index of its model: the shown index must match it, and
        // the count catches a second model left on.
        for (size_t i = 0; i < item->lootModels.size(); ++i)
            if (item->lootModels[i]->ActiveSelf()) {
                ++shown;
                EXPECT_EQ(i, static_cast<size_t>(EnumValue(item->GetType())));
            }
        EXPECT_EQ(shown, 1) << "one model, the kind's";
    }
    EXPECT_EQ(kinds.size(), 4u);

    EasyStats& stats = *Player::Instance()->Stats();
    // The player may start with money, bombs and rounds of its own, so the baselines are taken
    // before the pickup and the checks below compare differences.
    const int money = stats.Money(), bombs = stats.Bombs(), rounds = Rounds(stats);
    const Vector3 feet = Player::Instance()->GetTransform()->Position();
    for (LootedItem* item : drops) item->GetTransform()->SetPosition(feet);
    // The player starts the game blinking; while invulnerable it collects nothing (its
    // body is out of play), and what lies on it is collected as the blinking ends.
    GameObject* body = Player::Instance()->GetGameObject();
    const int playerLayer = Layers::NameToLayer("Player");
    // The layer tells whether the blinking is over. If it is not, two steps must leave all four
    // drops lying before the wait for the layer begins.
    if (body->Layer() != playerLayer) {
        w.Step(2);
        EXPECT_EQ(LyingLoot().size(), 4u);
        ASSERT_TRUE(w.StepUntil([&] { return body->Layer() == playerLayer; }, 600));
    }
    ASSERT_TRUE(w.StepUntil([&] { return LyingLoot().empty(); }, 5)) << "the player's body collects them";
    // The coin pays 1 and the cash 10 to 14, so the sum lies between 11 and 15. The ammo box adds
    // 10 to 19 rounds.
    EXPECT_GE(stats.Money() - money, 1 + 10);
    EXPECT_LE(stats.Money() - money, 1 + 14);
    EXPECT_EQ(stats.Bombs() - bombs, 1);
    EXPECT_GE(Rounds(stats) - rounds, 10);
    EXPECT_LE(Rounds(stats) - rounds, 19);
}

}  // namespace
}  // namespace gn::game
