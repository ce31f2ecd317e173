// "Main" drawn in a real (hidden) window under Xvfb with the player firing the minigun
// up the yard: the hearts and the ammunition counter show, tracers glow above the
// player. The PNG stays in the build folder (artifacts/main_firing.png) to be looked at.
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <filesystem>
#include <set>

#include "game/combat/GunController.h"
#include "game/player/Player.h"
#include "platform/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/window/Window.h"
#include "support/HeadlessWorld.h"
#include "support/Screenshot.h"

namespace gn::game {
namespace {

struct Pixels {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    // Top-left origin, as read back.
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

TEST(MainScreenshot, ThePlayerFiresInALitYardWithItsHud) {
    ASSERT_TRUE(gn::test::OpenHiddenWindow());
    {
        gn::test::HeadlessWorld w;
        w.LoadScene("Main");
        w.GetWorld().GetSystem<RenderSystem>();
        w.Step(10);
        Player* player = Player::Instance();
        ASSERT_NE(player, nullptr);
        Input::PressKey("up");
        Input::PressKey("d");
        for (int i = 0; i < 40; ++i) {
            w.Step();
            Window::Present();
            Window::PollEvents();
        }
        Pixels image;
        ASSERT_TRUE(Window::ReadPixels(image.rgba, image.width, image.height));
        auto dir = std::filesystem::path(GN_BINARY).parent_path() / "artifacts";
        std::filesystem::create_directories(dir);
        stbi_write_png((dir / "main_firing.png").c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4);

        std::set<uint32_t> colours;
        for (size_t i = 0; i < image.rgba.size(); i += 4 * 5)
            colours.insert(image.rgba[i] << 16 | image.rgba[i + 1] << 8 | image.rgba[i + 2]);
        EXPECT_GT(colours.size(), 300u) << "a drawn scene, not a cleared screen";

        // Hearts: strong red in the top left corner.
        int red = 0;
        for (int y = 10; y < 50; ++y)
            for (int x = 10; x < 200; ++x) {
                const uint8_t* p = image.At(x, y);
                red += p[0] > 150 && p[1] < 90 && p[2] < 90;
            }
        EXPECT_GT(red, 300);

        // Tracers and muzzle flash: warm, bright pixels above the player on the screen.
        Camera* camera = Camera::Main();
        ASSERT_NE(camera, nullptr);
        Vector3 at = camera->WorldToScreenPoint(player->GetTransform()->Position());
        int cx = static_cast<int>(at.x * image.width / Screen::width);
        int cy = image.height - 1 - static_cast<int>(at.y * image.height / Screen::height);
        int glow = 0;
        for (int y = std::max(0, cy - 300); y < cy; ++y)
            for (int x = std::max(0, cx - 80); x < std::min(image.width, cx + 80); ++x) {
                const uint8_t* p = image.At(x, y);
                glow += p[0] > 200 && p[1] > 150 && p[2] < 170;
            }
        EXPECT_GT(glow, 20) << "bullets in flight ahead of the player";

        // The flamethrower (key 3): a tongue of bright flame ahead of the player.
        Input::PressKey("3");
        w.Step();
        Input::ReleaseKey("3");
        for (int i = 0; i < 30; ++i) {
            w.Step();
            Window::Present();
            Window::PollEvents();
        }
        ASSERT_TRUE(Window::ReadPixels(image.rgba, image.width, image.height));
        stbi_write_png((dir / "main_flamethrower.png").c_str(), image.width, image.height, 4, image.rgba.data(),
                       image.width * 4);
        at = camera->WorldToScreenPoint(player->GetTransform()->Position());
        cx = static_cast<int>(at.x * image.width / Screen::width);
        cy = image.height - 1 - static_cast<int>(at.y * image.height / Screen::height);
        int flame = 0;
        for (int y = std::max(0, cy - 250); y < cy; ++y)
            for (int x = std::max(0, cx - 120); x < std::min(image.width, cx + 120); ++x) {
                const uint8_t* p = image.At(x, y);
                flame += p[0] > 200 && p[1] > 90 && p[2] < 120;
            }
        EXPECT_GT(flame, 400) << "flame ahead of the player";
        Input::ReleaseAll();
    }
    Window::Close();
}

}  // namespace
}  // namespace gn::game
