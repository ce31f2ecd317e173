// The menu as a controller player sees it, drawn under Xvfb: the focus on a menu button,
// on the selection panel's button and in the options window opened from the menu (in
// English and in Polish). The frame around the focused control is checked in the
// picture; the PNGs stay in the build folder (artifacts/front_*.png) to be looked at.
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <filesystem>
#include <set>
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

namespace gn::game {
namespace {

struct Picture {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    float Brightness(int x, int y) const {
        const uint8_t* p = &rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
        return (p[0] + p[1] + p[2]) / (3.0f * 255.0f);
    }
};

void Frames(test::HeadlessWorld& w, int n) {
    for (int i = 0; i < n; ++i) {
        w.Step();
        Window::Present();
        Window::PollEvents();
    }
}

Picture Shoot(const std::string& name) {
    Picture p;
    EXPECT_TRUE(Window::ReadPixels(p.rgba, p.width, p.height));
    auto dir = std::filesystem::path(GN_BINARY).parent_path() / "artifacts";
    std::filesystem::create_directories(dir);
    stbi_write_png((dir / ("front_" + name + ".png")).c_str(), p.width, p.height, 4, p.rgba.data(), p.width * 4);
    return p;
}

void Pad(test::HeadlessWorld& w, const char* button) {
    Input::ControllerButton(button, true);
    Frames(w, 1);
    Input::ControllerButton(button, false);
    Frames(w, 1);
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
    WindowOptions options;
    options.width = 1280;
    options.height = 720;
    options.hidden = true;
    ASSERT_TRUE(Window::Open(options));
    {
        test::HeadlessWorld w;
        PlayerData::SetInstance(nullptr);
        Localisation::SetLanguage("English");
        w.LoadScene("MainMenu");
        w.GetWorld().GetSystem<RenderSystem>();
        Frames(w, 60);
        MainMenuController* menu = MainMenuController::Instance();
        ASSERT_NE(menu, nullptr);

        // The first press shows the focus on the first button, the next moves it.
        Pad(w, "DPadDown");
        Pad(w, "DPadDown");
        Frames(w, 3);
        ASSERT_EQ(FocusNavigator::Current().Focused(), ButtonNamed("Main View/Menu Panel/Adventure"));
        ExpectFramed(Shoot("menu_controller_focus"), FocusNavigator::Current().Focused());

        // The selection panel, with the focus on its first control.
        Pad(w, "DPadDown");
        Pad(w, "A");
        Frames(w, 90);  // the camera swings over
        Pad(w, "DPadRight");
        Frames(w, 3);
        ASSERT_NE(FocusNavigator::Current().Focused(), nullptr);
        ExpectFramed(Shoot("selection_controller_focus"), FocusNavigator::Current().Focused());
        Pad(w, "B");
        Frames(w, 60);

        auto* window = FindObjectOfType<OptionsWindowController>(true);
        ASSERT_NE(window, nullptr);
        for (const char* language : {"English", "Polish"}) {
            Localisation::SetLanguage(language);
            menu->OpenOptions();
            Frames(w, 2);
            Pad(w, "DPadDown");  // the window's first control has the focus; move on to a slider
            Frames(w, 3);
            Picture p = Shoot(std::string("options_") + language);
            if (Selectable* s = FocusNavigator::Current().Focused()) ExpectFramed(p, s);
            else ADD_FAILURE() << "the options window opened without the focus";
            window->Close();
            Frames(w, 2);
        }
        Localisation::SetLanguage("English");
    }
    Window::Close();
}

}  // namespace
}  // namespace gn::game
