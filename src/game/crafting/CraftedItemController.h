// A piece of base furniture: sits on every furniture template and so on every piece the
// player crafts, carries and places. Its kind is authored on the template.
//
// Carried, it travels in front of the player and the next use of the interaction puts
// it down (where the crafting controller allows it). Placed, a tap selects it (a second
// tap lets it go); walking into its volume does the same for players on keys or a
// controller, and walking out again lets it go. The use of the interaction on a selected
// piece opens the inspection window. While carried its colliders are off, so it neither
// joins the player's body nor pushes anything.
#pragma once
#include <cstdint>

#include "game/frame/Enumerations.h"
#include "game/player/IInteractable.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace gn::game {

// Sits beside each renderer of a piece (added when the piece is made) and tells the piece
// when that part of it leaves the camera's view: a piece's model is its children's.
class CraftedItemVisibility : public Behaviour {
    GN_COMPONENT(CraftedItemVisibility, Behaviour)
public:
    static void Fields(FieldList&) {}
    void OnBecameInvisible() override;
};

class CraftedItemController : public Behaviour, public IInteractable {
    GN_COMPONENT(CraftedItemController, Behaviour)
public:
    static void Fields(FieldList& f);

    // Each with the furniture's object.
    static inline Event<GameObject*> OnItemSelected;
    static inline Event<GameObject*> OnItemPickedUp;
    static inline Event<GameObject*> OnItemBecameInvisible;

    CraftableItems ItemType() const { return itemType; }
    bool IsPickedUp() const { return isPickedUp; }

    void Interact() override;
    void OnVolumeEntered(Collider* other) override;
    void OnVolumeLeft(Collider* other) override;
    void PickItemUp();
    // False (and still carried, with the failure sound) where the piece cannot stand.
    bool PlaceItemDown();
    void DisplayItemInfo();
    // What a tap does.
    void Tap();

    // The link to this piece's entry in the placed furniture (0: none).
    uint64_t BaseEntryLink() const { return baseEntryLink_; }
    void SetBaseEntryLink(uint64_t link) { baseEntryLink_ = link; }
    // Solid colliders and trigger volumes of the piece and its children.
    void SetCollidersEnabled(bool enabled);

    // A piece with solid colliders becomes an obstacle the zombies' paths go round.
    void Awake() override;
    void OnMouseDown() override { Tap(); }
    void OnBecameInvisible() override;
    void OnTriggerEnter(Collider* other) override { OnVolumeEntered(other); }
    void OnTriggerExit(Collider* other) override { OnVolumeLeft(other); }
    void OnDisable() override;
    void OnDestroy() override;

    CraftableItems itemType{};

private:
    friend class CraftedItemVisibility;
    bool isPickedUp = false;
    uint64_t baseEntryLink_ = 0;
};

}  // namespace gn::game
