/*
 * Runs the crafting window from opening to purchase. Each opening resets the preview, sets up the
 * listed entries from their records and subscribes to the unlocked ones; choosing one of these
 * fills currentlySelectedItem, which the use button then acts on. A purchase passes all its checks
 * before the stock is touched, then hands the template to CraftingController and closes the
 * window. Closing just deactivates the object, and OnDisable drops the selection and the
 * connections.
 */
#include "game/crafting/CraftingWindowController.h"

#include <string>

#include "game/crafting/CraftableItemPreview.h"
#include "game/crafting/CraftedItemController.h"
#include "game/crafting/CraftingController.h"
#include "game/crafting/CraftingServices.h"
#include "game/frame/CraftableItem.h"
#include "game/frame/RPGPlayerData.h"
#include "game/frame/Utilities.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/localisation/Localisation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace gn::game {

GN_REGISTER(CraftingWindowController)

void CraftingWindowController::Fields(FieldList& f) {
    f.Add("craftableItemPreview", &CraftingWindowController::craftableItemPreview)
        .Add("useItemButton", &CraftingWindowController::useItemButton)
        .Add("closeButton", &CraftingWindowController::closeButton)
        .Add("displayedItemsContainer", &CraftingWindowController::displayedItemsContainer)
        .Add("previewImage", &CraftingWindowController::previewImage)
        .Add("previewName", &CraftingWindowController::previewName)
        .Add("previewDescription", &CraftingWindowController::previewDescription)
        .Add("ownedJunkCounter", &CraftingWindowController::ownedJunkCounter)
        .Add("ownedClothCounter", &CraftingWindowController::ownedClothCounter)
        .Add("ownedWoodCounter", &CraftingWindowController::ownedWoodCounter)
        .Add("ownedEpCounter", &CraftingWindowController::ownedEpCounter)
        .Add("ownedStoneCounter", &CraftingWindowController::ownedStoneCounter)
        .Add("defaultPreviewImage", &CraftingWindowController::defaultPreviewImage)
        .Add("defaultPreviewName", &CraftingWindowController::defaultPreviewName)
        .Add("defaultPreviewText", &CraftingWindowController::defaultPreviewText)
        .Add("currentlyAvailableItemsPreviews", &CraftingWindowController::currentlyAvailableItemsPreviews);
}

namespace {
// Without a record, or without a list of unlocked kinds in it, everything counts as locked.
bool IsUnlocked(const CraftableItem* item) {
    RPGPlayerData* record = RPGPlayerData::Instance();
    return record && record->UnlockedCraftableItems() && record->UnlockedCraftableItems()->Contains(item->ItemType());
}

// Whether the player already has a piece in hands (a second one could not be carried).
bool IsCarrying() {
    CraftingController* crafting = CraftingController::Instance();
    GameObject* current = crafting ? crafting->CurrentCraftedItem() : nullptr;
    auto* piece = current ? current->GetComponent<CraftedItemController>() : nullptr;
    // The current piece may be merely selected and standing in the base, which does not stop a
    // purchase; being picked up does.
    return piece && piece->IsPickedUp();
}
}  // namespace

void CraftingWindowController::OnEnable() {
    currentlySelectedItem = nullptr;
    if (Image* i = previewImage.Get()) i->sprite = defaultPreviewImage;
    if (Text* t = previewName.Get()) t->SetText(defaultPreviewName);
    if (Text* t = previewDescription.Get()) t->SetPhraseKey(defaultPreviewText);
    if (Button* b = useItemButton.Get()) use_ = Connect(b->onClick, [this] { TryUsingItem(); });
    if (Button* b = closeButton.Get()) close_ = Connect(b->onClick, [this] { CloseInventory(); });
    // Old subscriptions go before the loop adds new ones, so an entry never reports its selection
    // twice.
    entries_.clear();
    for (const Ref<CraftableItemPreview>& e : currentlyAvailableItemsPreviews) {
        CraftableItemPreview* entry = e.Get();
        if (!entry || !entry->Item()) continue;
        // Icons and costs follow the records as they are now.
        entry->SetupItem();
        // A locked entry gets no subscription. It therefore cannot become currentlySelectedItem,
        // and TryUsingItem needs no unlock check of its own.
        if (IsUnlocked(entry->Item())) {
            entry->RenderItemUnlocked();
            entries_.push_back(Connect(entry->OnItemSelected, [this](const CraftableItem* i) { HoldSelectedItem(i); }));
        } else {
            entry->RenderItemLocked();
        }
    }
    RefreshCounters();
}

