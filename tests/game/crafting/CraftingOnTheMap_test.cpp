// The base furniture on the adventure map as shipped: the catalogue follows the
// enumeration and holds every furniture record there is, the chest stands on the base's
// ground where the player can reach it, and the HUD holds the four windows.
#include <gtest/gtest.h>

#include "game/adventure/PlayerBaseController.h"
#include "game/arena/CanvasController.h"
#include "game/crafting/CraftableItemPreview.h"
#include "game/crafting/CraftingController.h"
#include "game/crafting/CraftingWindowController.h"
#include "game/crafting/ItemInspectionWindow.h"
#include "game/crafting/ResourcesChestController.h"
#include "game/crafting/ResourcesChestInteraction.h"
#include "game/crafting/SchematicUnlockWindow.h"
#include "game/frame/CraftableItem.h"
#include "game/frame/GlobalVariables.h"
#include "game/player/ItemPickupSelector.h"
#include "platform/core/DataAssets.h"
#include "platform/core/EnumTraits.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "support/HeadlessWorld.h"

namespace gn::game {
namespace {

// The test framework makes a new fixture for each test, so each one loads the scene into a world
// of its own and may open windows without affecting the other.
class CraftingOnTheMap : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the scene is loaded, so its objects start in adventure mode. The mode is
        // static and outlives the world, so TearDown sets it to Arena for the tests that follow.
        GlobalVariables::GameMode = GameMode::Adventure;
        w.LoadScene("SA_Demo");
        w.Step(2);
    }
    void TearDown() override { GlobalVariables::GameMode = GameMode::Arena; }
    gn::test::HeadlessWorld w;
};

TEST_F(CraftingOnTheMap, TheCatalogueListsEveryFurnitureRecordInEnumerationOrder) {
    CraftingController* crafting = CraftingController::Instance();
    ASSERT_NE(crafting, nullptr);
    // The two lists come from different sources: one from the controller in the scene, the other
    // from the record files that exist. A record missing from the catalogue, or listed out of
    // order, makes them differ, while a kind without a record file is skipped.
    std::vector<CraftableItems> listed, expected;
    for (const CraftableItem* r : crafting->AllCraftableItems()) listed.push_back(r->ItemType());
    for (const auto& [name, kind] : EnumTraits<CraftableItems>::Values())
        if (DataAssets::Exists("craftables/" + name)) expected.push_back(kind);
    EXPECT_EQ(listed, expected);
    // The crafting window has one entry per record, in the same order.
    CanvasController* hub = CanvasController::Instance();
    ASSERT_NE(hub, nullptr);
    auto* window = hub->craftingWindow ? hub->craftingWindow->GetComponent<CraftingWindowController>() : nullptr;
    ASSERT_NE(window, nullptr);
    // Stops the test when the sizes differ, because the loop below uses one index for both lists.
    ASSERT_EQ(window->currentlyAvailableItemsPreviews.size(), listed.size());
    for (size_t i = 0; i < listed.size(); ++i)
        EXPECT_EQ(window->currentlyAvailableItemsPreviews[i]->Item()->ItemType(), listed[i]) << i;
    EXPECT_FALSE(crafting->itemSelectArrow->Enabled()) << "the arrow waits for a selection";
}

TEST_F(CraftingOnTheMap, TheChestStandsInTheBaseWithinReachAndOpensItsWindow) {
    auto chests = FindObjectsOfType<ResourcesChestInteraction>();
    ASSERT_EQ(chests.size(), 1u);
    Vector3 at = chests[0]->GetTransform()->Position();
    PlayerBaseController* base = PlayerBaseController::Instance();
    ASSERT_NE(base, nullptr);
    Bounds ground = base->GetGameObject()->GetComponent<BoxCollider>()->GetBounds();
    // Uses the height of the ground's centre in place of the chest's own, so only x and z decide
    // whether it stands in the base.
    EXPECT_TRUE(ground.Contains({at.x, ground.center.y, at.z}));
    // Its volume reaches ground a player can walk to.
    Bounds reach = chests[0]->GetGameObject()->GetComponent<BoxCollider>()->GetBounds();
    NavMeshHit hit;
    // The search may return a point up to a metre from the chest's centre, so finding one is not
    // enough. The next check asks for that point to lie within the chest's volume, again leaving
    // height out.
    ASSERT_TRUE(NavMesh::SamplePosition({reach.center.x, 0, reach.center.z}, hit, 1.0f, NavMesh::AllAreas));
    EXPECT_TRUE(reach.Contains({hit.position.x, reach.center.y, hit.position.z}));

    CanvasController* hub = CanvasController::Instance();
    for (GameObject* window : {hub->craftingWindow.Get(), hub->resourcesChest.Get(), hub->itemInspectionWindow.Get(),
                               hub->schematicUnlockWindow.Get()}) {
        // A missing window ends the test here, before the lines below use the windows without
        // checking them.
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->ActiveSelf()) << window->Name() << " starts closed";
    }
    EXPECT_NE(hub->resourcesChest->GetComponent<ResourcesChestController>(), nullptr);
    EXPECT_NE(hub->itemInspectionWindow->GetComponent<ItemInspectionWindow>(), nullptr);
    EXPECT_NE(hub->schematicUnlockWindow->GetComponent<SchematicUnlockWindow>(), nullptr);
    // Goes the player's way: the interaction opens the window through the HUD, and the window's
    // own button closes it.
    chests[0]->Interact();
    EXPECT_TRUE(hub->resourcesChest->ActiveSelf());
    hub->resourcesChest->GetComponent<ResourcesChestController>()->okButton->onClick();
    EXPECT_FALSE(hub->resourcesChest->ActiveSelf());
}

}  // namespace
}  // namespace gn::game
