// The adventure kit with base furniture: a box-shaped piece and its record for every
// furniture kind (cheap ones with a cost table the crafting tests use), the crafting
// controller with its arrow, the base's ground (a 40 x 30 m presence volume round the
// origin), the HUD's inspection, crafting, schematic, chest and information windows.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "game/adventure/InformationWindowController.h"
#include "game/crafting/CraftableItemPreview.h"
#include "game/crafting/CraftedItemController.h"
#include "game/crafting/CraftingController.h"
#include "game/crafting/CraftingWindowController.h"
#include "game/crafting/ItemInspectionWindow.h"
#include "game/crafting/ResourcesChestController.h"
#include "game/crafting/SchematicUnlockWindow.h"
#include "game/frame/CraftableItem.h"
#include "game/player/ItemPickupSelector.h"
#include "platform/core/EnumTraits.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/game/adventure/AdventureKit.h"

namespace gn::game::test {

// The cost of the kinds the crafting window tests use; every other kind is free.
inline std::string CostOf(CraftableItems kind) {
    // Each result is a JSON array as text, which WriteFurniture pastes unquoted into the record. A
    // syntax slip here would spoil that kind's record file.
    switch (kind) {
        case CraftableItems::Desk: return R"([{"resourceType": "Wood", "requiredAmount": 3}])";
        case CraftableItems::Campfire:
            return R"([{"resourceType": "Wood", "requiredAmount": 2}, {"resourceType": "Stone", "requiredAmount": 1}])";
        // A cost that is listed but asks for zero units, which is a different input from the empty
        // list the free kinds get.
        case CraftableItems::Mattress: return R"([{"resourceType": "Cloth", "requiredAmount": 0}])";
        default: return "[]";
    }
}

// Has to run before the records are looked up. The name of the enumeration value ties the files
// together: for Desk it is the name of the prefab and of the record, the itemType in both, and the
// end of the itemTemplate path.
inline void WriteFurniture(gn::test::TestAssets& assets) {
    assets.Write("text/crafting.json", R"({"unlockItemOld": {"English": "Known", "Polish": "Znany"},
        "unlockItemNew": {"English": "New", "Polish": "Nowy"},
        "resourcesPutAway": {"English": "Stored", "Polish": "Schowane"}})");
    // Tests count on the size of the box. Its half width of 0.5 decides the cases at the wall and
    // at the base's edge, and its half height gives the arrow's offset of 2.5. Changing the box
    // means working those numbers out again.
    for (const auto& [name, value] : EnumTraits<CraftableItems>::Values()) {
        // A box a metre wide and deep, one high, standing on its origin, on a kinematic body
        // as the shipped pieces are.
        assets.Write("prefabs/furniture/" + name + ".json", R"({"name": ")" + name + R"(", "components": [
            {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
            {"type": "BoxCollider", "center": [0, 0.5, 0], "size": [1, 1, 1]},
            {"type": "CraftedItemController", "itemType": ")" + name + R"("}]})");
        // The template is named relative to the prefabs folder and without the extension, so
        // furniture/Desk stands for prefabs/furniture/Desk.json.
        assets.Write("data/craftables/" + name + ".json", R"({"type": "CraftableItem", "itemName": ")" + name +
                                                              R"(", "itemDescription": "desc.)" + name +
                                                              R"(", "itemType": ")" + name +
                                                              R"(", "itemTemplate": "furniture/)" + name +
                                                              R"(", "itemCost": )" + CostOf(value) + "}");
    }
}

// Finds the record by its path, so WriteFurniture must have run. The test that takes the desk out
// of the catalogue compares pointers, so it relies on getting the same record for the same kind
// each time.
inline const CraftableItem* Furniture(CraftableItems kind) {
    return DataAssets::Get<CraftableItem>("craftables/" + EnumName(kind));
}

inline Button* MakeButton(gn::test::HeadlessWorld& w, const char* name, GameObject* parent) {
    return w.Create(name, parent)->AddComponent<Button>();
}

// The objects live in the world, and the kit holds a reference to it and plain pointers to them.
// The world therefore has to be declared first and outlive the kit.
struct CraftingKit {
    gn::test::HeadlessWorld& w;
    AdventureKit a;
    GameObject* craftingObject = nullptr;
    CraftingController* crafting = nullptr;
    ItemPickupSelector* arrow = nullptr;
    ItemInspectionWindow* inspection = nullptr;
    CraftingWindowController* window = nullptr;
    SchematicUnlockWindow* schematic = nullptr;
    ResourcesChestController* chest = nullptr;
    InformationWindowController* info = nullptr;
    std::vector<CraftableItemPreview*> entries;

