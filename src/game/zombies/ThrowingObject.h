// A ranged attacker: at a fixed rate the zombie stops, winds up its attack and, at the
// attack's hit moment, lets fly pooled projectiles — one aimed shot, an aimed fan, or a
// full circle. Each projectile that reaches the player costs it one heart.
#pragma once
#include <vector>

#include "platform/Math.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace gn::game {

class BaseZombieController;
class ZombieAnimatorController;
class ZombieHealth;

class ThrowingObject : public Behaviour {
    GN_COMPONENT(ThrowingObject, Behaviour)
public:
    static void Fields(FieldList& f);

    void ShootProjectile();
    void ShootSingleProjectile();
    void ShootProjectileWave();
    void ShootBulletNova();
    void ToggleMovement(bool move);
    void UpdateAnimClipTimes();

    // The world yaws (degrees) a circle of n flies at: i × (360 / n), an integer step.
    static std::vector<int> NovaYaws(int n);
    // The yaw offsets (degrees) of a fan of n from the aim line: spread × n × 0.5 first,
    // each next one smaller by spread.
    static std::vector<float> WaveOffsets(int n, float spread);
    float AttackTime() const { return attackTime; }

    void OnValidate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    Ref<ZombieHealth> zombieHealth;
    Ref<BaseZombieController> zombieController;
    Ref<ZombieAnimatorController> animator;
    float attackRate = 3.0f;
    float bulletSpeed = 500.0f;
    Vector3 bulletOffset{0.0f, 1.2f, 0.0f};
    bool shotWave = false;
    float waveSpread = 10.0f;
    bool shotNova = false;
    bool randomizeNova = false;
    int novaBullets = 3;
    int maxNovaBullets = 3;
    float attackTime = 0.0f;

private:
    Routine AttackRoutine();
    bool Alive() const;
    // Takes a projectile, places it at the muzzle facing `rotation` and pushes it off.
    GameObject* Launch(const Quaternion& rotation);
    Vector3 Muzzle() const;
    // The rotation that faces the player's aim point from the muzzle (the zombie's own
    // facing without a player).
    Quaternion AimAtPlayer() const;
    EventConnection attackSignal_;
};

}  // namespace gn::game
