// Shared set-up of the menu tests: a fresh profile in a fresh data folder, the menu scene
// loaded and laid out, and short ways to reach its pieces.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "game/frame/GlobalVariables.h"
#include "game/frame/PlayerData.h"
#include "game/frontend/MainMenuController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "support/HeadlessWorld.h"

namespace gn::game::menu_test {

inline GameObject* Object(const std::string& path) {
    GameObject* canvas = GameObject::Find("Canvas");
    if (!canvas) return nullptr;
    Transform* t = canvas->GetTransform()->Find(path);
    return t ? t->GetGameObject() : nullptr;
}

inline Button* ButtonAt(const std::string& path) {
    GameObject* g = Object(path);
    return g ? g->GetComponent<Button>() : nullptr;
}

// Clicks a button the way a person does, so whatever covers it takes the tap instead.
inline void Tap(test::HeadlessWorld& w, Button* b) {
    ASSERT_NE(b, nullptr);
    auto* rect = b->GetComponent<RectTransform>();
    ASSERT_TRUE(rect && rect->LaidOut());
    Vector2 at = rect->ScreenPosition();
    Input::TouchDown(7, at);
    w.Step();
    Input::TouchUp(7, at);
    w.Step();
}

struct MenuFixture : ::testing::Test {
    test::HeadlessWorld w;
    MainMenuController* menu = nullptr;

    // Call after arranging files in w.DataDir().
    void Open() {
        PlayerData::SetInstance(nullptr);
        GlobalVariables::GameMode = GameMode::Arena;
        w.LoadScene("MainMenu");
        w.Step(2);
        menu = MainMenuController::Instance();
        ASSERT_NE(menu, nullptr);
    }
};

}  // namespace gn::game::menu_test
