// One slot of the inventory window: a button showing a carried item's icon; tapping it
// selects the item.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace gn {
class Image;
}

namespace gn::game {

class MiscItem;

class EquipmentItem : public Behaviour {
    GN_COMPONENT(EquipmentItem, Behaviour)
public:
    static void Fields(FieldList& f);

    // Raised when the slot is tapped.
    Event<const MiscItem*> OnItemSelected;

    const MiscItem* Item() const { return item; }
    void SetItem(const MiscItem* value) { item = value; }

    virtual void SetupItem();

    void OnEnable() override;
    void OnDisable() override;

    Ref<Image> itemImage;
    const MiscItem* item = nullptr;

private:
    EventConnection click_;
};

}  // namespace gn::game
