// What zombies read from, and do to, game pieces that live elsewhere: the player's health
// and guns, the adventure record and the night cycle. Each link is a plain function the
// game fills in at start-up; an unset link deals no damage and reads zero, so zombies
// work in scenes (and tests) that carry only some of those pieces.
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
    // BulletDamage of the gun the player holds at this moment.
    static inline std::function<int()> currentGunDamage;
    // The effect list and chance a bullet carries; false for an object that is no bullet.
    static inline std::function<bool(GameObject* bullet, BulletHit& out)> bulletEffects;
    // ReceiveDamage on the player's health.
    static inline std::function<void(GameObject* player, int damage)> damagePlayer;
    // The adventure record's Luck skill.
    static inline std::function<int()> adventureLuck;
    // Nights passed in the current adventure.
    static inline std::function<int()> nightsPassed;

    static int CurrentGunDamage() { return currentGunDamage ? currentGunDamage() : 0; }
    static int AdventureLuck() { return adventureLuck ? adventureLuck() : 0; }
    static int NightsPassed() { return nightsPassed ? nightsPassed() : 0; }
    static void DamagePlayer(GameObject* player, int damage) {
        if (damagePlayer) damagePlayer(player, damage);
    }
    static bool BulletEffects(GameObject* bullet, BulletHit& out) {
        return bulletEffects ? bulletEffects(bullet, out) : false;
    }
    static void Reset() {
        currentGunDamage = nullptr;
        bulletEffects = nullptr;
        damagePlayer = nullptr;
        adventureLuck = nullptr;
        nightsPassed = nullptr;
    }
};

}  // namespace gn::game
