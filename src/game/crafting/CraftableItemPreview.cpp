/*
 * Fills one crafting entry from its CraftableItem and passes clicks on as OnItemSelected. The item
 * must be set before SetupItem, which does nothing without one. SetupItem decides the icon and
 * which cost rows show, while the two Render methods switch the whole entry between its locked and
 * unlocked look and record which it is.
 */
#include "game/crafting/CraftableItemPreview.h"

#include <string>

#include "game/frame/CraftableItem.h"
#include "platform/core/DataAssetTraits.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace gn::game {

GN_REGISTER(CraftableItemPreview)

void CraftableItemPreview::Fields(FieldList& f) {
    f.Add("itemImage", &CraftableItemPreview::itemImage)
        .Add("itemCostGroup", &CraftableItemPreview::itemCostGroup)
        .Add("lockedItemMessage", &CraftableItemPreview::lockedItemMessage)
        .Add("item", &CraftableItemPreview::item)
        .Add("junkCost", &CraftableItemPreview::junkCost)
        .Add("clothCost", &CraftableItemPreview::clothCost)
        .Add("woodCost", &CraftableItemPreview::woodCost)
        .Add("epCost", &CraftableItemPreview::epCost)
        .Add("stoneCost", &CraftableItemPreview::stoneCost);
}

void CraftableItemPreview::OnEnable() {
    if (Button* b = GetGameObject()->GetComponent<Button>())
        click_ = Connect(b->onClick, [this] {
            // The item is read at the time of the click, so one set after enabling is the one
            // sent.
            if (item) OnItemSelected(item);
        });
}

// OnEnable connects anew each time, so the old connection is dropped here.
void CraftableItemPreview::OnDisable() { click_.Disconnect(); }

void CraftableItemPreview::SetupItem() {
    if (!item) return;
    if (Image* i = itemImage.Get()) i->sprite = item->ItemIcon().empty() ? Sprite{} : Sprite::Load(item->ItemIcon());
    const std::pair<CraftingResources, Text*> costs[] = {
        {CraftingResources::Junk, junkCost.Get()}, {CraftingResources::Cloth, clothCost.Get()},
        {CraftingResources::Wood, woodCost.Get()}, {CraftingResources::ElectronicPart, epCost.Get()},
        {CraftingResources::Stone, stoneCost.Get()}};
    for (auto [resource, text] : costs) {
        if (!text) continue;
        const CraftingMaterialCost* found = nullptr;
        // The first entry for a resource counts; a later one for the same resource is ignored.
        for (const CraftingMaterialCost& c : item->ItemCost())
            if (c.ResourceType() == resource) {
                found = &c;
                break;
            }
        Transform* parent = text->GetTransform()->Parent();
        if (found) text->SetText(std::to_string(found->RequiredAmount()));
        // The label's parent is switched, so each label needs a parent of its own; with a shared
        // one the last resource in the table would decide. An item costing only 10 wood shows "10"
        // in the wood row and hides the other rows that have labels.
        if (parent) parent->GetGameObject()->SetActive(found != nullptr);
    }
}

void CraftableItemPreview::RenderItemLocked() {
    locked_ = true;
    if (Image* i = itemImage.Get()) i->color = lockedItemColor;
    if (GameObject* g = itemCostGroup.Get()) g->SetActive(false);
    if (GameObject* g = lockedItemMessage.Get()) g->SetActive(true);
}

void CraftableItemPreview::RenderItemUnlocked() {
    locked_ = false;
    // White replaces whatever tint the image had, not just the faded alpha.
    if (Image* i = itemImage.Get()) i->color = Color::White();
    if (GameObject* g = itemCostGroup.Get()) g->SetActive(true);
    if (GameObject* g = lockedItemMessage.Get()) g->SetActive(false);
}

}  // namespace gn::game
