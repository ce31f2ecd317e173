/*
 * Connects the on-screen controls to the player and decides which of them are visible. OnEnable
 * places the movement stick, hooks up the buttons and applies the use flags; OnDisable undoes the
 * button hookups. The link to the player's interaction offers is separate: it is made in Start and
 * lasts until OnDestroy, so offers still arrive while this component is disabled. Update compares
 * the last used device with sticksShown_ and fades the sticks when the answer changes.
 */
#include "game/player/PlayerInputController.h"

#include "game/player/Joystick.h"
#include "game/player/Player.h"
#include "game/player/PlayerPrefs.h"
#include "game/player/PlayerRotation.h"
#include "game/player/PressedButton.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace gn::game {

GN_REGISTER(PlayerInputController)

void PlayerInputController::Fields(FieldList& f) {
    f.Add("useLeftJoystick", &PlayerInputController::useLeftJoystick)
        .Add("useRightJoystick", &PlayerInputController::useRightJoystick)
        .Add("useRotationPlane", &PlayerInputController::useRotationPlane)
        .Add("useFireButton", &PlayerInputController::useFireButton)
        .Add("useBombButton", &PlayerInputController::useBombButton)
        .Add("useInventoryButton", &PlayerInputController::useInventoryButton)
        .Add("movementJoystick", &PlayerInputController::movementJoystick)
        .Add("shootingJoystick", &PlayerInputController::shootingJoystick)
        .Add("characterRotationPlane", &PlayerInputController::characterRotationPlane)
        .Add("fireButton", &PlayerInputController::fireButton)
        .Add("interactionButton", &PlayerInputController::interactionButton)
        .Add("itemPickupButton", &PlayerInputController::itemPickupButton)
        .Add("bombButton", &PlayerInputController::bombButton)
        .Add("inventoryButton", &PlayerInputController::inventoryButton);
    f.Method("TryPlantingBomb", &PlayerInputController::TryPlantingBomb)
        .Method("TryOpeningInventory", &PlayerInputController::TryOpeningInventory)
        .Method("TryInteracting", &PlayerInputController::TryInteracting);
}

void PlayerInputController::Awake() {
    instance.Claim(this);
}

namespace {
// Both overloads accept null, so a control that was not assigned is simply passed over.
void Show(GameObject* g, bool show) {
    if (g) g->SetActive(show);
}
void Show(Button* b, bool show) {
    if (b) b->GetGameObject()->SetActive(show);
}
}  // namespace

void PlayerInputController::OnEnable() {
    // PlayerPrefs keeps the offset between 100 and 400, so a stored 1000 places the stick at (400,
    // 400). The same value serves for both axes.
    int k = PlayerPrefs::MovementKnobOffset();
    movementStickPosition_ = {static_cast<float>(k), static_cast<float>(k)};
    if (Joystick* j = movementJoystick.Get())
        if (auto* rect = j->GetComponent<RectTransform>()) rect->anchoredPosition = movementStickPosition_;
    // Hidden whatever the flags say: this button has no use flag and appears only when
    // ConfigureInteractionButton receives an offer.
    Show(interactionButton.Get(), false);
    // These connections are made anew on each enable, so OnDisable has to drop them.
    if (Button* b = bombButton.Get()) bombConnection_ = Connect(b->onClick, [this] { TryPlantingBomb(); });
    if (Button* b = inventoryButton.Get()) inventoryConnection_ = Connect(b->onClick, [this] { TryOpeningInventory(); });
    if (Button* b = interactionButton.Get()) interactConnection_ = Connect(b->onClick, [this] { TryInteracting(); });
    if (Joystick* j = movementJoystick.Get()) Show(j->GetGameObject(), useLeftJoystick);
    if (Joystick* j = shootingJoystick.Get()) Show(j->GetGameObject(), useRightJoystick);
    if (PlayerRotation* r = characterRotationPlane.Get()) Show(r->GetGameObject(), useRotationPlane);
    if (PressedButton* b = fireButton.Get()) Show(b->GetGameObject(), useFireButton);
    Show(bombButton.Get(), useBombButton);
    Show(inventoryButton.Get(), useInventoryButton);
}

void PlayerInputController::OnDisable() {
    bombConnection_.Disconnect();
    inventoryConnection_.Disconnect();
    interactConnection_.Disconnect();
}

void PlayerInputController::Start() {
    // Made once here rather than in OnEnable. Without a player at this moment no connection is
    // made, and the interaction button then depends on direct calls to ConfigureInteractionButton.
    if (Player* p = Player::Instance())
        interactionConnection_ = Connect(p->OnInteractionApproached, [this](IInteractable* offer) { ConfigureInteractionButton(offer); });
}

void PlayerInputController::OnDestroy() {
    // The handler captures this, so the connection must be gone before the object is.
    interactionConnection_.Disconnect();
    instance.Release(this);
}

bool PlayerInputController::SticksWantedFor(InputDevice device) {
    // Names the devices that rule the sticks out, so any other InputDevice value leaves them
    // visible.
    return device != InputDevice::Keyboard && device != InputDevice::Controller;
}

void PlayerInputController::Update() { ShowSticks(SticksWantedFor(Input::LastUsedDevice())); }

void PlayerInputController::ShowSticks(bool show) {
    // Update calls this every frame; the early return limits the component lookups below to frames
    // where the answer changes. As sticksShown_ starts true, a game begun with touch does nothing
    // here.
    if (show == sticksShown_) return;
    sticksShown_ = show;
    for (Joystick* j : {movementJoystick.Get(), shootingJoystick.Get()}) {
        if (!j) continue;
        // Faded, not switched off: the stick still takes a touch at once and still reads
        // the controller's stick in its Update.
        auto* group = j->GetComponent<CanvasGroup>();
        // A stick without a CanvasGroup gets one at the first change, and later changes find and
        // reuse it.
        if (!group) group = j->GetGameObject()->AddComponent<CanvasGroup>();
        group->alpha = show ? 1.0f : 0.0f;
    }
}

void PlayerInputController::TryPlantingBomb() {
    if (Player* p = Player::Instance()) p->TryPlantingBomb();
}

void PlayerInputController::TryOpeningInventory() { OnInventoryButtonPressed.Invoke(); }

void PlayerInputController::ConfigureInteractionButton(IInteractable* offer) {
    // A null offer withdraws the action: it clears the stored pointer and hides the button in the
    // same call, so the button never stays up for an object that is gone.
    interaction = offer;
    Show(interactionButton.Get(), offer != nullptr);
}

void PlayerInputController::TryInteracting() {
    // The offer itself acts through the interaction protocol, which comes with its objects.
}

}  // namespace gn::game
