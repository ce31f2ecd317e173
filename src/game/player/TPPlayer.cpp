/*
 * Moves, turns and fires the third-person character from keys, a game controller and the on-screen
 * controls. The input handlers fill movementVector and shootingVector, which HandleActualMovement
 * turns into agent movement and shots. Turning goes two ways: Turn rotates the character at once,
 * while drags and aiming set targetRotation, which HandlePlayerModelRotation approaches step by
 * step. Fire button and trigger both go through HandleFiring, whose isAiming flag makes LateUpdate
 * keep the target rotation on the current aim target.
 */
#include "game/player/TPPlayer.h"

#include "game/frame/RPGPlayerData.h"
#include "game/player/AimTargets.h"
#include "game/frame/GlobalVariables.h"
#include "game/player/Joystick.h"
#include "game/player/PlayerInputController.h"
#include "game/player/PlayerRotation.h"
#include "game/player/PressedButton.h"
#include "game/player/QuaternionClamp.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"

namespace gn::game {

GN_REGISTER(TPPlayer)

void TPPlayer::Fields(FieldList& f) {
    f.Add("useAutoAim", &TPPlayer::useAutoAim)
        .Add("agent", &TPPlayer::agent)
        .Add("keyboardTurnStep", &TPPlayer::keyboardTurnStep)
        .Add("controllerTurnSpeed", &TPPlayer::controllerTurnSpeed);
}

void TPPlayer::OnEnable() {
    StopCharacterImmediately();
    // The first enable leaves the hookup to Start, because PlayerInputController claims its
    // instance in Awake, which may not have run yet. Later enables get no Start and must reconnect
    // here.
    if (IsStarted()) Listen();
}

void TPPlayer::Start() { Listen(); }

void TPPlayer::Listen() {
    PlayerInputController* input = PlayerInputController::Instance();
    if (!input) return;
    if (PressedButton* fire = input->FireButton())
        fireConnection_ = Connect(fire->OnButtonStateChange, [this](bool pressed) { HandleFiring(pressed); });
    if (Joystick* move = input->MovementJoystick())
        releaseConnection_ = Connect(move->OnJoystickRelease, [this] { StopCharacterImmediately(); });
}

void TPPlayer::OnDisable() {
    fireConnection_.Disconnect();
    releaseConnection_.Disconnect();
}

// Clears both sources of motion: the body's velocity and any path the agent is still following.
void TPPlayer::StopCharacterImmediately() {
    if (Rigidbody* body = rb.Get()) body->SetVelocity(Vec3::zero);
    if (NavMeshAgent* a = agent.Get()) a->ResetPath();
}

void TPPlayer::HandleKeyboardInput() {
    horizontalMovement = verticalMovement = Vec3::zero;
    ReadWalkingKeys();  // local directions here: forward is the character's own

    // Left and right held together cancel to zero and cause no turn. The step is applied per call,
    // without scaling by frame time.
    float turn = 0.0f;
    if (Input::GetKey("left")) turn -= keyboardTurnStep;
    if (Input::GetKey("right")) turn += keyboardTurnStep;
    if (turn != 0.0f) Turn(turn);
    movementVector = horizontalMovement + verticalMovement;

    // HandleActualMovement only tests this vector for being non-zero, so it keeps firing until the
    // key's release clears it.
    if (Input::GetKey("space")) shootingVector = GetTransform()->InverseTransformDirection(Vec3::forward);
    if (Input::GetKeyUp("space")) shootingVector = Vec3::zero;

    // E on the keyboard, X on a game controller.
    if (Input::GetKeyUp("e") || Input::GetButtonDown("X")) TryPlantingBomb();
    HandleController();
}

void TPPlayer::Turn(float degrees) {
    // Multiplying from the left turns about the world's up axis, whatever the character's tilt.
    // Normalizing keeps rounding errors from building up over many small steps.
    Quaternion step = Quat::AngleAxis(degrees, Vec3::up);
    GetTransform()->SetRotation(Quat::Normalize(step * GetTransform()->Rotation()));
    // The turning step settles on the target: turn the target too, or the turn is undone.
    if (targetRotation) targetRotation = Quat::Normalize(step * *targetRotation);
}

void TPPlayer::HandleController() {
    float stick = Input::GetAxis("RightStickX");
    // Scaled by frame time, unlike the arrow keys: half tilt at a controllerTurnSpeed of 100 turns
    // 1 degree in a frame of 0.02 seconds.
    if (stick != 0.0f) Turn(stick * controllerTurnSpeed * Time::deltaTime);
    // Only the trigger's own press and release touch the firing, so a held fire button
    // or Space is not cut short by a trigger at rest.
    bool held = Input::GetAxis("RightTrigger") > 0.5f;
    // Compares with the previous call to find the moment of change; triggerHeld_ must therefore be
    // updated after both tests.
    if (held && !triggerHeld_) HandleFiring(true);
    if (!held && triggerHeld_) HandleFiring(false);
    triggerHeld_ = held;
    // The bag opens from the keyboard and the controller as from its button (X plants bombs).
    if (Input::GetKeyDown("i") || Input::GetButtonDown("Back"))
        if (PlayerInputController* input = PlayerInputController::Instance()) input->TryOpeningInventory();
}

void TPPlayer::HandleVirtualJoysticks() {
    PlayerInputController* input = PlayerInputController::Instance();
    if (!input) return;
    if (Joystick* move = input->MovementJoystick()) {
        Vector2 d = move->InputDirection();
        // Only the direction counts: a tilt of (0.3, 0.4) becomes (0.6, 0, 0.8), so a light push
        // walks at full speed. A stick at rest leaves the keyboard's movementVector in place.
        if (!IsZero(d)) movementVector = Vec3::Normalized({d.x, 0.0f, d.y});
    }
}

void TPPlayer::HandleActualMovement() {
    if (!IsZero(movementVector)) {
        // Until the adventure record has loaded for this scene the player stands still.
        const RPGPlayerData* record = RPGPlayerData::LoadedForScene();
        float agility = record ? static_cast<float>(record->Agility()) : 0.0f;
        Vector3 local = movementVector * agility * Time::deltaTime * GlobalVariables::movementSpeedMultiplier;
        // The movement is in the character's own axes; its rotation carries it into the world, so
        // forward follows the way it faces.
        Vector3 offset = GetTransform()->Rotation() * local;
        if (NavMeshAgent* a = agent.Get()) a->Move(offset);
    }
    if (!IsZero(shootingVector)) TryShooting();
}

void TPPlayer::HandlePlayerModelRotation() {
    PlayerInputController* input = PlayerInputController::Instance();
    PlayerRotation* plane = input ? input->CharacterRotationPlane() : nullptr;
    // The target is built from the current rotation, not the previous target, so successive drags
    // do not pile up. A horizontal movement of 10 sets it 10 degrees away.
    if (plane && plane->IsDragged())
        targetRotation = Quat::Normalize(GetTransform()->Rotation() * Quat::AngleAxis(plane->Direction().x, Vec3::up));
    // Empty until the first drag or aim, and kept afterwards, so the character goes on settling
    // once the finger has lifted.
    if (!targetRotation) return;
    float speed = plane ? plane->RotationSpeed() : 4.0f;
    // Covers a share of the remaining angle: speed 4 and a frame of 0.02 seconds give 8 percent,
    // or 0.8 of 10 degrees.
    GetTransform()->SetRotation(Quat::Slerp(GetTransform()->Rotation(), *targetRotation, Time::deltaTime * speed));
}

void TPPlayer::HandleFiring(bool isButtonPressed) {
    if (isButtonPressed) {
        // Decided at the press alone: if no target exists then, one that appears while the button
        // is held does not start the aiming.
        isAiming = AimTargets::CurrentTarget() != nullptr;
        shootingVector = Vec3::one;
    } else {
        isAiming = false;
        shootingVector = Vec3::zero;
    }
}

void TPPlayer::LateUpdate() {
    // The target is fetched anew each frame, so aim moves on when the current target changes. With
    // none, SmoothLook returns and the last targetRotation stands.
    if (isAiming) SmoothLook(AimTargets::CurrentTarget());
}

void TPPlayer::SmoothLook(GameObject* target) {
    if (!target) return;
    Vector3 to = target->GetTransform()->Position() - GetTransform()->Position();
    // A zero vector has no direction to build a look rotation from.
    if (IsZero(to)) return;
    // Pins the quaternion's x at 0 and rescales the other components to unit length. The character
    // is not turned here; HandlePlayerModelRotation does that gradually.
    targetRotation = WithUnitX(Quat::LookRotation(to), 0.0f);
}

}  // namespace gn::game
