/*
 * Answers zombies' questions about gun damage, bullet effects, luck and nights, and passes their
 * hits on to the player. A call uses its replacement function when one is set; otherwise it looks
 * the real component up afresh and keeps nothing between calls. A missing player, gun or record
 * gives 0, and damage that finds no health to act on is dropped.
 */
#include "game/zombies/ZombieGameLinks.h"

#include "game/combat/BulletScript.h"
#include "game/frame/RPGPlayerData.h"
#include "game/player/Player.h"
#include "game/player/PlayerGear.h"
#include "game/player/PlayerHealth.h"
#include "platform/core/GameObject.h"

namespace gn::game {

int ZombieGameLinks::CurrentGunDamage() {
    if (currentGunDamage) return currentGunDamage();
    Player* player = Player::Instance();
    PlayerGun* gun = player ? player->GetGunController() : nullptr;
    return gun ? gun->BulletDamage() : 0;
}

bool ZombieGameLinks::BulletEffects(GameObject* bullet, BulletHit& out) {
    if (bulletEffects) return bulletEffects(bullet, out);
    BulletScript* script = bullet ? bullet->GetComponent<BulletScript>() : nullptr;
    if (!script) return false;
    out.effects = script->BulletEffects();
    out.chanceForAdditionalEffect = script->ChanceForAdditionalEffect();
    return true;
}

void ZombieGameLinks::DamagePlayer(GameObject* player, int damage) {
    if (damagePlayer) {
        damagePlayer(player, damage);
        return;
    }
    // The touched object may be a child of the one that carries the health, so the search climbs
    // its parents before falling back to the Player instance.
    PlayerHealth* health = player ? player->GetComponentInParent<PlayerHealth>() : nullptr;
    if (!health)
        if (Player* p = Player::Instance()) health = p->GetPlayerHealth();
    if (health) health->ReceiveDamage(damage);
}

int ZombieGameLinks::AdventureLuck() {
    if (adventureLuck) return adventureLuck();
    RPGPlayerData* record = RPGPlayerData::LoadedForScene();
    return record ? record->Luck() : 0;
}

int ZombieGameLinks::NightsPassed() {
    if (nightsPassed) return nightsPassed();
    RPGPlayerData* record = RPGPlayerData::LoadedForScene();
    return record ? record->NightsPassed() : 0;
}

// The links are static and outlive a scene, so a replacement stays in force until it is emptied
// here.
void ZombieGameLinks::Reset() {
    currentGunDamage = nullptr;
    bulletEffects = nullptr;
    damagePlayer = nullptr;
    adventureLuck = nullptr;
    nightsPassed = nullptr;
}

}  // namespace gn::game
