#include <gtest/gtest.h>

#include <memory>

#include "game/frame/RPGPlayerData.h"
#include "game/combat/BulletScript.h"
#include "game/combat/GunController.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "game/zombies/ZombieTestKit.h"
#include "platform/physics/Collision.h"

namespace gn::game {
namespace {

using test::BuildZombie;
using test::MakeZombie;
using gn::test::HeadlessWorld;

// The player's own pieces, without the links replaced.
struct RealPlayer {
    GameObject* object;
    PlayerHealth* health;
    GunController* gun;
};

// Builds the player while it is inactive and activates it only once health, gun and their links
// are set, so that components starting up find their final values. The zero invincibility time
// keeps a hit from shielding the player against the next one.
RealPlayer MakeRealPlayer(HeadlessWorld& w, int hearts, int damage) {
    GameObject* p = w.Create("Player");
    p->SetActive(false);
    p->SetTag(GlobalVariables::PlayerTag);
    auto* health = p->AddComponent<PlayerHealth>();
    health->maxHealthPoints = hearts;
    health->invincibilityTime = 0.0f;
    GameObject* gunObject = w.Create("Minigun", p);
    auto* gun = gunObject->AddComponent<GunController>();
    gun->SetBulletDamage(damage);
    auto* player = p->AddComponent<Player>();
    player->playerHealth = Ref<PlayerHealth>(health);
    player->SetGunController(gun);
    p->SetActive(true);
    return {p, health, gun};
}

// The same bullet object hits twice. The gun's damage changes in between, from 2 to 5, and health
// goes 10 - 2 = 8, then 8 - 5 = 3. A damage value stored on the bullet when it was made would give
// 6 instead.
TEST(ZombieAndPlayer, TheBulletHurtsByTheGunHeldAtTheMomentOfTheHit) {
    HeadlessWorld w;
    ZombieGameLinks::Reset();
    RealPlayer player = MakeRealPlayer(w, 3, 2);
    auto* health = MakeZombie(w, {0, 0, 5}, {.healthPoints = 10})->GetComponent<ZombieHealth>();
    GameObject* bullet = w.Create("PlayerBullet");
    bullet->SetTag(GlobalVariables::MinigunBulletTag);
    auto* script = bullet->AddComponent<BulletScript>();
    script->BulletEffects().push_back(OnHitEffects::Burn);
    // At 100 the extra effect cannot miss, so the count of burns after the first hit is exact
    // without seeding the random generator.
    script->chanceForAdditionalEffect = 100;
    int burned = 0;
    health->OnZombieBurned.Subscribe([&] { ++burned; });
    w.Step();
    Collision c;
    c.gameObject = bullet;
    health->OnCollisionEnter(c);
    EXPECT_EQ(health->HealthPoints(), 8);
    EXPECT_EQ(burned, 1) << "the bullet's own effect list";
    player.gun->SetBulletDamage(5);  // upgraded between shots
    health->OnCollisionEnter(c);
    EXPECT_EQ(health->HealthPoints(), 3);
}

TEST(ZombieAndPlayer, ABiteCostsThePlayerHearts) {
    HeadlessWorld w;
    ZombieGameLinks::Reset();
    RealPlayer player = MakeRealPlayer(w, 3, 1);
    auto* c = MakeZombie(w, {0, 0, 1}, {.contactDamage = 2})->GetComponent<BaseZombieController>();
    // The two assertions after these steps make sure that the guard is over and cost no hearts.
    // Only then does 3 - 2 = 1 measure the bite alone.
    w.Step(3);  // past the short guard the player starts with
    ASSERT_EQ(player.health->HealthPoints(), 3);
    ASSERT_FALSE(player.health->IsInvincible());
    Collision col;
    col.gameObject = player.object;
    c->OnCollisionEnter(col);
    EXPECT_EQ(player.health->HealthPoints(), 1);
}

// Luck of 100 makes a hit critical, which doubles it: 10 - 2 * 2 = 6. The zombie is made before
// the record is published, so the luck has to reach zombies that already exist.
TEST(ZombieAndPlayer, AdventureLuckComesFromTheAdventureRecord) {
    HeadlessWorld w;
    ZombieGameLinks::Reset();
    GlobalVariables::GameMode = GameMode::Adventure;
    auto record = std::make_unique<RPGPlayerData>();
    record->SetLuck(100);
    RPGPlayerData::SetInstance(std::move(record));
    auto* health = MakeZombie(w, {0, 0, 0}, {.healthPoints = 10})->GetComponent<ZombieHealth>();
    auto* publisher = GameObject::Create("AdventureSave");
    RPGPlayerData::PublishLoadedForScene(publisher);
    health->ProcessDamage(2);
    EXPECT_EQ(health->HealthPoints(), 6) << "every hit critical";
    // The publisher goes while the record still exists, and only then is the record dropped. The
    // mode is put back to Arena because it is static and would otherwise carry over into later
    // tests.
    World::Current()->DestroyImmediate(publisher);
    RPGPlayerData::SetInstance(nullptr);
    GlobalVariables::GameMode = GameMode::Arena;
}

}  // namespace
}  // namespace gn::game
