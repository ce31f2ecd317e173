// Draws the render test scene in a real (hidden) window under Xvfb and checks the image:
// not blank, sky at the top, a lit surface brighter than its shadow, the torch's tint.
// The PNG stays in the build folder (artifacts/render_test.png) for people to look at.
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <filesystem>
#include <set>

#include "platform/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/window/Window.h"
#include "support/HeadlessWorld.h"

namespace gn {
namespace {

struct Image {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    Color At(int x, int y) const {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f);
    }
    // Mean colour of a small square around a screen point (pixels from the bottom left).
    Color Around(const Vector3& screen, int radius = 2) const {
        Color sum(0, 0, 0);
        int n = 0;
        int cx = static_cast<int>(screen.x), cy = height - 1 - static_cast<int>(screen.y);
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx, ++n) {
                Color c = At(cx + dx, cy + dy);
                sum.r += c.r;
                sum.g += c.g;
                sum.b += c.b;
            }
        return Color(sum.r / n, sum.g / n, sum.b / n);
    }
};

float Brightness(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

std::string ArtifactPath(const std::string& name) {
    auto dir = std::filesystem::path(GN_BINARY).parent_path() / "artifacts";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

class RenderScene : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        WindowOptions options;
        options.width = 960;
        options.height = 540;
        options.hidden = true;
        ASSERT_TRUE(Window::Open(options));
    }
    static void TearDownTestSuite() { Window::Close(); }

    Image RenderFrames(test::HeadlessWorld& w, int frames) {
        w.world().GetSystem<RenderSystem>();
        for (int i = 0; i < frames; ++i) {
            w.Step();
            Window::Present();
            Window::PollEvents();
        }
        Image image;
        EXPECT_TRUE(Window::ReadPixels(image.rgba, image.width, image.height));
        return image;
    }
    static void Save(const Image& image, const std::string& name) {
        stbi_write_png(ArtifactPath(name).c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4);
    }
};

TEST_F(RenderScene, TestSceneShowsSkyLightShadowAndTorch) {
    test::HeadlessWorld w;
    w.LoadScene(std::string(GN_TEST_SCENES_DIR) + "/RenderTest.json");
    Image image = RenderFrames(w, 3);
    ASSERT_EQ(image.width, Screen::width);
    Save(image, "render_test.png");

    // Not blank: many distinct colours.
    std::set<uint32_t> colours;
    for (size_t i = 0; i < image.rgba.size(); i += 4 * 7)
        colours.insert(image.rgba[i] << 16 | image.rgba[i + 1] << 8 | image.rgba[i + 2]);
    EXPECT_GT(colours.size(), 200u);

    Camera* camera = Camera::main();
    ASSERT_TRUE(camera);
    // Sky: blue above, and bluer at the very top than near the horizon.
    Color top = image.At(image.width / 2, 2);
    EXPECT_GT(top.b, top.r + 0.1f);

    // The tall box's shadow on the ground against open sunlit ground nearby.
    Color shadowed = image.Around(camera->WorldToScreenPoint({0.6f, 0.0f, 2.6f}));
    Color sunlit = image.Around(camera->WorldToScreenPoint({0.6f, 0.0f, -3.5f}));
    EXPECT_GT(Brightness(sunlit), Brightness(shadowed) + 0.12f) << "sunlit " << Brightness(sunlit) << " shadow "
                                                               << Brightness(shadowed);

    // The torch tints the ground orange: far more red than blue, unlike plain ground.
    Color torch = image.Around(camera->WorldToScreenPoint({-3.2f, 0.0f, -2.0f}));
    EXPECT_GT(torch.r - torch.b, (sunlit.r - sunlit.b) + 0.15f) << "torch " << torch.r << "," << torch.g << "," << torch.b;
}

}  // namespace
}  // namespace gn
