// The menu as a controller player sees it, drawn under Xvfb: the focus on a menu button,
// on the selection panel's button and in the options window opened from the menu (in
// English and in Polish). The frame around the focused control is checked in the
// picture; the PNGs stay in the build folder (artifacts/front_*.png) to be looked at.
#include <gtest/gtest.h>

#include <string>

#include "game/frame/PlayerData.h"
#include "game/frontend/MainMenuController.h"
#include "game/frontend/OptionsWindowController.h"
#include "platform/input/Input.h"
#include "platform/localisation/Localisation.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/Window.h"
#include "support/HeadlessWorld.h"
#include "support/Screenshot.h"

namespace gn::game {
namespace {

using gn::test::Picture;
using gn::test::StepPresented;

Picture Shoot(const std::string& name) { return gn::test::Screenshot("front_" + name); }

void Pad(test::HeadlessWorld& w, const char* button) {
    Input::ControllerButton(button, true);
    StepPresented(w, 1);
    Input::ControllerButton(button, false);
    StepPresented(w, 1);
}

Button* ButtonNamed(const std::string& path) {
    Transform* t = GameObject::Find("Canvas")->GetTransform()->Find(path);
    return t ? t->GetGameObject()->GetComponent<Button>() : nullptr;
}

// The bright frame a few pixels left of the control, at its middle height.
void ExpectFramed(const Picture& p, Selectable* s) {
    ASSERT_NE(s, nullptr);
    Rect r = s->GetComponent<RectTransform>()->ScreenRect();
    int y = static_cast<int>(r.y + r.height / 2), x = static_cast<int>(r.x);
    EXPECT_GT(p.Brightness(x - 5, y), 0.6f) << s->GetGameObject()->Name();
    EXPECT_LT(p.Brightness(x - 8, y), 0.25f) << s->GetGameObject()->Name();
}

TEST(FrontEndScreens, TheMenuWithAControllersFocusAndTheOptionsWindowInBothLanguages) {
    ASSERT_TRUE(gn::test::OpenHiddenWindow());
    {
        test::HeadlessWorld w;
        PlayerData::SetInstance(nullptr);
        Localisation::SetLanguage("English");
        w.LoadScene("MainMenu");
        w.GetWorld().GetSystem<RenderSystem>();
        StepPresented(w, 60);
        MainMenuController* menu = MainMenuController::Instance();
        ASSERT_NE(menu, nullptr);

        // The first press shows the focus on the first button, the next moves it.
        Pad(w, "DPadDown");
        Pad(w, "DPadDown");
        StepPresented(w, 3);
        ASSERT_EQ(FocusNavigator::Current().Focused(), ButtonNamed("Main View/Menu Panel/Adventure"));
        ExpectFramed(Shoot("menu_controller_focus"), FocusNavigator::Current().Focused());

        // The selection panel, with the focus on its first control.
        Pad(w, "DPadDown");
        Pad(w, "A");
        StepPresented(w, 90);  // the camera swings over
        Pad(w, "DPadRight");
        StepPresented(w, 3);
        ASSERT_NE(FocusNavigator::Current().Focused(), nullptr);
        ExpectFramed(Shoot("selection_controller_focus"), FocusNavigator::Current().Focused());
        Pad(w, "B");
        StepPresented(w, 60);

        auto* window = FindObjectOfType<OptionsWindowController>(true);
        ASSERT_NE(window, nullptr);
        for (const char* language : {"English", "Polish"}) {
            Localisation::SetLanguage(language);
            menu->OpenOptions();
            StepPresented(w, 2);
            Pad(w, "DPadDown");  // the window's first control has the focus; move on to a slider
            StepPresented(w, 3);
            Picture p = Shoot(std::string("options_") + language);
            if (Selectable* s = FocusNavigator::Current().Focused()) ExpectFramed(p, s);
            else ADD_FAILURE() << "the options window opened without the focus";
            window->Close();
            StepPresented(w, 2);
        }
        Localisation::SetLanguage("English");
    }
    Window::Close();
}

}  // namespace
}  // namespace gn::game
