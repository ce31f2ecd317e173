// One entry of the crafting window's list: a button with a piece's icon and its cost in
// each resource it needs. Locked, the icon is faded, the costs are hidden and a note says
// so; unlocked, tapping it selects the piece.
#pragma once
#include "platform/Math.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace gn {
class Button;
class Image;
class Text;
}

namespace gn::game {

class CraftableItem;

class CraftableItemPreview : public Behaviour {
    GN_COMPONENT(CraftableItemPreview, Behaviour)
public:
    static void Fields(FieldList& f);

    Event<const CraftableItem*> OnItemSelected;

    const CraftableItem* Item() const { return item; }
    void SetItem(const CraftableItem* value) { item = value; }
    bool IsLocked() const { return locked_; }

    virtual void SetupItem();
    void RenderItemLocked();
    void RenderItemUnlocked();

    void OnEnable() override;
    void OnDisable() override;

    Ref<Image> itemImage;
    Ref<GameObject> itemCostGroup;
    Ref<GameObject> lockedItemMessage;
    const CraftableItem* item = nullptr;
    Ref<Text> junkCost, clothCost, woodCost, epCost, stoneCost;
    Color lockedItemColor{1.0f, 1.0f, 1.0f, 25.0f / 255.0f};

private:
    EventConnection click_;
    bool locked_ = false;
};

}  // namespace gn::game
