// The resources chest's window: opening it moves every resource item from the bag into
// the chest's stock, one unit per item, says so when anything was stored, and shows the
// stock of the five resources. OK closes it; the workbench button (where there is one)
// closes it and opens the crafting window, so the stock can be used where it lies.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace gn {
class Button;
class Text;
}

namespace gn::game {

class MiscItem;

class ResourcesChestController : public Behaviour {
    GN_COMPONENT(ResourcesChestController, Behaviour)
public:
    static void Fields(FieldList& f);

    static inline const char* PutAwayKey = "resourcesPutAway";

    // Returns how many items were stored.
    int TryCollectingResources();
    // Stores one resource item; false for an item that is not a resource.
    static bool AddItemToChest(const MiscItem* item);
    void RefreshMaterialsCount();

    void OnEnable() override;
    void OnDisable() override;

    Ref<Button> okButton;
    Ref<Button> workbenchButton;
    Ref<Text> junkCounter, clothCounter, woodCounter, stoneCounter, epCounter;

private:
    EventConnection ok_, workbench_;
};

}  // namespace gn::game
