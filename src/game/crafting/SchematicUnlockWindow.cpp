/*
 * Runs one draw each time the window is enabled. OnEnable connects the OK button and then calls
 * UnlockRandomSchematic, which picks an entry from the CraftingController's catalogue, fills the
 * three widgets and records a new piece in RPGPlayerData. Closing goes through SetActive(false),
 * so OnDisable drops the button's connection.
 */
#include "game/crafting/SchematicUnlockWindow.h"

#include "game/crafting/CraftingController.h"
#include "game/frame/CraftableItem.h"
#include "game/frame/RPGPlayerData.h"
#include "platform/Log.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Random.h"
#include "platform/core/Registration.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace gn::game {

GN_REGISTER(SchematicUnlockWindow)

void SchematicUnlockWindow::Fields(FieldList& f) {
    f.Add("unlockedItemImage", &SchematicUnlockWindow::unlockedItemImage)
        .Add("unlockedItemCaption", &SchematicUnlockWindow::unlockedItemCaption)
        .Add("unlockedItemStatus", &SchematicUnlockWindow::unlockedItemStatus)
        .Add("okButton", &SchematicUnlockWindow::okButton);
}

void SchematicUnlockWindow::OnEnable() {
    if (Button* b = okButton.Get()) ok_ = Connect(b->onClick, [this] { GetGameObject()->SetActive(false); });
    UnlockRandomSchematic();
}

void SchematicUnlockWindow::OnDisable() { ok_.Disconnect(); }

void SchematicUnlockWindow::UnlockRandomSchematic() {
    // Cleared first, so that each early return below leaves LastDrawn null instead of the previous
    // opening's piece.
    lastDrawn_ = nullptr;
    CraftingController* crafting = CraftingController::Instance();
    RPGPlayerData* record = RPGPlayerData::Instance();
    const auto* catalogue = crafting ? &crafting->AllCraftableItems() : nullptr;
    // Drawn within the catalogue as it is, whatever its length: a shorter one than the
    // enumeration would otherwise be read past its end.
    if (!catalogue || catalogue->empty() || !record) {
        Log::Warn("A schematic was used with no furniture catalogue or adventure to unlock it in");
        return;
    }
    // The index is used as it comes, so this relies on Range leaving out its upper bound: 12
    // entries must give 0 to 11.
    int i = Random::Range(0, static_cast<int>(catalogue->size()));
    const CraftableItem* item = (*catalogue)[static_cast<size_t>(i)];
    if (!item) return;
    // The record may hold no list yet; it has to exist before the reference below is bound to it.
    if (!record->UnlockedCraftableItems()) record->UnlockedCraftableItems().emplace();
    SavedList<CraftableItems>& unlocked = *record->UnlockedCraftableItems();
    lastDrawn_ = item;
    // Must be settled before the Add at the end, after which every piece would look already known.
    lastWasNew_ = !unlocked.Contains(item->ItemType());
    if (Text* t = unlockedItemStatus.Get()) t->SetPhraseKey(lastWasNew_ ? newItemKey : oldItemKey);
    if (Text* t = unlockedItemCaption.Get()) t->SetPhraseKey(item->ItemDescription());
    if (Image* img = unlockedItemImage.Get()) {
        img->sprite = item->ItemIcon().empty() ? Sprite{} : Sprite::Load(item->ItemIcon());
        // No picture: nothing drawn rather than a blank square.
        img->color = item->ItemIcon().empty() ? Color::Clear() : Color::White();
    }
    if (lastWasNew_) unlocked.Add(item->ItemType());
}

}  // namespace gn::game