    // The comma expression in the initialiser writes the furniture files before the adventure kit
    // is constructed, and then hands over options with begin switched off. The caller's own choice
    // stays in o and is followed on the last line, once everything is connected.
    CraftingKit(gn::test::HeadlessWorld& world, gn::test::TestAssets& assets, AdventureOptions o = {})
        : w(world), a(world, assets, (WriteFurniture(assets), WithoutBegin(o))) {
        // The base's ground.
        auto* ground = a.base->GetGameObject()->AddComponent<BoxCollider>();
        // A trigger marks the area without blocking anything that moves in it. With the size and
        // centre below it covers x from -20 to 20, z from -15 to 15 and heights from 0 to 4 round
        // the base object.
        ground->SetIsTrigger(true);
        ground->SetSize({40, 4, 30});
        ground->SetCenter({0, 2, 0});

        GameObject* arrowObject = w.Create("SelectionArrow");
        arrow = arrowObject->AddComponent<ItemPickupSelector>();
        // Nothing is selected yet. The tests read this flag to see whether a selection is shown.
        arrow->SetEnabled(false);
        craftingObject = w.Create("Crafting");
        // Stays inactive while the component is added and its references and catalogue are filled
        // in. Switched on earlier, the controller could start with an empty catalogue and no
        // arrow.
        craftingObject->SetActive(false);
        crafting = craftingObject->AddComponent<CraftingController>();
        crafting->saveController = Ref<GameObject>(a.controllers);
        crafting->itemSelectArrow = Ref<ItemPickupSelector>(arrow);
        // Filled in the order of the enumeration. The entries of the crafting window are made from
        // this list further down, so they come out in the same order.
        for (const auto& [name, value] : EnumTraits<CraftableItems>::Values())
            crafting->allCraftableItems.push_back(Furniture(value));
        craftingObject->SetActive(true);

        GameObject* hud = a.hud->GetGameObject();
        inspection = MakeWindow<ItemInspectionWindow>("InspectionWindow", hud);
        inspection->moveItemButton = Ref<Button>(MakeButton(w, "Move", inspection->GetGameObject()));
        inspection->destroyItemButton = Ref<Button>(MakeButton(w, "Destroy", inspection->GetGameObject()));
        inspection->cancelButton = Ref<Button>(MakeButton(w, "Cancel", inspection->GetGameObject()));
        inspection->itemPreview = Ref<Image>(w.Create("Preview", inspection->GetGameObject())->AddComponent<Image>());
        a.hud->itemInspectionWindow = Ref<GameObject>(inspection->GetGameObject());

        info = MakeWindow<InformationWindowController>("InfoWindow", hud);
        info->textInfo = Ref<Text>(w.Create("Text", info->GetGameObject())->AddComponent<Text>());
        a.hud->infoWindow = Ref<GameObject>(info->GetGameObject());

        window = MakeWindow<CraftingWindowController>("CraftingWindow", hud);
        window->useItemButton = Ref<Button>(MakeButton(w, "Craft", window->GetGameObject()));
        window->closeButton = Ref<Button>(MakeButton(w, "Close", window->GetGameObject()));
        window->previewDescription = Ref<Text>(w.Create("Description", window->GetGameObject())->AddComponent<Text>());
        window->ownedWoodCounter = Ref<Text>(w.Create("Wood", window->GetGameObject())->AddComponent<Text>());
        window->ownedStoneCounter = Ref<Text>(w.Create("Stone", window->GetGameObject())->AddComponent<Text>());
        window->defaultPreviewText = "pickAPiece";
        GameObject* list = w.Create("List", window->GetGameObject());
        // Makes one entry per record, so entry i belongs to record i of the catalogue. The same
        // pointers go into the window's list and into entries, which gives tests direct access to
        // them.
        for (const CraftableItem* record : crafting->AllCraftableItems()) {
            GameObject* e = w.Create(record->ItemName(), list);
            e->AddComponent<Button>();
            auto* entry = e->AddComponent<CraftableItemPreview>();
            entry->item = record;
            entry->itemImage = Ref<Image>(w.Create("Icon", e)->AddComponent<Image>());
            entry->itemCostGroup = Ref<GameObject>(w.Create("Costs", e));
            entry->lockedItemMessage = Ref<GameObject>(w.Create("Locked", e));
            // The cost texts sit two levels below the cost group, as Costs, then Wood or Stone,
            // then Text. The group must already be assigned, because it is used as the parent
            // here.
            entry->woodCost = Ref<Text>(w.Create("Text", w.Create("Wood", entry->itemCostGroup.Get()))->AddComponent<Text>());
            entry->stoneCost =
                Ref<Text>(w.Create("Text", w.Create("Stone", entry->itemCostGroup.Get()))->AddComponent<Text>());
            window->currentlyAvailableItemsPreviews.emplace_back(entry);
            entries.push_back(entry);
        }
        a.hud->craftingWindow = Ref<GameObject>(window->GetGameObject());

        schematic = MakeWindow<SchematicUnlockWindow>("SchematicWindow", hud);
        schematic->okButton = Ref<Button>(MakeButton(w, "Ok", schematic->GetGameObject()));
        schematic->unlockedItemStatus = Ref<Text>(w.Create("Status", schematic->GetGameObject())->AddComponent<Text>());
        a.hud->schematicUnlockWindow = Ref<GameObject>(schematic->GetGameObject());

        chest = MakeWindow<ResourcesChestController>("ChestWindow", hud);
        chest->okButton = Ref<Button>(MakeButton(w, "Ok", chest->GetGameObject()));
        chest->woodCounter = Ref<Text>(w.Create("Wood", chest->GetGameObject())->AddComponent<Text>());
        chest->stoneCounter = Ref<Text>(w.Create("Stone", chest->GetGameObject())->AddComponent<Text>());
        a.hud->resourcesChest = Ref<GameObject>(chest->GetGameObject());

        // Comes last because beginning the game may load furniture and use the windows, so the
        // catalogue and the HUD's references have to be complete. With begin off, the test calls
        // Begin itself after its own changes.
        if (o.begin) a.Begin();
    }

