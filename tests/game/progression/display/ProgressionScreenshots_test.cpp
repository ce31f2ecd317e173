// The progression windows drawn in a real (hidden) window under Xvfb: the experience
// bar, the skills, stats, weapon-upgrade and inventory windows in English, and the
// inventory in Polish. The PNGs stay in the build folder (artifacts/progression_*.png)
// to be looked at.
#include <gtest/gtest.h>


#include <string>

#include "game/crafting/EquipmentItem.h"
#include "game/crafting/EquipmentWindowController.h"
#include "game/progression/ExperienceBarController.h"
#include "game/progression/ProgressionKit.h"
#include "game/progression/StatsWindowController.h"
#include "platform/render/RenderSystem.h"
#include "platform/window/Window.h"
#include "support/Screenshot.h"

namespace gn::game {
namespace {



// The pictures are taken one after another in the same world, so state set for one carries into
// the next: language, items and open windows stay as they are until a later line changes them.
TEST(ProgressionScreenshots, EveryWindowInEnglishAndTheInventoryInPolish) {
    ASSERT_TRUE(gn::test::OpenHiddenWindow());
    {
        test::ProgressionWorld k;
        k.w.GetWorld().GetSystem<RenderSystem>();
        // 41 against a gate of 120 is about a third, so the bar is drawn neither empty nor full.
        k.record->level = 4;
        k.record->currentExp = 41;
        k.record->expGate = 120;
        k.record->trainingPoints = 2;
        k.record->luck = 1;
        k.record->strength = 4;
        k.record->unlockedWeapons.Add(Weapons::Shotgun);
        k.record->unlockedWeapons.Add(Weapons::Katana);
        k.Stats().SetMoney(140);
        k.Stats().SetBombs(2);
        k.Stats().maxHealthPoints = 30;
        // The maximum goes in before the current value, so 3 is already below the limit of 5 when
        // it is stored.
        k.Stats().SetMaxPlayerHealth(5);
        k.Stats().SetPlayerHealth(3);
        k.Stats().AddAmmo(Weapons::Shotgun, 24);
        // The record's fields were written directly, with no setter to announce them, so the bar
        // is told to read them again before it is drawn.
        if (auto* bar = FindObjectOfType<ExperienceBarController>()) bar->UpdateBar();
        gn::test::StepPresented(k.w, 4);
        // A blank picture would have a single colour. The bar alone has few, hence a bound of 3
        // here and 30 for the full windows.
        EXPECT_GT(gn::test::Screenshot("progression_bar").Colours(), 3u);

        k.hub->OpenLevelUpWindow();
        gn::test::StepPresented(k.w, 3);
        EXPECT_GT(gn::test::Screenshot("progression_skills").Colours(), 30u);
        FindObjectOfType<StatsWindowController>(true)->Open();
        gn::test::StepPresented(k.w, 3);
        EXPECT_GT(gn::test::Screenshot("progression_stats").Colours(), 30u);
        // Closed so that it does not lie in the next picture.
        k.hub->levelUpWindow->SetActive(false);

        k.hub->OpenWeaponLevelUpWindow();
        gn::test::StepPresented(k.w, 3);
        EXPECT_GT(gn::test::Screenshot("progression_upgrades").Colours(), 30u);
        k.hub->weaponLevelUpWindow->SetActive(false);

        // Eight items of seven kinds, CannedFood being there twice. They are added before the
        // inventory opens.
        for (const char* kind : {"MedKit", "CannedFood", "CannedFood", "FishPizza", "EnergyDrink", "SkateBoard",
                                 "CraftingSchematic", "Resources"})
            k.Stats().Items().push_back(test::ProgressionWorld::Item(kind));
        k.hub->OpenInventoryWindow();
        gn::test::StepPresented(k.w, 2);
        auto* inventory = k.hub->inventoryWindow->GetComponent<EquipmentWindowController>();
        // Index 3 needs at least four entries in the list, so the items and the two frames after
        // opening must come first.
        inventory->ownedItemsList[3]->GetComponent<Button>()->Press();
        gn::test::StepPresented(k.w, 3);
        EXPECT_GT(gn::test::Screenshot("progression_inventory").Colours(), 30u);
        // The inventory stays open with its selection, so this picture shows live text changing
        // language and not a freshly opened window.
        Localisation::SetLanguage("Polish");
        gn::test::StepPresented(k.w, 3);
        EXPECT_GT(gn::test::Screenshot("progression_inventory_polish").Colours(), 30u);
        Localisation::SetLanguage("Polish");
        k.hub->inventoryWindow->SetActive(false);
        k.hub->OpenLevelUpWindow();
        gn::test::StepPresented(k.w, 3);
        gn::test::Screenshot("progression_skills_polish").Colours();
    }
    // The block above has ended, so the world and what it draws with are destroyed while the
    // window still exists.
    Window::Close();
}

}  // namespace
}  // namespace gn::game
