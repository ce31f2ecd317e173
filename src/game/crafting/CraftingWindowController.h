// The crafting window, opened by the builder: every piece of furniture in catalogue
// order, unlocked ones with their cost and selectable, locked ones faded; the stock of
// the five resources; a detail panel for the selected piece and Craft, which pays the
// whole cost from the stock and hands the new piece to the player.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Sprite.h"

namespace gn {
class Button;
class Image;
class Text;
}

namespace gn::game {

class CraftableItem;
class CraftableItemPreview;

class CraftingWindowController : public Behaviour {
    GN_COMPONENT(CraftingWindowController, Behaviour)
public:
    static void Fields(FieldList& f);

    const CraftableItem* CurrentlySelectedItem() const { return currentlySelectedItem; }

    // Whether the stock covers every line of the piece's cost (an empty cost always does).
    static bool HasEnoughResources(const CraftableItem* item);
    // Takes each line of the cost from the stock of its resource.
    static void SubstractResources(const CraftableItem* item);
    void HoldSelectedItem(const CraftableItem* item);
    // The Craft button: false when nothing was crafted.
    bool TryUsingItem();
    void CloseInventory();
    void RefreshCounters();

    void OnEnable() override;
    void OnDisable() override;

    Ref<GameObject> craftableItemPreview;
    Ref<Button> useItemButton;
    Ref<Button> closeButton;
    Ref<GameObject> displayedItemsContainer;
    Ref<Image> previewImage;
    Ref<Text> previewName;
    Ref<Text> previewDescription;
    Ref<Text> ownedJunkCounter, ownedClothCounter, ownedWoodCounter, ownedEpCounter, ownedStoneCounter;
    Sprite defaultPreviewImage;
    std::string defaultPreviewName;
    std::string defaultPreviewText;
    std::vector<Ref<CraftableItemPreview>> currentlyAvailableItemsPreviews;

private:
    void StopListening();
    const CraftableItem* currentlySelectedItem = nullptr;
    EventConnection use_, close_;
    std::vector<EventConnection> entries_;
};

}  // namespace gn::game
