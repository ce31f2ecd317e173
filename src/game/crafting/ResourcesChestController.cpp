/*
 * Empties the bag's resource items into the shared stock when the chest window opens, then shows
 * the stock. TryCollectingResources walks the player's own item list, AddItemToChest stores one
 * unit for each resource item, and RefreshMaterialsCount reads the totals back through Utilities.
 * The two buttons are wired while the window is enabled.
 */
#include "game/crafting/ResourcesChestController.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/arena/CanvasController.h"
#include "game/crafting/CraftingServices.h"
#include "game/frame/MiscItem.h"
#include "game/frame/MiscItemResource.h"
#include "game/frame/Utilities.h"
#include "game/player/EasyStats.h"
#include "game/player/Player.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/localisation/Localisation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace gn::game {

GN_REGISTER(ResourcesChestController)

void ResourcesChestController::Fields(FieldList& f) {
    f.Add("okButton", &ResourcesChestController::okButton)
        .Add("workbenchButton", &ResourcesChestController::workbenchButton)
        .Add("junkCounter", &ResourcesChestController::junkCounter)
        .Add("clothCounter", &ResourcesChestController::clothCounter)
        .Add("woodCounter", &ResourcesChestController::woodCounter)
        .Add("stoneCounter", &ResourcesChestController::stoneCounter)
        .Add("epCounter", &ResourcesChestController::epCounter);
}

void ResourcesChestController::OnEnable() {
    TryCollectingResources();
    if (Button* b = okButton.Get()) ok_ = Connect(b->onClick, [this] { GetGameObject()->SetActive(false); });
    if (Button* b = workbenchButton.Get())
        workbench_ = Connect(b->onClick, [this] {
            // The chest closes before the hub is asked for the crafting window, so the two are not
            // open together.
            GetGameObject()->SetActive(false);
            if (CanvasController* hub = CanvasController::Instance()) hub->OpenCraftingWindow();
        });
}

void ResourcesChestController::OnDisable() {
    ok_.Disconnect();
    workbench_.Disconnect();
}

bool ResourcesChestController::AddItemToChest(const MiscItem* item) {
    // The type test is what makes the static_cast below valid; other kinds of item are refused and
    // stay in the bag.
    if (!item || !item->Type().IsA(MiscItemResource::StaticType())) return false;
    return Utilities::AddResourcesToChest(static_cast<const MiscItemResource*>(item)->Resource(), 1);
}

// Returns how many items were stored. With A a resource and B not, the bag A, B, A goes: position
// 2 reads A and erases the first A, leaving B, A; position 1 reads A and erases it; position 0
// reads B and skips it. The result is 2, with B still carried.
int ResourcesChestController::TryCollectingResources() {
    int stored = 0;
    Player* player = Player::Instance();
    EasyStats* stats = player ? player->Stats() : nullptr;
    if (stats) {
        std::vector<const MiscItem*>& items = stats->Items();
        // From the last position down, reading the entry there each time: removing the
        // first copy of a record may take an entry below the walk, never one it has yet to
        // read beyond the current length, so every resource item is reached once.
        for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
            if (i >= static_cast<int>(items.size())) continue;
            const MiscItem* item = items[static_cast<size_t>(i)];
            if (!item || !item->Type().IsA(MiscItemResource::StaticType())) continue;
            // An item leaves the bag only after the chest has accepted it, so a refusal loses
            // nothing.
            if (!AddItemToChest(item)) continue;
            // The search cannot fail, as item was just read from this list. Copies are equal
            // pointers, so it makes no difference which one goes.
            items.erase(std::find(items.begin(), items.end(), item));
            ++stored;
        }
    }
    // One message for the whole visit, however many items were stored, and none when nothing was.
    if (stored > 0) CraftingServices::DisplayInfo(PutAwayKey);
    // Runs even when nothing was stored or there is no player, so the counters are filled on each
    // opening.
    RefreshMaterialsCount();
    return stored;
}

void ResourcesChestController::RefreshMaterialsCount() {
    // Pairs each label with its resource; a label that is not assigned is skipped and the others
    // still update.
    const std::pair<Text*, CraftingResources> counters[] = {
        {junkCounter.Get(), CraftingResources::Junk}, {clothCounter.Get(), CraftingResources::Cloth},
        {woodCounter.Get(), CraftingResources::Wood}, {stoneCounter.Get(), CraftingResources::Stone},
        {epCounter.Get(), CraftingResources::ElectronicPart}};
    for (auto [text, resource] : counters)
        if (text) text->SetText(std::to_string(Utilities::GetResourcesAmount(resource)));
}

}  // namespace gn::game
