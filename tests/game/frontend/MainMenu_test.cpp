#include <gtest/gtest.h>

#include "game/frame/GlobalVariables.h"
#include "game/frame/PlayerData.h"
#include "game/frontend/MenuShortcuts.h"
#include "platform/Application.h"
#include "platform/core/SceneManager.h"
#include "support/HeadlessWorld.h"

namespace gn::game {
namespace {

TEST(MainMenu, StartsWithAProfileAndTheArenaButtonLoadsTheArena) {
    test::HeadlessWorld w;
    w.LoadScene("MainMenu");
    w.Step();
    ASSERT_NE(PlayerData::Instance(), nullptr);
    auto* menu = FindObjectOfType<MenuShortcuts>();
    ASSERT_NE(menu, nullptr);
    GlobalVariables::GameMode = GameMode::Adventure;
    menu->PlayArena();
    menu->PlayArena();  // a second tap while loading changes nothing
    EXPECT_TRUE(GameObject::Find("Loading") != nullptr);
    EXPECT_TRUE(w.StepUntil([] { return SceneManager::ActiveSceneName() == "Main"; }, 600));
    EXPECT_EQ(GlobalVariables::GameMode, GameMode::Arena);
}

TEST(MainMenu, QuitEndsTheProgram) {
    test::HeadlessWorld w;
    w.LoadScene("MainMenu");
    FindObjectOfType<MenuShortcuts>()->Quit();
    EXPECT_TRUE(Application::IsQuitting());
}

}  // namespace
}  // namespace gn::game
