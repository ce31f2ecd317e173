// Draws the options window with the keyboard focus on its Save button and checks the
// picture: a bright frame just outside the button, a dark rim outside that, and the button
// itself lighter than without the focus. The PNG stays in the build folder
// (artifacts/focus_outline.png).
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <filesystem>

#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Window.h"
#include "support/HeadlessWorld.h"

namespace gn {
namespace {

struct Picture {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    float Brightness(int x, int y) const {
        const uint8_t* p = &rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
        return (p[0] + p[1] + p[2]) / (3.0f * 255.0f);
    }
};

Picture Draw(test::HeadlessWorld& w) {
    for (int i = 0; i < 3; ++i) {
        w.Step();
        Window::Present();
        Window::PollEvents();
    }
    Picture p;
    EXPECT_TRUE(Window::ReadPixels(p.rgba, p.width, p.height));
    return p;
}

TEST(FocusOutline, TheFocusedControlIsFramedAndLighter) {
    WindowOptions options;
    options.width = 1280;
    options.height = 720;
    options.hidden = true;
    ASSERT_TRUE(Window::Open(options));
    {
        test::HeadlessWorld w;
        w.GetWorld().GetSystem<UiSystem>();
        w.LoadScene(std::string(GN_TEST_SCENES_DIR) + "/OptionsWindowSample.json");
        w.GetWorld().GetSystem<RenderSystem>();
        Picture before = Draw(w);
        Transform* save = nullptr;
        for (Button* b : FindObjectsOfType<Button>())
            if (b->GetGameObject()->Name() == "Save") save = b->GetTransform();
        ASSERT_NE(save, nullptr);
        Rect r = save->GetGameObject()->GetComponent<RectTransform>()->ScreenRect();
        Input::PressKey("tab");  // the keyboard is in use
        w.Step();
        Input::ReleaseKey("tab");
        FocusNavigator::Current().SetFocus(save->GetGameObject()->GetComponent<Button>());
        Picture after = Draw(w);
        auto dir = std::filesystem::path(GN_BINARY).parent_path() / "artifacts";
        std::filesystem::create_directories(dir);
        stbi_write_png((dir / "focus_outline.png").string().c_str(), after.width, after.height, 4, after.rgba.data(),
                       after.width * 4);
        int midY = static_cast<int>(r.y + r.height / 2);
        int left = static_cast<int>(r.x);
        // Outside the left edge: the bright frame (3..6 px out), then the dark rim (6..9 px out).
        EXPECT_GT(after.Brightness(left - 5, midY), 0.6f);
        EXPECT_LT(after.Brightness(left - 8, midY), 0.2f);
        EXPECT_LT(before.Brightness(left - 5, midY), 0.3f);
        // Inside, away from the label: a lighter shade of the same button.
        int inX = left + 8, inY = static_cast<int>(r.y + 6);
        EXPECT_GT(after.Brightness(inX, inY), before.Brightness(inX, inY) + 0.04f);
    }
    Window::Close();
}

}  // namespace
}  // namespace gn