    // The object is switched off before the component is added, so a window starts closed and its
    // buttons and texts can be attached before it is first opened.
    template <class T>
    T* MakeWindow(const char* name, GameObject* parent) {
        GameObject* g = w.Create(name, parent);
        g->SetActive(false);
        return g->AddComponent<T>();
    }

    // Works on a copy, so the options the caller passed keep their begin flag.
    static AdventureOptions WithoutBegin(AdventureOptions o) {
        o.begin = false;
        return o;
    }

    // A record may have no list at all. This puts an empty one in its place, so tests can count
    // entries without checking first. The result refers to the list inside the record, so changes
    // made through it are changes to the record.
    SavedList<CraftedPlacedItem>& Placed() {
        RPGPlayerData* r = RPGPlayerData::Instance();
        if (!r->ItemsInBase()) r->ItemsInBase().emplace();
        return *r->ItemsInBase();
    }

    // Crafts a piece of the kind in the player's hands.
    GameObject* Craft(CraftableItems kind) { return crafting->CraftNewItem(Furniture(kind)->ItemTemplate()); }

    // Walks the player (and so the piece in hands) to a spot, facing a heading, and puts
    // the piece down; the entry is written at the end of the frame.
    bool PutDownAt(GameObject* piece, const Vector3& playerAt, float heading = 0.0f) {
        // The player is set down at the spot without crossing the ground between, and a carried
        // piece comes along as its child. It ends up in front of the player, not at playerAt.
        a.rig.object->GetTransform()->SetPositionAndRotation(playerAt, Quat::Euler(0, heading, 0));
        // The answer is taken before the frame is run. After a refusal the player has still been
        // moved, the frame still passes and the piece is still in hands.
        bool placed = piece->GetComponent<CraftedItemController>()->PlaceItemDown();
        w.Step();
        return placed;
    }

    // Sets the amount and does not add to it: 5 units of wood set twice are 5, not 10. A missing
    // stock list is created first, and a resource without an entry gets one at the end.
    void SetStock(CraftingResources resource, int units) {
        RPGPlayerData* r = RPGPlayerData::Instance();
        if (!r->GetCraftingResources()) r->GetCraftingResources().emplace();
        auto& stock = *r->GetCraftingResources();
        for (int32_t i = 0; i < stock.Count(); ++i)
            if (stock[i].ResourceType() == resource) {
                // The entry is replaced as a whole through Set. The return keeps the line after
                // the loop from adding a second entry for the same resource.
                stock.Set(i, CraftingMaterialCost(resource, units));
                return;
            }
        stock.Add(CraftingMaterialCost(resource, units));
    }
};

// Copies the data directory of one world into the next, as quitting and continuing does.
inline void CarryDataDirectory(const std::string& from, const std::string& to) {
    namespace fs = std::filesystem;
    // The new world's directory may already hold files of the same name. Without
    // overwrite_existing the copy would throw on the first of them.
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

}  // namespace gn::game::test
