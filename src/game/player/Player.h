// The twin-stick player controller (arena): walks in world directions at movementSpeed,
// faces the aiming direction (else the walking direction) and fires while aiming.
// TPPlayer derives from it for the third-person adventure controls.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "game/frame/SingleInstance.h"

namespace gn {
class Rigidbody;
}

namespace gn::game {

class PlayerAnimatorController;
class PlayerGun;
class PlayerHealth;
class EasyStats;
class IInteractable;

// A 2- or 3-vector counts as zero below this squared length.
inline bool IsZero(const Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z < 1e-10f; }
inline bool IsZero(const Vector2& v) { return v.x * v.x + v.y * v.y < 1e-10f; }

class Player : public Behaviour {
    GN_COMPONENT(Player, Behaviour)
public:
    static void Fields(FieldList& f);
    static Player* Instance() { return instance.Get(); }

    Event<IInteractable*> OnInteractionApproached;

    PlayerGun* GetGunController() const { return currentGun.Get(); }
    void SetGunController(PlayerGun* gun);
    PlayerHealth* GetPlayerHealth() const { return playerHealth.Get(); }
    EasyStats* Stats() const { return stats.Get(); }
    void SetStats(EasyStats* value);
    float MovementSpeed() const { return movementSpeed; }
    void SetMovementSpeed(float value) { movementSpeed = value; }
    void SetInteraction(IInteractable* value) { OnInteractionApproached.Invoke(value); }

    void TryShooting();
    void TryPlantingBomb();

    const Vector3& MovementVector() const { return movementVector; }
    const Vector3& ShootingVector() const { return shootingVector; }

    void Awake() override;
    void Update() override;

    float movementSpeed = 5.0f;
    Ref<PlayerAnimatorController> playerAnimator;
    Ref<Rigidbody> rb;
    Ref<PlayerGun> currentGun;
    Ref<PlayerHealth> playerHealth;
    Ref<EasyStats> stats;
    double lastShot = 0;
    Vector3 horizontalMovement{0.0f}, verticalMovement{0.0f};
    Vector3 movementVector{0.0f};
    Vector3 horizontalShooting{0.0f}, verticalShooting{0.0f};
    Vector3 shootingVector{0.0f};

protected:
    virtual void HandlePlayerModelRotation();
    virtual void HandleKeyboardInput();
    // W/S and A/D into the two walking parts; zero in the frame a key is released.
    void ReadWalkingKeys();
    virtual void HandleVirtualJoysticks();
    virtual void HandleActualMovement();

private:
    static inline SingleInstance<Player> instance;
};

}  // namespace gn::game
