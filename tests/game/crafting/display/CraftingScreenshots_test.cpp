// The base furniture drawn in a real (hidden) window under Xvfb, on the map: a furnished
// base at night, the crafting window with a piece selected (English and Polish), the
// inspection window of a placed piece (and its selection dropped once it is out of view), a
// piece carried over free ground,
// the chest's window and the schematic window. The
// PNGs stay in the build folder (artifacts/crafting_*.png) to be looked at.
#include <gtest/gtest.h>


#include <string>

#include "game/adventure/InformationWindowController.h"
#include "game/arena/CanvasController.h"
#include "game/crafting/CraftableItemPreview.h"
#include "game/crafting/CraftedItemController.h"
#include "game/crafting/CraftingController.h"
#include "game/crafting/CraftingWindowController.h"
#include "game/frame/CraftableItem.h"
#include "game/frame/GlobalVariables.h"
#include "game/frame/MiscItem.h"
#include "game/frame/RPGPlayerData.h"
#include "game/frame/Utilities.h"
#include "game/player/EasyStats.h"
#include "game/player/Player.h"
#include "platform/core/DataAssets.h"
#include "platform/localisation/Localisation.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/window/Window.h"
#include "support/HeadlessWorld.h"
#include "support/Screenshot.h"

namespace gn::game {
namespace {



TEST(CraftingScreenshots, AFurnishedBaseAndEveryCraftingWindow) {
    ASSERT_TRUE(gn::test::OpenHiddenWindow());
    {
        gn::test::HeadlessWorld w;
        GlobalVariables::GameMode = GameMode::Adventure;
        Localisation::SetLanguage("English");
        w.GetWorld().GetSystem<RenderSystem>();
        w.LoadScene("SA_Demo");
        gn::test::StepPresented(w, 3);
        CraftingController* crafting = CraftingController::Instance();
        ASSERT_NE(crafting, nullptr);
        RPGPlayerData* record = RPGPlayerData::Instance();
        ASSERT_NE(record, nullptr);
        Utilities::AddResourcesToChest(CraftingResources::Wood, 14);
        Utilities::AddResourcesToChest(CraftingResources::Junk, 6);
        Utilities::AddResourcesToChest(CraftingResources::Cloth, 3);
        Utilities::AddResourcesToChest(CraftingResources::Stone, 9);
        Utilities::AddResourcesToChest(CraftingResources::ElectronicPart, 1);
        const auto& catalogue = crafting->AllCraftableItems();
        // Every fifth piece unlocked besides the starting six; a yard of pieces in front of
        // the player's start, turned this way and that.
        for (size_t i = 0; i < catalogue.size(); i += 5)
            if (!record->UnlockedCraftableItems()->Contains(catalogue[i]->ItemType()))
                record->UnlockedCraftableItems()->Add(catalogue[i]->ItemType());
        SavedList<CraftedPlacedItem> layout;
        for (size_t i = 0; i < std::min<size_t>(catalogue.size(), 24); ++i) {
            CraftedPlacedItem e;
            e.SetItemType(catalogue[(i * 7) % catalogue.size()]->ItemType());
            e.SetPlacedPosition(SavedList<float>(
                std::vector<float>{-48.0f + (i % 8) * 2.8f, 0.0f, 160.5f + static_cast<float>(i / 8) * 3.0f}));
            e.SetPlacedRotation(SavedList<float>(std::vector<float>{0.0f, static_cast<float>((i * 53) % 360), 0.0f}));
            layout.Add(e);
        }
        record->ItemsInBase() = layout;
        crafting->LoadItemsFromSave();
        gn::test::StepPresented(w, 2);
        // The first night's news is read and put away, so the windows show whole (the next
        // message of the queue comes up a frame after each one is dismissed).
        for (int read = 0; read < 6; ++read) {
            if (GameObject* info = CanvasController::Instance()->InfoWindow(); info && info->ActiveSelf())
                if (auto* message = info->GetComponent<InformationWindowController>()) message->DismissMessage();
            gn::test::StepPresented(w, 2);
        }
        gn::test::StepPresented(w, 8);
        EXPECT_GT(gn::test::Screenshot("crafting_base").Colours(), 30u);

        CanvasController* hub = CanvasController::Instance();
        hub->OpenCraftingWindow();
        gn::test::StepPresented(w, 2);
        auto* window = hub->craftingWindow->GetComponent<CraftingWindowController>();
        for (const auto& e : window->currentlyAvailableItemsPreviews)
            if (e && !e->IsLocked() && !e->Item()->ItemCost().empty()) {
                e->GetGameObject()->GetComponent<Button>()->onClick();
                break;
            }
        gn::test::StepPresented(w, 3);
        EXPECT_GT(gn::test::Screenshot("crafting_window").Colours(), 30u);
        Localisation::SetLanguage("Polish");
        gn::test::StepPresented(w, 3);
        EXPECT_GT(gn::test::Screenshot("crafting_window_polish").Colours(), 30u);
        Localisation::SetLanguage("English");
        window->CloseInventory();

        auto pieces = FindObjectsOfType<CraftedItemController>();
        if (!pieces.empty()) {
            crafting->SelectCraftedItem(pieces.front()->GetGameObject());
            crafting->DisplayItemInfo();
            gn::test::StepPresented(w, 3);
            EXPECT_GT(gn::test::Screenshot("crafting_inspection").Colours(), 30u);
            hub->itemInspectionWindow->SetActive(false);
            // Turned away from it, the player no longer sees the piece: it is let go.
            ASSERT_EQ(crafting->CurrentCraftedItem(), pieces.front()->GetGameObject());
            Transform* body = Player::Instance()->GetTransform();
            body->SetRotation(body->Rotation() * Quat::Euler(0, 180, 0));
            gn::test::StepPresented(w, 6);
            EXPECT_EQ(crafting->CurrentCraftedItem(), nullptr) << "out of view, the selection drops";
            body->SetRotation(body->Rotation() * Quat::Euler(0, 180, 0));
            gn::test::StepPresented(w, 3);
        }
        // A piece in hands over free ground, its footprint shown green.
        if (!catalogue.empty()) {
            // On the free ground east of the yard.
            Transform* body = Player::Instance()->GetTransform();
            Vector3 was = body->Position();
            body->SetPosition({-26.0f, was.y, 178.0f});
            gn::test::StepPresented(w, 2);
            GameObject* carried = crafting->CraftNewItem(crafting->FindRecord(CraftableItems::TentGreen)->ItemTemplate());
            gn::test::StepPresented(w, 3);
            EXPECT_TRUE(crafting->CanPlaceHere(carried));
            EXPECT_GT(gn::test::Screenshot("crafting_carrying").Colours(), 30u);
            // Refused where it would stand in the fence.
            body->SetPosition({-52.0f, was.y, 156.0f});
            gn::test::StepPresented(w, 3);
            EXPECT_FALSE(crafting->CanPlaceHere(carried));
            EXPECT_GT(gn::test::Screenshot("crafting_carrying_refused").Colours(), 30u);
            body->SetPosition({-26.0f, was.y, 178.0f});
            gn::test::StepPresented(w, 2);
            EXPECT_TRUE(carried->GetComponent<CraftedItemController>()->PlaceItemDown());
            body->SetPosition(was);
            gn::test::StepPresented(w, 2);
        }
        Player::Instance()->Stats()->Items().push_back(DataAssets::Get<MiscItem>("pickups/Wood"));
        hub->OpenResourcesChestWindow();
        gn::test::StepPresented(w, 3);
        EXPECT_GT(gn::test::Screenshot("crafting_chest").Colours(), 30u);
        hub->resourcesChest->SetActive(false);
        if (GameObject* info = hub->InfoWindow()) info->SetActive(false);
        hub->ShowUnlockedSchematicWindow();
        gn::test::StepPresented(w, 3);
        EXPECT_GT(gn::test::Screenshot("crafting_schematic").Colours(), 30u);
        Localisation::SetLanguage("Polish");
        gn::test::StepPresented(w, 2);
        gn::test::Screenshot("crafting_schematic_polish");
        Localisation::SetLanguage("English");
    }
    RPGPlayerData::SetInstance(nullptr);
    GlobalVariables::GameMode = GameMode::Arena;
    Window::Close();
}

}  // namespace
}  // namespace gn::game
