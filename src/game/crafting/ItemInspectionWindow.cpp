/*
 * Shows a placed piece's icon and passes the chosen action on to the CraftingController.
 * DisplayItemWindow uses the piece only to find its record and does not keep it; Move and
 * DestroyPiece call the controller without naming a piece, so the controller must already know
 * which one is meant.
 */
#include "game/crafting/ItemInspectionWindow.h"

#include "game/crafting/CraftedItemController.h"
#include "game/crafting/CraftingController.h"
#include "game/frame/CraftableItem.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace gn::game {

GN_REGISTER(ItemInspectionWindow)

void ItemInspectionWindow::Fields(FieldList& f) {
    f.Add("moveItemButton", &ItemInspectionWindow::moveItemButton)
        .Add("destroyItemButton", &ItemInspectionWindow::destroyItemButton)
        .Add("cancelButton", &ItemInspectionWindow::cancelButton)
        .Add("itemPreview", &ItemInspectionWindow::itemPreview);
}

void ItemInspectionWindow::DisplayItemWindow(GameObject* piece) {
    CraftingController* crafting = CraftingController::Instance();
    auto* controller = piece ? piece->GetComponent<CraftedItemController>() : nullptr;
    // The lookup needs both the crafting controller and the piece's own component. If either is
    // absent the record is null and the window still opens, only without a picture.
    const CraftableItem* record = crafting && controller ? crafting->FindRecord(controller->ItemType()) : nullptr;
    if (Image* i = itemPreview.Get()) {
        bool icon = record && !record->ItemIcon().empty();
        i->sprite = icon ? Sprite::Load(record->ItemIcon()) : Sprite{};
        // An image with no sprite is made transparent, so it does not show as a plain block; white
        // shows the icon in its own colours.
        i->color = icon ? Color::White() : Color::Clear();
    }
    GetGameObject()->SetActive(true);
}

// Wired on opening and unwired on closing, so a press while the window is shut, or a
// second opening, never acts twice.
void ItemInspectionWindow::OnEnable() {
    if (Button* b = moveItemButton.Get()) move_ = Connect(b->onClick, [this] { Move(); });
    if (Button* b = destroyItemButton.Get()) destroy_ = Connect(b->onClick, [this] { DestroyPiece(); });
    if (Button* b = cancelButton.Get()) cancel_ = Connect(b->onClick, [this] { Close(); });
}

void ItemInspectionWindow::OnDisable() {
    move_.Disconnect();
    destroy_.Disconnect();
    cancel_.Disconnect();
}

void ItemInspectionWindow::Move() {
    // A call while the window is hidden does nothing, which also covers a repeated call after
    // Close.
    if (!GetGameObject()->ActiveInHierarchy()) return;
    // Closed first, so the window is already off when the controller starts the move. DestroyPiece
    // keeps the same order.
    Close();
    if (CraftingController* crafting = CraftingController::Instance()) crafting->MoveItem();
}

void ItemInspectionWindow::DestroyPiece() {
    if (!GetGameObject()->ActiveInHierarchy()) return;
    Close();
    if (CraftingController* crafting = CraftingController::Instance()) crafting->DestroyItem();
}

void ItemInspectionWindow::Close() { GetGameObject()->SetActive(false); }

}  // namespace gn::game
