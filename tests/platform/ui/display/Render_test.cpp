// Draws the UI sample window in a hidden window under Xvfb through the renderer's overlay
// hook and checks the picture: the window's backdrop, the slider's fill and track, and
// bright title text. The PNG stays in the build folder (artifacts/ui_sample.png).
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <filesystem>

#include "platform/Screen.h"
#include "platform/localisation/Localisation.h"
#include "platform/render/RenderHooks.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Window.h"
#include "support/HeadlessWorld.h"
#include "support/Screenshot.h"

namespace gn {
namespace {

struct Picture {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    // Screen pixels from the bottom left, as the UI places things.
    Color At(int x, int y) const {
        const uint8_t* p = &rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
        return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f);
    }
};

void ExpectColour(const Color& got, const Color& want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 0.06f) << what;
    EXPECT_NEAR(got.g, want.g, 0.06f) << what;
    EXPECT_NEAR(got.b, want.b, 0.06f) << what;
}

TEST(UiRender, SampleWindowIsDrawnOverTheFrame) {
    ASSERT_TRUE(gn::test::OpenHiddenWindow(800, 600));
    {
        Localisation::Unload();
        test::HeadlessWorld w;
        w.GetWorld().GetSystem<UiSystem>();  // sets the overlay hook when nobody else has
        ASSERT_TRUE(RenderHooks::drawOverlay);
        w.LoadScene(std::string(GN_TEST_SCENES_DIR) + "/UiSample.json");
        w.GetWorld().GetSystem<RenderSystem>();
        for (int i = 0; i < 3; ++i) {
            w.Step();
            Window::Present();
            Window::PollEvents();
        }
        Picture p;
        ASSERT_TRUE(Window::ReadPixels(p.rgba, p.width, p.height));
        ASSERT_EQ(p.width, 800);
        auto dir = std::filesystem::path(GN_BINARY).parent_path() / "artifacts";
        std::filesystem::create_directories(dir);
        stbi_write_png((dir / "ui_sample.png").string().c_str(), p.width, p.height, 4, p.rgba.data(), p.width * 4);

        // The slider: 300 x 20 centred at (460, 370), filled to three quarters.
        ExpectColour(p.At(400, 370), Color(0x6f / 255.0f, 0xb3 / 255.0f, 0x6f / 255.0f), "slider fill");
        ExpectColour(p.At(590, 370), Color(0x44 / 255.0f, 0x4a / 255.0f, 0x55 / 255.0f), "slider track");
        // The backdrop, nearly opaque over the frame.
        Color backdrop = p.At(150, 450);
        EXPECT_LT(backdrop.r + backdrop.g + backdrop.b, 0.6f);
        EXPECT_GT(backdrop.b, backdrop.r);
        // The title "Options" in bold white near the top of the window.
        int bright = 0;
        for (int y = 486; y < 530; ++y)
            for (int x = 300; x < 500; ++x) bright += p.At(x, y).r > 0.8f && p.At(x, y).g > 0.8f;
        EXPECT_GT(bright, 150);
        Localisation::Unload();
    }
    Window::Close();
}

}  // namespace
}  // namespace gn
