/*
 * Runs the adventure's bag: lists the carried items in slots, holds one selected item and spends
 * it on Use. Enabling wires the slots and buttons, then fills the slots and counters; disabling
 * drops the selection and the wiring. A slot tap reaches HoldSelectedItem, which only remembers
 * and previews the item; TryUsingItem later takes it out of the list and applies its effect. That
 * list belongs to the player's EasyStats, so RefreshSlots and RefreshCounters have to run after a
 * change to it before the window shows it.
 */
#include "game/crafting/EquipmentWindowController.h"

#include <algorithm>
#include <string>

#include "game/arena/CanvasController.h"
#include "game/combat/WeaponButton.h"
#include "game/crafting/EquipmentItem.h"
#include "game/frame/GlobalVariables.h"
#include "game/frame/MiscItem.h"
#include "game/frame/RPGPlayerData.h"
#include "game/player/EasyStats.h"
#include "game/player/Player.h"
#include "game/player/PlayerGear.h"
#include "game/progression/StatsWindowController.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/localisation/Localisation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace gn::game {

GN_REGISTER(EquipmentWindowController)

void EquipmentWindowController::Fields(FieldList& f) {
    f.Add("weaponButtons", &EquipmentWindowController::weaponButtons)
        .Add("useItemButton", &EquipmentWindowController::useItemButton)
        .Add("closeButton", &EquipmentWindowController::closeButton)
        .Add("ownedItemsList", &EquipmentWindowController::ownedItemsList)
        .Add("slotFrames", &EquipmentWindowController::slotFrames)
        .Add("usableSlotColor", &EquipmentWindowController::usableSlotColor)
        .Add("lockedSlotColor", &EquipmentWindowController::lockedSlotColor)
        .Add("displayedItemsContainer", &EquipmentWindowController::displayedItemsContainer)
        .Add("previewImage", &EquipmentWindowController::previewImage)
        .Add("previewName", &EquipmentWindowController::previewName)
        .Add("previewDescription", &EquipmentWindowController::previewDescription)
        .Add("ownedMoneyCounter", &EquipmentWindowController::ownedMoneyCounter)
        .Add("takenSpaceCounter", &EquipmentWindowController::takenSpaceCounter)
        .Add("defaultPreviewImage", &EquipmentWindowController::defaultPreviewImage)
        .Add("defaultPreviewName", &EquipmentWindowController::defaultPreviewName)
        .Add("defaultPreviewText", &EquipmentWindowController::defaultPreviewText);
}

namespace {
// Null without a player. Callers test for it, so the window can still open, with no items listed
// and a money count of 0.
EasyStats* PlayerStats() {
    Player* p = Player::Instance();
    return p ? p->Stats() : nullptr;
}
}  // namespace

// A strength of 5 gives 10 places. A negative strength counts as 0, and so does a missing record.
int EquipmentWindowController::Capacity() {
    RPGPlayerData* record = RPGPlayerData::Instance();
    return record ? 2 * std::max(record->Strength(), 0) : 0;
}

void EquipmentWindowController::OnEnable() {
    ShowDefaultPreview();
    // The weapon buttons equip on their own click (once per press); the window only
    // has them show whether each weapon is unlocked now.
    for (const Ref<Button>& b : weaponButtons)
        if (Button* button = b.Get())
            if (auto* weapon = button->GetComponent<WeaponButton>()) weapon->Show();
    // Rebuilt on each opening, so the list holds one connection for each slot present in
    // ownedItemsList.
    slots_.clear();
    for (const Ref<EquipmentItem>& slot : ownedItemsList)
        if (EquipmentItem* s = slot.Get())
            slots_.push_back(Connect(s->OnItemSelected, [this](const MiscItem* item) { HoldSelectedItem(item); }));
    if (Button* b = useItemButton.Get()) use_ = Connect(b->onClick, [this] { TryUsingItem(); });
    if (Button* b = closeButton.Get()) close_ = Connect(b->onClick, [this] { CloseInventory(); });
    RefreshSlots();
    RefreshCounters();
}

void EquipmentWindowController::OnDisable() {
    // The stats opened from here close with the window, so the next opening shows the bag.
    if (auto* stats = GetGameObject()->GetComponentInChildren<StatsWindowController>(true)) stats->GetGameObject()->SetActive(false);
    // The selection is a bare pointer into the bag's records, so it is not carried over to the
    // next opening, when the bag may have changed.
    currentlySelectedItem = nullptr;
    slots_.clear();
    use_.Disconnect();
    close_.Disconnect();
}

// Switching the object off is the whole of closing; the clean-up is in OnDisable.
void EquipmentWindowController::CloseInventory() { GetGameObject()->SetActive(false); }

void EquipmentWindowController::ShowDefaultPreview() {
    if (Image* i = previewImage.Get()) i->sprite = defaultPreviewImage;
    // The defaults are phrase keys where the phrase table knows them, so they follow the language.
    auto show = [](Text* t, const std::string& value) {
        if (!t) return;
        if (Localisation::HasKey(value)) t->SetPhraseKey(value);
        else t->SetText(value);
    };
    show(previewName.Get(), defaultPreviewName);
    show(previewDescription.Get(), defaultPreviewText);
}

