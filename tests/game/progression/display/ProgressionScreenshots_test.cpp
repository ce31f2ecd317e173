// The progression windows drawn in a real (hidden) window under Xvfb: the experience
// bar, the skills, stats, weapon-upgrade and inventory windows in English, and the
// inventory in Polish. The PNGs stay in the build folder (artifacts/progression_*.png)
// to be looked at.
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <filesystem>
#include <set>
#include <string>

#include "game/crafting/EquipmentItem.h"
#include "game/crafting/EquipmentWindowController.h"
#include "game/progression/ExperienceBarController.h"
#include "game/progression/ProgressionKit.h"
#include "game/progression/StatsWindowController.h"
#include "platform/render/RenderSystem.h"
#include "platform/window/Window.h"

namespace gn::game {
namespace {

void Frames(test::ProgressionWorld& k, int n) {
    for (int i = 0; i < n; ++i) {
        k.w.Step();
        Window::Present();
        Window::PollEvents();
    }
}

// Writes the frame and returns how many colours it holds (every 5th pixel).
size_t Shoot(const std::string& name) {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    EXPECT_TRUE(Window::ReadPixels(rgba, width, height));
    auto dir = std::filesystem::path(GN_BINARY).parent_path() / "artifacts";
    std::filesystem::create_directories(dir);
    stbi_write_png((dir / ("progression_" + name + ".png")).c_str(), width, height, 4, rgba.data(), width * 4);
    std::set<uint32_t> colours;
    for (size_t i = 0; i < rgba.size(); i += 4 * 5) colours.insert(rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2]);
    return colours.size();
}

TEST(ProgressionScreenshots, EveryWindowInEnglishAndTheInventoryInPolish) {
    WindowOptions options;
    options.width = 1280;
    options.height = 720;
    options.hidden = true;
    ASSERT_TRUE(Window::Open(options));
    {
        test::ProgressionWorld k;
        k.w.GetWorld().GetSystem<RenderSystem>();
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
        k.Stats().SetMaxPlayerHealth(5);
        k.Stats().SetPlayerHealth(3);
        k.Stats().AddAmmo(Weapons::Shotgun, 24);
        if (auto* bar = FindObjectOfType<ExperienceBarController>()) bar->UpdateBar();
        Frames(k, 4);
        EXPECT_GT(Shoot("bar"), 3u);

        k.hub->OpenLevelUpWindow();
        Frames(k, 3);
        EXPECT_GT(Shoot("skills"), 30u);
        FindObjectOfType<StatsWindowController>(true)->Open();
        Frames(k, 3);
        EXPECT_GT(Shoot("stats"), 30u);
        k.hub->levelUpWindow->SetActive(false);

        k.hub->OpenWeaponLevelUpWindow();
        Frames(k, 3);
        EXPECT_GT(Shoot("upgrades"), 30u);
        k.hub->weaponLevelUpWindow->SetActive(false);

        for (const char* kind : {"MedKit", "CannedFood", "CannedFood", "FishPizza", "EnergyDrink", "SkateBoard",
                                 "CraftingSchematic", "Resources"})
            k.Stats().Items().push_back(test::ProgressionWorld::Item(kind));
        k.hub->OpenInventoryWindow();
        Frames(k, 2);
        auto* inventory = k.hub->inventoryWindow->GetComponent<EquipmentWindowController>();
        inventory->ownedItemsList[3]->GetComponent<Button>()->Press();
        Frames(k, 3);
        EXPECT_GT(Shoot("inventory"), 30u);
        Localisation::SetLanguage("Polish");
        Frames(k, 3);
        EXPECT_GT(Shoot("inventory_polish"), 30u);
        Localisation::SetLanguage("Polish");
        k.hub->inventoryWindow->SetActive(false);
        k.hub->OpenLevelUpWindow();
        Frames(k, 3);
        Shoot("skills_polish");
    }
    Window::Close();
}

}  // namespace
}  // namespace gn::game
