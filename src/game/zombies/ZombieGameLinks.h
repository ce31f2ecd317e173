// How zombies reach the pieces of the game they act on: the player's health and gun, the
// bullet that struck, the adventure record. Each goes to the real component unless its
// link is replaced; tests replace links to watch the calls a zombie makes.
#pragma once
#include <functional>
#include <vector>

#include "game/frame/Enumerations.h"

namespace gn {
class GameObject;
}

namespace gn::game {

struct BulletHit {
    std::vector<OnHitEffects> effects;
    float chanceForAdditionalEffect = 0.0f;  // percent, rolled per effect
};

class ZombieGameLinks {
public:
    // Replacements; empty means the real component answers.
    static inline std::function<int()> currentGunDamage;
    static inline std::function<bool(GameObject* bullet, BulletHit& out)> bulletEffects;
    static inline std::function<void(GameObject* player, int damage)> damagePlayer;
    static inline std::function<int()> adventureLuck;
    static inline std::function<int()> nightsPassed;

    // BulletDamage of the gun the player holds at this moment (0 without a player or gun).
    static int CurrentGunDamage();
    // The effect list and chance a bullet carries; false for an object that is no bullet.
    static bool BulletEffects(GameObject* bullet, BulletHit& out);
    // ReceiveDamage on the touched player's health.
    static void DamagePlayer(GameObject* player, int damage);
    // The adventure record's Luck skill (0 without a record).
    static int AdventureLuck();
    // Nights passed in the current adventure (0 without a record).
    static int NightsPassed();
    static void Reset();
};

}  // namespace gn::game