void CraftingWindowController::OnDisable() {
    currentlySelectedItem = nullptr;
    StopListening();
    use_.Disconnect();
    close_.Disconnect();
}

// Drops the entries' subscriptions alone; the use and close buttons keep theirs until OnDisable.
void CraftingWindowController::StopListening() { entries_.clear(); }

void CraftingWindowController::CloseInventory() { GetGameObject()->SetActive(false); }

// The texts are a snapshot of the stock, so this has to run again after each change to it, as
// TryUsingItem does. Counters not set in the scene are skipped.
void CraftingWindowController::RefreshCounters() {
    const std::pair<Text*, CraftingResources> counters[] = {
        {ownedJunkCounter.Get(), CraftingResources::Junk}, {ownedClothCounter.Get(), CraftingResources::Cloth},
        {ownedWoodCounter.Get(), CraftingResources::Wood}, {ownedEpCounter.Get(), CraftingResources::ElectronicPart},
        {ownedStoneCounter.Get(), CraftingResources::Stone}};
    for (auto [text, resource] : counters)
        if (text) text->SetText(std::to_string(Utilities::GetResourcesAmount(resource)));
}

void CraftingWindowController::HoldSelectedItem(const CraftableItem* item) {
    // Null clears the selection but leaves the preview as it was.
    currentlySelectedItem = item;
    if (!item) return;
    // An item without an icon gets an empty sprite, so the previous item's icon does not stay on
    // show.
    if (Image* i = previewImage.Get()) i->sprite = item->ItemIcon().empty() ? Sprite{} : Sprite::Load(item->ItemIcon());
    if (Text* t = previewDescription.Get()) t->SetPhraseKey(item->ItemDescription());
}

// Having exactly the required amount is enough. With 5 wood and 1 cloth, a cost of 5 wood and 2
// cloth fails at the cloth. An item without costs passes, a null one does not.
bool CraftingWindowController::HasEnoughResources(const CraftableItem* item) {
    if (!item) return false;
    for (const CraftingMaterialCost& c : item->ItemCost())
        if (Utilities::GetResourcesAmount(c.ResourceType()) < c.RequiredAmount()) return false;
    return true;
}

// Does not check the amounts itself, so HasEnoughResources must have passed first: taking 5 from a
// stock of 3 would leave -2.
void CraftingWindowController::SubstractResources(const CraftableItem* item) {
    RPGPlayerData* record = RPGPlayerData::Instance();
    if (!item || !record) return;
    if (!record->GetCraftingResources()) record->GetCraftingResources().emplace();
    SavedList<CraftingMaterialCost>& stock = *record->GetCraftingResources();
    for (const CraftingMaterialCost& c : item->ItemCost()) {
        int32_t found = -1;
        for (int32_t i = 0; i < stock.Count(); ++i)
            if (stock[i].ResourceType() == c.ResourceType()) {
                found = i;
                break;
            }
        // Nothing in stock and nothing needed: nothing to take.
        if (found < 0) continue;
        CraftingMaterialCost entry = stock[found];
        // Stock entries share their type with costs, so here RequiredAmount is the amount owned:
        // 12 in stock less a cost of 5 leaves 7.
        entry.SetRequiredAmount(entry.RequiredAmount() - c.RequiredAmount());
        // The changed copy has to be written back, or the stock would keep its old amount.
        stock.Set(found, entry);
    }
}

bool CraftingWindowController::TryUsingItem() {
    const CraftableItem* item = currentlySelectedItem;
    // Ends without a sound, unlike the refusal below.
    if (!item || !HasEnoughResources(item)) return false;
    CraftingController* crafting = CraftingController::Instance();
    GameObject* tmpl = item->ItemTemplate();
    // Nothing paid for a piece that cannot be handed over: no crafting controller, no
    // template, or a piece already in the player's hands.
    if (!crafting || !tmpl || IsCarrying()) {
        CraftingServices::PlayMiscSound(MiscellanousSounds::FailPickup);
        return false;
    }
    // Paid only once nothing is left that would make CraftNewItem return null: its one such case
    // is a missing template, ruled out above.
    SubstractResources(item);
    RefreshCounters();
    crafting->CraftNewItem(tmpl);
    // No further choice can arrive from the entries while the window is closing.
    StopListening();
    CloseInventory();
    return true;
}

}  // namespace gn::game
