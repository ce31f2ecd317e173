// The window a crafting schematic opens: it draws one piece of furniture from the
// catalogue, shows its icon and description, says whether it is new or already known,
// and unlocks it if it is new. One draw per opening.
#pragma once
#include <string>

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

class SchematicUnlockWindow : public Behaviour {
    GN_COMPONENT(SchematicUnlockWindow, Behaviour)
public:
    static void Fields(FieldList& f);

    // The piece the last opening drew; null before (or with an empty catalogue).
    const CraftableItem* LastDrawn() const { return lastDrawn_; }
    bool LastWasNew() const { return lastWasNew_; }
    // Draws and unlocks; the window's opening does this.
    void UnlockRandomSchematic();

    void OnEnable() override;
    void OnDisable() override;

    Ref<Image> unlockedItemImage;
    Ref<Text> unlockedItemCaption;
    Ref<Text> unlockedItemStatus;
    Ref<Button> okButton;
    std::string oldItemKey = "unlockItemOld";
    std::string newItemKey = "unlockItemNew";

private:
    EventConnection ok_;
    const CraftableItem* lastDrawn_ = nullptr;
    bool lastWasNew_ = false;
};

}  // namespace gn::game
