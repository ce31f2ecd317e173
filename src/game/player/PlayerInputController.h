// Owns the on-screen controls the player controllers read: the two sticks, the rotation
// plane, the fire button and the bomb, inventory and interaction buttons, each shown or
// hidden by its authored flag. The two sticks also follow the device last used: drawn for
// touch and mouse play, faded out (still live, so a controller's sticks keep driving them)
// while a keyboard or a game controller is in use. Reached through Instance (one per game
// scene's HUD).
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "game/frame/SingleInstance.h"
#include "platform/input/Input.h"

namespace gn {
class Button;
}

namespace gn::game {

class Joystick;
class PlayerRotation;
class PressedButton;
class IInteractable;

class PlayerInputController : public Behaviour {
    GN_COMPONENT(PlayerInputController, Behaviour)
public:
    static void Fields(FieldList& f);
    static PlayerInputController* Instance() { return instance.Get(); }

    Event<> OnInventoryButtonPressed;

    Joystick* MovementJoystick() const { return movementJoystick.Get(); }
    Joystick* ShootingJoystick() const { return shootingJoystick.Get(); }
    PlayerRotation* CharacterRotationPlane() const { return characterRotationPlane.Get(); }
    PressedButton* FireButton() const { return fireButton.Get(); }
    IInteractable* Interaction() const { return interaction; }
    // The movement stick's anchored position, (k, k) from the settings when enabled.
    const Vector2& MovementStickPosition() const { return movementStickPosition_; }

    void TryPlantingBomb();
    void TryOpeningInventory();
    // Shows the interaction button while something offers an action.
    void ConfigureInteractionButton(IInteractable* offer);
    void TryInteracting();
    // Whether the on-screen sticks suit the device: not for keys or a controller.
    static bool SticksWantedFor(InputDevice device);
    bool SticksShown() const { return sticksShown_; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    bool useLeftJoystick = true;
    bool useRightJoystick = true;
    bool useRotationPlane = false;
    bool useFireButton = false;
    bool useBombButton = true;
    bool useInventoryButton = false;
    Ref<Joystick> movementJoystick;
    Ref<Joystick> shootingJoystick;
    Ref<PlayerRotation> characterRotationPlane;
    Ref<PressedButton> fireButton;
    Ref<Button> interactionButton;
    Ref<Button> itemPickupButton;
    Ref<Button> bombButton;
    Ref<Button> inventoryButton;
    // Valid only while its object offers the action (the offer is withdrawn before it goes).
    IInteractable* interaction = nullptr;

private:
    static inline SingleInstance<PlayerInputController> instance;
    EventConnection interactionConnection_;
    EventConnection bombConnection_, inventoryConnection_, interactConnection_;
    Vector2 movementStickPosition_{200.0f, 200.0f};
    bool sticksShown_ = true;
    void ShowSticks(bool show);
};

}  // namespace gn::game
