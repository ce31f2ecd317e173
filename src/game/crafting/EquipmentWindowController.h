// The adventure's inventory window: the carried items as a grid of slots, how full the
// inventory is, the money and a button per weapon. Selecting an item shows its icon and
// description; Use applies it and takes it out of the inventory.
#pragma once
#include <string>
#include <vector>

#include "game/frame/Enumerations.h"
#include "game/frame/Installed.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/Math.h"
#include "platform/ui/Sprite.h"

namespace gn {
class Button;
class Image;
class Text;
}

namespace gn::game {

class EquipmentItem;
class MiscItem;

// What the skateboard needs from the adventure's night controller, which installs itself.
class IAdventureTravel {
public:
    virtual ~IAdventureTravel() = default;
    // Fade in, move the player to the base's respawn point, fade out.
    virtual void MovePlayerToBaseWithFade() = 0;
};

class EquipmentWindowController : public Behaviour {
    GN_COMPONENT(EquipmentWindowController, Behaviour)
public:
    static void Fields(FieldList& f);

    static inline Installed<IAdventureTravel> travel;

    // The number of items the player can carry: twice the adventure's strength.
    static int Capacity();

    const MiscItem* CurrentlySelectedItem() const { return currentlySelectedItem; }

    void EquipWeapon(Weapons weapon);
    void HoldSelectedItem(const MiscItem* item);
    // Returns whether an item was used.
    bool TryUsingItem();
    void ApplyItemEffectBasedOnType(const MiscItem& item);
    void CloseInventory();
    void RefreshSlots();
    void RefreshCounters();
    void ShowDefaultPreview();

    void OnEnable() override;
    void OnDisable() override;

    std::vector<Ref<Button>> weaponButtons;
    Ref<Button> useItemButton;
    Ref<Button> closeButton;
    std::vector<Ref<EquipmentItem>> ownedItemsList;
    // The slots' frames, in the slots' order: those past the capacity look locked (darker,
    // with the padlock child on), so a free place is never mistaken for one to fill.
    std::vector<Ref<Image>> slotFrames;
    Color usableSlotColor = Color(0.125f, 0.14f, 0.17f, 1.0f);
    Color lockedSlotColor = Color(0.06f, 0.067f, 0.08f, 1.0f);
    Ref<GameObject> displayedItemsContainer;
    Ref<Image> previewImage;
    Ref<Text> previewName;
    Ref<Text> previewDescription;
    Ref<Text> ownedMoneyCounter;
    Ref<Text> takenSpaceCounter;
    Sprite defaultPreviewImage;
    std::string defaultPreviewName;
    std::string defaultPreviewText;

private:
    const MiscItem* currentlySelectedItem = nullptr;
    EventConnection use_, close_;
    std::vector<EventConnection> slots_;
};

}  // namespace gn::game
