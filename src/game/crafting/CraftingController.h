// The adventure's base furniture, one per adventure scene: crafts a piece into the
// player's hands, records each piece put down in the adventure record's placed furniture,
// selects a tapped piece under a spinning arrow, moves and destroys pieces through the
// inspection window, and rebuilds the base from the record when a save is loaded.
//
// Every placed piece keeps a link to its own entry, so a piece nudged after it was put
// down still finds it; the exact comparison of positions is the fallback. A piece being
// carried has no entry in the record, yet every write of the save file includes it at
// its current pose (WrittenWithCarriedPieces), so a save while carrying loses nothing.
#pragma once
#include <cstdint>
#include <vector>

#include "game/combat/BaseLayout.h"
#include "game/frame/Enumerations.h"
#include "game/frame/RPGPlayerData.h"
#include "game/frame/SingleInstance.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace gn::game {

class CraftableItem;
class CraftedItemController;
class ItemPickupSelector;

class CraftingController : public Behaviour, public IBaseLayout {
    GN_COMPONENT(CraftingController, Behaviour)
public:
    static void Fields(FieldList& f);
    void OnValidate() override;
    static CraftingController* Instance() { return instance.Get(); }

    const std::vector<const CraftableItem*>& AllCraftableItems() const { return allCraftableItems; }
    // The first record of the catalogue for a kind; null when there is none.
    const CraftableItem* FindRecord(CraftableItems kind) const;
    GameObject* CurrentCraftedItem() const { return currentCraftedItem.Get(); }

    // Creates the template's copy in the player's hands. Null (logged) without a template.
    GameObject* CraftNewItem(const GameObject* itemTemplate);
    void SelectCraftedItem(GameObject* obj);
    void TryDeselectingItem(GameObject* obj);
    void PlaceItemInBase(GameObject* obj);
    void DisplayItemInfo();
    void MoveItem();
    void DestroyItem();
    void RemoveItemFromBaseData(GameObject* obj) override;
    void HideSelectionArrow();
    void LoadItemsFromSave();

    // Whether the carried piece may be put down where it is now: on the base's ground and
    // clear of walls and other solid things.
    bool CanPlaceHere(GameObject* obj) const;
    // How far ahead of the player a piece is held: its near edge carryDistance away, so a
    // big piece does not swallow the player.
    float HoldDistanceFor(GameObject* obj) const;
    // The piece's entry as it would be written now (kind, world position, Euler degrees).
    static CraftedPlacedItem EntryFor(GameObject* obj);

    // For the length of a save-file write: the carried piece (and any piece put down this
    // frame whose entry is not yet added) joins the record's placed furniture, and leaves
    // it again afterwards, so the record in memory never holds it.
    class WrittenWithCarriedPieces {
    public:
        WrittenWithCarriedPieces();
        ~WrittenWithCarriedPieces();
        WrittenWithCarriedPieces(const WrittenWithCarriedPieces&) = delete;
        WrittenWithCarriedPieces& operator=(const WrittenWithCarriedPieces&) = delete;

    private:
        RPGPlayerData* record_ = nullptr;
        int32_t added_ = 0;
    };

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    Ref<GameObject> saveController;
    std::vector<const CraftableItem*> allCraftableItems;
    Ref<ItemPickupSelector> itemSelectArrow;
    // How far in front of the player a carried piece is held (not at the player's own
    // position, where it would stand inside the player when put down).
    float carryDistance = 1.8f;
    // Optional: the footprint shown under a carried piece, with the children "Allowed"
    // and "Refused" shown as the piece may or may not be put down there.
    Ref<GameObject> placementMarker;
    Ref<GameObject> currentCraftedItem;

    // The pieces whose entries this controller linked, oldest first (tests, benchmarks).
    size_t LinkedEntryCount() const { return entryLinks_.size(); }

private:
    Routine SaveItemRoutine(Ref<GameObject> obj);
    Routine DeselectRoutine();
    // The record's list, created when absent; null outside an adventure record.
    static SavedList<CraftedPlacedItem>* PlacedList();
    void SyncLinks();
    uint64_t AppendEntry(const CraftedPlacedItem& entry);
    void PickUp(GameObject* obj);

    static inline SingleInstance<CraftingController> instance;
    EventConnection selected_, invisible_, loaded_;
    // One link per entry of the record's placed furniture, in the same order; a link is
    // the id its piece holds (0: an entry no piece of this scene owns).
    std::vector<uint64_t> entryLinks_;
    const RPGPlayerData* linkedRecord_ = nullptr;
    uint64_t nextLink_ = 1;
    std::vector<Ref<GameObject>> pendingSaves_;
    bool deselecting_ = false;
};

}  // namespace gn::game