// Starts by switching every slot off, so slots beyond the current item count stay hidden after an
// item is used. The frames depend on capacity alone and are updated even when there is no player
// to read items from.
void EquipmentWindowController::RefreshSlots() {
    for (const Ref<EquipmentItem>& slot : ownedItemsList)
        if (EquipmentItem* s = slot.Get()) s->GetGameObject()->SetActive(false);
    const size_t capacity = static_cast<size_t>(std::max(0, Capacity()));
    for (size_t i = 0; i < slotFrames.size(); ++i) {
        Image* frame = slotFrames[i].Get();
        if (!frame) continue;
        bool usable = i < capacity;
        frame->color = usable ? usableSlotColor : lockedSlotColor;
        // The frame's children are the lock marks: with a capacity of 10, frames 0 to 9 have them
        // off and frame 10 onwards has them on.
        for (Transform* child : frame->GetTransform()->Children()) child->GetGameObject()->SetActive(!usable);
    }
    EasyStats* stats = PlayerStats();
    if (!stats) return;
    // More items than slots (a file from elsewhere) stay carried; only the slots fill.
    const std::vector<const MiscItem*>& items = stats->Items();
    // Limited by the number of slots, not by the capacity: 12 items in a 10-slot list show the
    // first 10, while 3 items show 3.
    size_t shown = std::min(items.size(), ownedItemsList.size());
    for (size_t i = 0; i < shown; ++i) {
        EquipmentItem* s = ownedItemsList[i].Get();
        if (!s) continue;
        // The item goes in before the slot is switched on, because the slot's OnEnable draws the
        // icon from it. SetItem alone does not redraw.
        s->SetItem(items[i]);
        s->GetGameObject()->SetActive(true);
        s->SetupItem();  // also when the slot was already on
    }
}

void EquipmentWindowController::RefreshCounters() {
    EasyStats* stats = PlayerStats();
    if (Text* t = ownedMoneyCounter.Get()) t->SetText(std::to_string(stats ? stats->Money() : 0));
    size_t count = stats ? stats->Items().size() : 0;
    // Reads as carried/capacity, such as "3/10". The first number is the full bag count, so it can
    // exceed the second when more is carried than fits.
    if (Text* t = takenSpaceCounter.Get()) t->SetText(std::to_string(count) + "/" + std::to_string(Capacity()));
}

void EquipmentWindowController::EquipWeapon(Weapons weapon) {
    EasyStats* stats = PlayerStats();
    if (PlayerWeapons* weapons = stats ? stats->GetWeaponEquipper() : nullptr) weapons->EquipWeapon(weapon);
}

// Only marks and previews the item; the bag is untouched until TryUsingItem. Null drops the
// selection and brings the default preview back.
void EquipmentWindowController::HoldSelectedItem(const MiscItem* item) {
    currentlySelectedItem = item;
    if (!item) {
        ShowDefaultPreview();
        return;
    }
    if (Image* i = previewImage.Get()) i->sprite = item->ItemIcon().empty() ? Sprite{} : Sprite::Load(item->ItemIcon());
    if (Text* t = previewDescription.Get()) t->SetPhraseKey(item->ItemDescription());
}

// Looks the selection up again at the moment of use, since the bag can have changed since the tap.
// On success the order is erase, effect, refresh, so the slots and counters show the bag without
// the item.
bool EquipmentWindowController::TryUsingItem() {
    const MiscItem* item = currentlySelectedItem;
    if (!item) return false;
    EasyStats* stats = PlayerStats();
    std::vector<const MiscItem*>* items = stats ? &stats->Items() : nullptr;
    // Without stats this is an empty iterator that must not be compared; the test of items below
    // comes first and short-circuits. With several copies of one record, find stops at the first,
    // so one use spends one copy.
    auto found = items ? std::find(items->begin(), items->end(), item) : std::vector<const MiscItem*>::iterator{};
    // An item no longer carried (dropped or used elsewhere meanwhile) does nothing.
    if (!items || found == items->end()) {
        currentlySelectedItem = nullptr;
        ShowDefaultPreview();
        return false;
    }
    // The list holds pointers, so erasing the entry leaves the record itself intact and item can
    // still be passed on below.
    items->erase(found);
    ApplyItemEffectBasedOnType(*item);
    RefreshSlots();
    RefreshCounters();
    ShowDefaultPreview();
    currentlySelectedItem = nullptr;
    return true;
}

// Works from the record alone and needs no entry in the bag, as TryUsingItem has already removed
// it. Effects on health are skipped when there is no player.
void EquipmentWindowController::ApplyItemEffectBasedOnType(const MiscItem& item) {
    EasyStats* stats = PlayerStats();
    switch (item.ItemType()) {
        case Items::CannedFood:
            // One point, capped at the maximum: 3 of 4 becomes 4, and 4 of 4 stays 4.
            if (stats) stats->SetPlayerHealth(std::min(stats->GetPlayerHealth() + 1, stats->MaxPlayerHealth()));
            break;
        case Items::FishPizza:
        case Items::MedKit:
            if (stats) stats->SetPlayerHealth(stats->MaxPlayerHealth());
            break;
        case Items::CraftingSchematic:
            if (CanvasController* hub = CanvasController::Instance()) hub->ShowUnlockedSchematicWindow();
            break;
        // Assigned, not multiplied, so a second drink leaves the multiplier at 2, not 4.
        case Items::EnergyDrink: GlobalVariables::movementSpeedMultiplier = 2.0f; break;
        case Items::SkateBoard:
            // Does nothing when no travel service is installed.
            if (IAdventureTravel* t = travel.Get()) t->MovePlayerToBaseWithFade();
            break;
        case Items::Resources: break;
    }
}

}  // namespace gn::game
