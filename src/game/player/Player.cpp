/*
 * Turns keys and on-screen sticks into a walking and an aiming vector each frame, then acts on
 * them. The order in Update matters: the keyboard step resets and fills both vectors, the joystick
 * step replaces either one whose stick is tilted, and movement, firing, facing and animation then
 * read the result. Firing is started from the movement step, so it comes before the model turns in
 * that frame. The handlers are virtual, so a derived player can replace one step and keep this
 * order.
 */
#include "game/player/Player.h"

#include "game/player/AimTargets.h"
#include "game/player/EasyStats.h"
#include "game/player/Joystick.h"
#include "game/player/PlayerGear.h"
#include "game/player/PlayerAnimatorController.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerInputController.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"

namespace gn::game {

GN_REGISTER(Player)

void Player::Fields(FieldList& f) {
    f.Add("movementSpeed", &Player::movementSpeed)
        .Add("playerAnimator", &Player::playerAnimator)
        .Add("rb", &Player::rb)
        .Add("currentGun", &Player::currentGun)
        .Add("playerHealth", &Player::playerHealth)
        .Add("stats", &Player::stats);
}

void Player::SetGunController(PlayerGun* gun) { currentGun = Ref<PlayerGun>(gun); }
void Player::SetStats(EasyStats* value) { stats = Ref<EasyStats>(value); }

void Player::Awake() {
    instance.ClaimOrDestroyObject(this);
}

void Player::Update() {
    HandleKeyboardInput();
    HandleVirtualJoysticks();
    HandleActualMovement();
    HandlePlayerModelRotation();
    if (PlayerAnimatorController* a = playerAnimator.Get()) {
        a->PlayMovementAnimation(!IsZero(movementVector));
        // The arms follow the trigger too.
        a->PlayShootingAnimation(!IsZero(shootingVector));
    }
}

void Player::ReadWalkingKeys() {
    // Forward wins while both W and S are held, as left does over right.
    if (Input::GetKey("w"))
        verticalMovement = Vec3::forward;
    else if (Input::GetKey("s"))
        verticalMovement = Vec3::back;
    if (Input::GetKey("a"))
        horizontalMovement = Vec3::left;
    else if (Input::GetKey("d"))
        horizontalMovement = Vec3::right;
    // Runs after the held keys are read, so it overrides them: letting go of S while W is held
    // stops the vertical part for that one frame.
    if (Input::GetKeyUp("w") || Input::GetKeyUp("s")) verticalMovement = Vec3::zero;
    if (Input::GetKeyUp("a") || Input::GetKeyUp("d")) horizontalMovement = Vec3::zero;
}

void Player::HandleKeyboardInput() {
    // The key checks write only when a key is held or released, so without this reset the last
    // direction would persist.
    horizontalMovement = verticalMovement = horizontalShooting = verticalShooting = Vec3::zero;
    ReadWalkingKeys();
    movementVector = horizontalMovement + verticalMovement;

    if (Input::GetKey("up"))
        verticalShooting = Vec3::forward;
    else if (Input::GetKey("down"))
        verticalShooting = Vec3::back;
    if (Input::GetKey("left"))
        horizontalShooting = Vec3::left;
    else if (Input::GetKey("right"))
        horizontalShooting = Vec3::right;
    if (Input::GetKeyUp("up") || Input::GetKeyUp("down")) verticalShooting = Vec3::zero;
    if (Input::GetKeyUp("left") || Input::GetKeyUp("right")) horizontalShooting = Vec3::zero;
    shootingVector = horizontalShooting + verticalShooting;

    // E on the keyboard, X on a game controller.
    if (Input::GetKeyUp("e") || Input::GetButtonDown("X")) TryPlantingBomb();
}

void Player::HandleVirtualJoysticks() {
    PlayerInputController* input = PlayerInputController::Instance();
    // Without the HUD's controller, the keyboard vectors stand.
    if (!input) return;
    if (Joystick* move = input->MovementJoystick()) {
        Vector2 d = move->InputDirection();
        // Normalised, so a slight tilt walks at full speed: (0.3, 0.4) becomes (0.6, 0, 0.8). The
        // stick's y becomes world z.
        if (!IsZero(d)) movementVector = Vec3::Normalized({d.x, 0.0f, d.y});
    }
    if (Joystick* shoot = input->ShootingJoystick()) {
        Vector2 d = shoot->InputDirection();
        // Keeps its length, since aiming here uses only the direction and whether it is zero.
        if (!IsZero(d)) shootingVector = {d.x, 0.0f, d.y};
    }
}

void Player::HandleActualMovement() {
    if (Rigidbody* body = rb.Get()) {
        // The vertical part stays the body's own, so the player still falls and lands.
        Vector3 v = IsZero(movementVector) ? Vec3::zero : movementVector * movementSpeed;
        v.y = body->Velocity().y;
        body->SetVelocity(v);
    }
    // Outside the body check, so a player without a Rigidbody can still fire.
    if (!IsZero(shootingVector)) TryShooting();
}

void Player::HandlePlayerModelRotation() {
    Transform* t = GetTransform();
    // Aiming wins over walking, which lets the player back away while firing. With both zero the
    // last facing is kept, as there is no direction to look in.
    if (!IsZero(shootingVector))
        t->LookAt(t->Position() + shootingVector);
    else if (!IsZero(movementVector))
        t->LookAt(t->Position() + movementVector);
}

void Player::TryShooting() {
    PlayerGun* gun = currentGun.Get();
    if (!gun) return;
    // Marks the closest zombie on screen while the trigger is held.
    AimTargets::CurrentTarget();
    // lastShot holds the time before which no new shot is tried, not the time of the last one. A
    // shot at 10.0 with a rate of 0.25 sets it to 10.25, and calls up to and including that time
    // do nothing.
    if (Time::time > lastShot) {
        lastShot = Time::time + gun->ShootingRate();
        gun->TryShooting();
    }
}

void Player::TryPlantingBomb() {
    EasyStats* s = stats.Get();
    // Testing before the decrement keeps this method from taking the count below zero: with 1 bomb
    // left, the first call sets it to 0 and the next returns here.
    if (!s || s->Bombs() <= 0) return;
    s->SetBombs(s->Bombs() - 1);
    if (GameObject* bomb = s->Bomb()) Instantiate(bomb, GetTransform()->Position(), Quat::identity);
}

}  // namespace gn::game
