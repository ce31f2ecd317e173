/*
 * Moves a piece of furniture between standing in the base and being carried, with isPickedUp
 * deciding what each input means. Standing, a tap or the player entering its volume leads to
 * selection, and Interact shows its information. PickItemUp parents it to the player and registers
 * it as the player's interaction, so the next Interact reaches PlaceItemDown. Selection, placement
 * rules and the record of placed pieces belong to CraftingController, reached directly or through
 * the static events.
 */
#include "game/crafting/CraftedItemController.h"

#include "game/crafting/CraftingController.h"
#include "game/crafting/CraftingServices.h"
#include "game/frame/GlobalVariables.h"
#include "game/player/Interactions.h"
#include "game/player/Player.h"
#include "platform/Log.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"

namespace gn::game {

GN_REGISTER(CraftedItemController)
GN_REGISTER(CraftedItemVisibility)

void CraftedItemVisibility::OnBecameInvisible() {
    if (auto* piece = GetComponentInParent<CraftedItemController>()) piece->OnBecameInvisible();
}

void CraftedItemController::Fields(FieldList& f) { f.Add("itemType", &CraftedItemController::itemType); }

namespace {
bool IsPlayer(Collider* other) {
    return other && other->GetGameObject() && other->GetGameObject()->CompareTag(GlobalVariables::PlayerTag);
}
}  // namespace

void CraftedItemController::Awake() {
    // The root's own renderer is left out, since this component receives that callback itself. The
    // check for an existing helper keeps an object with two renderers from getting two.
    for (Renderer* r : GetGameObject()->GetComponentsInChildren<Renderer>(true))
        if (r->GetGameObject() != GetGameObject() && !r->GetGameObject()->GetComponent<CraftedItemVisibility>())
            r->GetGameObject()->AddComponent<CraftedItemVisibility>();
    // An obstacle already on the template is kept. Otherwise a single one goes on the root at the
    // first solid collider, and a piece with only triggers gets none.
    if (GetGameObject()->GetComponent<NavMeshObstacle>()) return;
    for (Collider* c : GetGameObject()->GetComponentsInChildren<Collider>(true))
        if (!c->IsTrigger()) {
            GetGameObject()->AddComponent<NavMeshObstacle>();
            return;
        }
}

void CraftedItemController::Interact() {
    if (isPickedUp)
        PlaceItemDown();
    else
        DisplayItemInfo();
}

void CraftedItemController::Tap() { OnItemSelected(GetGameObject()); }

void CraftedItemController::OnVolumeEntered(Collider* other) {
    if (isPickedUp || !IsPlayer(other)) return;
    CraftingController* crafting = CraftingController::Instance();
    // Nothing else selected or carried, and nothing else offered (a chest, a door): the
    // piece is selected as a tap would, so keys and controllers reach it too.
    if (!crafting || crafting->CurrentCraftedItem() || Interactions::HeldOffer()) return;
    crafting->SelectCraftedItem(GetGameObject());
}

void CraftedItemController::OnVolumeLeft(Collider* other) {
    if (isPickedUp || !IsPlayer(other)) return;
    CraftingController* crafting = CraftingController::Instance();
    // Only this piece's own selection is let go; leaving its volume while another piece is
    // selected changes nothing.
    if (crafting && crafting->CurrentCraftedItem() == GetGameObject()) crafting->TryDeselectingItem(GetGameObject());
}

void CraftedItemController::OnBecameInvisible() {
    // A piece with several renderers can raise this once for each part that leaves the view.
    if (!isPickedUp) OnItemBecameInvisible(GetGameObject());
}

void CraftedItemController::PickItemUp() {
    // Raised before anything changes, so listeners still find the piece at its old place, with
    // IsPickedUp false.
    OnItemPickedUp(GetGameObject());
    Player* player = Player::Instance();
    if (player) {
        Transform* carrier = player->GetTransform();
        CraftingController* crafting = CraftingController::Instance();
        float ahead = crafting ? crafting->HoldDistanceFor(GetGameObject()) : 0.0f;
        Vector3 forward = carrier->Forward();
        forward.y = 0.0f;
        // Flattening shortens the vector, so it is scaled back to length 1: (0, -0.6, 0.8) becomes
        // (0, 0, 0.8), then (0, 0, 1), and the piece is held at the full distance. Looking
        // straight up or down leaves almost no length, and normalizing that would divide by about
        // zero.
        if (glm::dot(forward, forward) > 1e-6f) forward = glm::normalize(forward);
        // Held level in front of the player, facing the way the player faces.
        GetTransform()->SetPositionAndRotation(carrier->Position() + forward * ahead,
                                               Quat::Euler(0.0f, carrier->EulerAngles().y, 0.0f));
        // Parented after the world pose is set and keeping it, so the piece then moves and turns
        // with the player.
        GetTransform()->SetParent(carrier, true);
    } else {
        Log::Warn("{}: picked up with no player in the scene; it stays where it is", GetGameObject()->Name());
    }
    isPickedUp = true;
    SetCollidersEnabled(false);
    if (player) player->SetInteraction(this);
}

bool CraftedItemController::PlaceItemDown() {
    CraftingController* crafting = CraftingController::Instance();
    // Asked before anything is undone, so a refused piece stays parented, without colliders and
    // still the player's interaction.
    if (crafting && !crafting->CanPlaceHere(GetGameObject())) {
        CraftingServices::PlayMiscSound(MiscellanousSounds::FailPickup);
        return false;
    }
    // Detached with its world pose kept, so the piece stands exactly where it was held and
    // PlaceItemInBase finds it there.
    GetTransform()->SetParent(nullptr, true);
    SetCollidersEnabled(true);
    if (crafting) crafting->PlaceItemInBase(GetGameObject());
    isPickedUp = false;
    if (Player* player = Player::Instance()) player->SetInteraction(nullptr);
    return true;
}

void CraftedItemController::DisplayItemInfo() {
    if (CraftingController* crafting = CraftingController::Instance()) crafting->DisplayItemInfo();
}

void CraftedItemController::SetCollidersEnabled(bool enabled) {
    // Inactive children are included, so a part shown later has the same collider state as the
    // rest.
    for (Collider* c : GetGameObject()->GetComponentsInChildren<Collider>(true)) c->SetEnabled(enabled);
    // Carried, it is out of the way; put down, the paths go round it again.
    if (auto* obstacle = GetGameObject()->GetComponent<NavMeshObstacle>()) obstacle->SetEnabled(enabled);
}

// Withdrawn on disabling as well as on destruction, so no offer is left pointing at a piece that
// can no longer answer it.
void CraftedItemController::OnDisable() { Interactions::WithdrawOffer(this); }
void CraftedItemController::OnDestroy() { Interactions::WithdrawOffer(this); }

}  // namespace gn::game
