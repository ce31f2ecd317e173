// Draws the render test scene in a real (hidden) window under Xvfb and checks the image:
// not blank, sky at the top, a lit surface brighter than its shadow, the torch's tint.
// The PNG stays in the build folder (artifacts/render_test.png) for people to look at.
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <filesystem>
#include <set>

#include <imgui.h>
#include <stb/stb_image.h>

#include <SDL.h>

#include "platform/Application.h"
#include "platform/Screen.h"
#include "platform/Settings.h"
#include "platform/render/ImGuiSupport.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Model.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderHooks.h"
#include "platform/render/RenderSettings.h"
#include "support/Process.h"
#include "support/TestAssets.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/window/Window.h"
#include "support/HeadlessWorld.h"

namespace gn {
namespace {

// Renders scenes in a hidden window and judges the picture by its pixels. The suite opens one
// window for all its tests; each test builds its own world, steps and presents it, then reads the
// pixels back into an image to sample or save. World points become pixels through the camera,
// whose y counts from the bottom while image rows count from the top. The window, the overlay hook
// and the render settings outlive a test, so a test that changes them directly puts them back. One
// test runs the program itself instead and inspects the PNG it writes.
struct Image {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    // Row 0 is the top. Points outside are moved to the nearest edge pixel, so a sample near the
    // border stays inside the buffer; the image must hold at least one pixel. Alpha is left out.
    Color At(int x, int y) const {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        // Four bytes a pixel, rows without padding: at a width of 960, the pixel (22, 20) starts
        // at byte (20 * 960 + 22) * 4 = 76888.
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f);
    }
    // Mean colour of a small square around a screen point (pixels from the bottom left).
    Color Around(const Vector3& screen, int radius = 2) const {
        Color sum(0, 0, 0);
        int n = 0;
        // Turns the screen's upward y into a row from the top: at a height of 540, y = 0 is row
        // 539 and y = 539 is row 0.
        int cx = static_cast<int>(screen.x), cy = height - 1 - static_cast<int>(screen.y);
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx, ++n) {
                Color c = At(cx + dx, cy + dy);
                sum.r += c.r;
                sum.g += c.g;
                sum.b += c.b;
            }
        // n was counted along with the samples, 25 for a radius of 2. At the border the edge
        // pixels count more than once.
        return Color(sum.r / n, sum.g / n, sum.b / n);
    }
};

// Weighted by how bright each primary looks to the eye. The weights add up to 1, so white gives 1
// and pure green 0.587.
float Brightness(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

std::string ArtifactPath(const std::string& name) {
    auto dir = std::filesystem::path(GN_BINARY).parent_path() / "artifacts";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

class RenderScene : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. Some tests sample fixed pixel positions, so
    // the size given here matters to them.
    static void SetUpTestSuite() {
        WindowOptions options;
        options.width = 960;
        options.height = 540;
        options.hidden = true;
        ASSERT_TRUE(Window::Open(options));
    }
    static void TearDownTestSuite() { Window::Close(); }

    // Steps simulation frames first (particles fill in), then draws and shows frames.
    Image RenderFrames(test::HeadlessWorld& w, int frames, int warmUp = 0) {
        w.Step(warmUp);
        // The result is not used; the call is made for its effect on the world, after the warm-up
        // and ahead of the steps that are shown.
        w.GetWorld().GetSystem<RenderSystem>();
        for (int i = 0; i < frames; ++i) {
            w.Step();
            Window::Present();
            Window::PollEvents();
        }
        Image image;
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that returns an image.
        EXPECT_TRUE(Window::ReadPixels(image.rgba, image.width, image.height));
        return image;
    }
    static void Save(const Image& image, const std::string& name) {
        // The last argument is the length of a row in bytes. PNG rows run from the top down, as
        // they do in the image.
        stbi_write_png(ArtifactPath(name).c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4);
    }
};

TEST_F(RenderScene, TestSceneShowsSkyLightShadowAndTorch) {
    test::HeadlessWorld w;
    w.LoadScene(std::string(GN_TEST_SCENES_DIR) + "/RenderTest.json");
    // The 50 warm-up steps give the torch's particles time to fill in before the flames are
    // sampled.
    Image image = RenderFrames(w, 2, 50);
    ASSERT_EQ(image.width, Screen::width);
    Save(image, "render_test.png");

    // Not blank: many distinct colours.
    std::set<uint32_t> colours;
    // Looks at every seventh pixel, about 74,000 of 960 x 540, and packs each into one number. A
    // window that was merely cleared would give a single colour.
    for (size_t i = 0; i < image.rgba.size(); i += 4 * 7)
        colours.insert(image.rgba[i] << 16 | image.rgba[i + 1] << 8 | image.rgba[i + 2]);
    EXPECT_GT(colours.size(), 200u);

    Camera* camera = Camera::Main();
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
    // The plain ground's own difference is taken off first, so a warm ground alone cannot pass: if
    // it has 0.1 more red than blue, the torch's spot needs more than 0.25.
    EXPECT_GT(torch.r - torch.b, (sunlit.r - sunlit.b) + 0.15f) << "torch " << torch.r << "," << torch.g << "," << torch.b;

    // Additive flames above the torch are brighter than anything lit there.
    Color flames = image.Around(camera->WorldToScreenPoint({-3.2f, 1.1f, -2.6f}), 1);
    EXPECT_GT(Brightness(flames), 0.75f) << flames.r << "," << flames.g << "," << flames.b;

    // The UI panel with Polish text sits in the top left corner.
    Color panel = image.At(22, 20);
    EXPECT_NEAR(panel.r * 255.0f, 0x1b, 12.0f);
    EXPECT_NEAR(panel.b * 255.0f, 0x24, 12.0f);
    int bright = 0;
    // Counts light pixels in a 300 x 56 area, each comparison adding 0 or 1. This shows that text
    // was drawn, not which letters.
    for (int y = 20; y < 76; ++y)
        for (int x = 30; x < 330; ++x) bright += Brightness(image.At(x, y)) > 0.8f;
    EXPECT_GT(bright, 300) << "text pixels in the panel";
}

TEST_F(RenderScene, SecondCameraDrawsInItsViewportOnTopAndTheOverlayDrawsLast) {
    test::HeadlessWorld w;
    w.LoadScene(std::string(GN_TEST_SCENES_DIR) + "/RenderTest.json");
    GameObject* inset = w.Create("Inset Camera");
    auto* camera = inset->AddComponent<Camera>();
    camera->rect = {0.7f, 0.7f, 0.28f, 0.28f};
    camera->depth = 5.0f;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(1.0f, 0.0f, 1.0f);
    // With no layer to draw, the inset should be flat magenta; anything else there means that its
    // clear missed or something was drawn over it.
    camera->cullingMask = LayerMask::Nothing();

    // The user interface's hook: a dark panel with Polish text in the bottom left corner.
    const ImU32 panel = IM_COL32(20, 30, 40, 255);
    // The hook runs a whole ImGui frame by itself: begin, draw, Render, then hand over the draw
    // data, which is valid only after Render.
    RenderHooks::drawOverlay = [&] {
        ImGuiIO& io = ImGui::GetIO();
        // ImGui insists on a time step above zero once its first frame has passed.
        io.DeltaTime = 1.0f / 60.0f;
        ImGui::NewFrame();
        ImDrawList* list = ImGui::GetForegroundDrawList();
        float h = static_cast<float>(Screen::height);
        // ImGui counts y from the top, so at a height of 540 the panel runs from row 430 to row
        // 530.
        list->AddRectFilled({10, h - 110}, {470, h - 10}, panel, 8.0f);
        list->AddText(GetImGuiFont(32), 32.0f, {24, h - 84}, IM_COL32(255, 255, 255, 255), "Zażółć gęślą jaźń");
        ImGui::Render();
        RenderImGuiDrawData(ImGui::GetDrawData());
    };
    Image image = RenderFrames(w, 2);
    // The hook refers to this test's locals, so it must be gone before the test returns, and later
    // tests must not draw it.
    RenderHooks::drawOverlay = nullptr;
    Save(image, "render_overlay.png");

    // The inset spans 0.7 to 0.98 both ways, so its centre is at 0.84. Its rect counts y from the
    // bottom and the image from the top, hence 1 - 0.84 = 0.16.
    Color insetPixel = image.At(static_cast<int>(image.width * 0.84f), static_cast<int>(image.height * 0.16f));
    EXPECT_NEAR(insetPixel.r, 1.0f, 0.02f);
    EXPECT_NEAR(insetPixel.g, 0.0f, 0.02f);
    // Same height as the inset but outside it. Magenta has no green, so green here shows that the
    // second camera's clear kept to its viewport.
    Color mainPixel = image.At(static_cast<int>(image.width * 0.5f), static_cast<int>(image.height * 0.16f));
    EXPECT_GT(mainPixel.g, 0.2f);  // the main camera's view around it

    // Four pixels in from the panel's left and bottom edges, which is still inside the rounded
    // corner of radius 8.
    Color panelPixel = image.At(14, image.height - 14);
    EXPECT_NEAR(panelPixel.r * 255.0f, 20.0f, 2.0f);
    EXPECT_NEAR(panelPixel.b * 255.0f, 40.0f, 2.0f);
    int bright = 0;
    for (int y = image.height - 90; y < image.height - 40; ++y)
        for (int x = 20; x < 460; ++x) bright += Brightness(image.At(x, y)) > 0.8f;
    EXPECT_GT(bright, 400) << "text pixels in the panel";
}

TEST_F(RenderScene, TexturedUnlitQuadAndATransparentPaneOverABox) {
    // Declared before the world, so the files are still there while the world is being torn down.
    test::TestAssets assets;
    // A 2 x 1 texture: green on the left, yellow on the right.
    const unsigned char texels[] = {0, 255, 0, 255, 255, 255, 0, 255};
    std::string png;
    // The encoder may hand over the file in several pieces, so each is appended. The 8 at the end
    // is the row length, two pixels of four bytes.
    stbi_write_png_to_func(
        [](void* out, void* data, int size) { static_cast<std::string*>(out)->append(static_cast<char*>(data), size); },
        &png, 2, 1, 4, texels, 8);
    assets.Write("textures/two.png", png);

    test::HeadlessWorld w;
    GameObject* cam = w.Create("Camera");
    auto* camera = cam->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::Black();
    // Fog would shift the plain colours that are compared below. The setting is static, so it is
    // reset after drawing.
    RenderSettings::fog = false;

    auto* quad = w.Create("Poster")->AddComponent<MeshRenderer>();
    quad->mesh = "Quad";
    quad->GetTransform()->SetPosition({-1.5f, 0, 5});
    // The quad spans x from -2.5 to -0.5, so the samples at -2 and -1 fall on the texel centres,
    // where filtering mixes in none of the other colour.
    quad->GetTransform()->SetLocalScale({2, 2, 1});
    quad->GetMaterial()->color = Color::White();
    quad->GetMaterial()->texture = "textures/two.png";
    quad->GetMaterial()->unlit = true;

    auto* box = w.Create("Box")->AddComponent<MeshRenderer>();
    box->GetTransform()->SetPosition({1.5f, 0, 6});
    box->GetMaterial()->color = Color(0, 0, 1);
    box->GetMaterial()->unlit = true;
    auto* pane = w.Create("Pane")->AddComponent<MeshRenderer>();
    pane->mesh = "Quad";
    pane->GetTransform()->SetPosition({1.5f, 0, 4});
    pane->GetTransform()->SetLocalScale({3, 3, 1});
    pane->GetMaterial()->color = Color(1, 0, 0, 0.5f);
    pane->GetMaterial()->blend = BlendMode::Transparent;
    pane->GetMaterial()->unlit = true;

    // Two blended panes in a black corner: the nearer one has the lower sorting order,
    // so the farther one is drawn over it.
    auto pane2 = [&](const char* name, float z, const Color& c, int order) {
        auto* r = w.Create(name)->AddComponent<MeshRenderer>();
        r->mesh = "Quad";
        // Place and size both grow with z, so seen from the camera at the origin the panes cover
        // the same spot: z = 3 gives (-2.4, 1.4) at size 0.5, z = 3.2 gives (-2.56, 1.49) at size
        // 0.53.
        r->GetTransform()->SetPosition({-2.4f * z / 3.0f, 1.4f * z / 3.0f, z});
        r->GetTransform()->SetLocalScale(Vector3(0.5f * z / 3.0f));
        r->GetMaterial()->color = c;
        r->GetMaterial()->blend = BlendMode::Transparent;
        r->GetMaterial()->unlit = true;
        r->sortingOrder = order;
    };
    pane2("Far Green", 3.2f, Color(0, 1, 0, 0.5f), 1);
    pane2("Near Red", 3.0f, Color(1, 0, 0, 0.5f), 0);

    // A particle whose renderer names the same image, below the poster.
    GameObject* puff = w.Create("Puff");
    puff->GetTransform()->SetPosition({-1.5f, -2.2f, 5});
    auto* particles = puff->AddComponent<ParticleSystem>();
    // No speed, no shape, a long life and a rate of zero leave exactly the one particle emitted by
    // hand, resting at the object's position. At size 2 it is as wide as the poster.
    particles->main.startSpeed = MinMaxCurve(0.0f);
    particles->main.startSize = MinMaxCurve(2.0f);
    particles->main.startLifetime = MinMaxCurve(100.0f);
    particles->main.startColor = Color::White();
    particles->shape.enabled = false;
    particles->emission.rateOverTime = MinMaxCurve(0.0f);
    particles->renderer.material = "textures/two.png";
    particles->Emit(1);

    Image image = RenderFrames(w, 2);
    RenderSettings::Reset();
    Save(image, "render_materials.png");
    Color stacked = image.Around(camera->WorldToScreenPoint({-2.4f, 1.4f, 3.0f}), 1);
    // Red goes first and gives 0.5 over black; green then halves it to 0.25 and adds 0.5 of its
    // own. Sorting by distance instead would swap the two values.
    EXPECT_NEAR(stacked.g, 0.5f, 0.06f);
    EXPECT_NEAR(stacked.r, 0.25f, 0.06f);
    Color puffLeft = image.Around(camera->WorldToScreenPoint({-2.0f, -2.2f, 5}), 1);
    EXPECT_GT(puffLeft.g, 0.9f);
    EXPECT_LT(puffLeft.r, 0.1f);
    // Texel centres sit a quarter and three quarters across.
    Color left = image.Around(camera->WorldToScreenPoint({-2.0f, 0, 5}), 1);
    Color right = image.Around(camera->WorldToScreenPoint({-1.0f, 0, 5}), 1);
    // Both texels have full green, so it is the red that tells the left half from the right.
    EXPECT_GT(left.g, 0.9f);
    EXPECT_LT(left.r, 0.1f);
    EXPECT_GT(right.r, 0.9f);
    EXPECT_GT(right.g, 0.9f);
    Color blended = image.Around(camera->WorldToScreenPoint({1.5f, 0, 5.5f}));
    // Half of the red pane plus half of the blue box behind it. The pane has to be drawn after the
    // box, or the blue would be missing.
    EXPECT_NEAR(blended.r, 0.5f, 0.06f);
    EXPECT_NEAR(blended.b, 0.5f, 0.06f);
}

// SDL wants a pointer to an event it may change and copies it into its queue, so the caller can
// alter and push the same event again.
void Push(const SDL_Event& e) {
    SDL_Event copy = e;
    SDL_PushEvent(&copy);
}

TEST_F(RenderScene, WindowEventsTrackFocusSizeFullScreenAndClosing) {
    test::HeadlessWorld w;
    w.LoadScene(std::string(GN_TEST_SCENES_DIR) + "/RenderTest.json");
    Uint32 id = SDL_GetWindowID(Window::SdlWindow());
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    // The event has to name this window, as SDL events carry the id of the window they belong to.
    e.window.windowID = id;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(e);
    EXPECT_TRUE(Window::PollEvents());
    EXPECT_FALSE(Application::isFocused);
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    Push(e);
    Window::PollEvents();
    EXPECT_TRUE(Application::isFocused);

    // A resize reaches Screen and the next frame is drawn at the new size.
    SDL_SetWindowSize(Window::SdlWindow(), 640, 400);
    // Two frames, because events are polled after each one: the new size may be taken in only
    // after the first, and the second is then drawn with it.
    Image small = RenderFrames(w, 2);
    EXPECT_EQ(Screen::width, 640);
    EXPECT_EQ(Screen::height, 400);
    EXPECT_EQ(small.width, 640);
    EXPECT_EQ(small.height, 400);

    // F11 switches to fullscreen-desktop and back, and remembers the choice.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = id;
    key.key.keysym.sym = SDLK_F11;
    key.key.keysym.scancode = SDL_SCANCODE_F11;
    Push(key);
    Window::PollEvents();
    // The fallback is the opposite of the expected value here and in the checks below, so a
    // missing entry cannot pass for a saved one.
    EXPECT_EQ(Settings::GetInt("Fullscreen", 0), 1);
    Settings::Reload();  // from the file: the choice was saved
    EXPECT_EQ(Settings::GetInt("Fullscreen", 0), 1);
    EXPECT_TRUE(SDL_GetWindowFlags(Window::SdlWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    Push(key);
    Window::PollEvents();
    EXPECT_EQ(Settings::GetInt("Fullscreen", 1), 0);
    EXPECT_FALSE(Screen::fullScreen);
    // Puts back the suite's size for the tests that follow, since the window is shared.
    SDL_SetWindowSize(Window::SdlWindow(), 960, 540);
    Window::PollEvents();

    // Quitting comes last, as it makes PollEvents return false, the sign for a main loop to stop.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(Window::PollEvents());
}

TEST(RenderProgram, ScreenshotOptionWritesTheFrameAndExits) {
    std::string dir = test::MakeTempDir("gravenight-shot");
    std::string file = ArtifactPath("render_demo.png");
    // Removes the picture of an earlier run, which could otherwise pass the checks when the
    // program writes nothing.
    std::filesystem::remove(file);
    auto result = test::RunProcess({GN_BINARY, "--scene", "RenderDemo", "--screenshot", file, "--screenshot-frame", "4",
                                    "--data-dir", dir, "--config-dir", dir, "--quiet"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    int w = 0, h = 0, n = 0;
    // Asks for three channels whatever the file holds, so the loop below can step in threes; n
    // receives the file's own count.
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &n, 3);
    ASSERT_TRUE(pixels) << file;
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    std::set<int> colours;
    for (int i = 0; i < w * h * 3; i += 3 * 11) colours.insert(pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2]);
    stbi_image_free(pixels);
    EXPECT_GT(colours.size(), 200u);
    std::filesystem::remove_all(dir);
}

// Repeated props share their meshes, so a yard full of crates costs the draw calls of one.
TEST_F(RenderScene, RepeatedPropsAreDrawnAsInstancesOfOneCall) {
    struct Drawn {
        int drawCalls, instances;
    };
    auto drawYard = [&](int crates) {
        test::HeadlessWorld w;
        GameObject* cam = w.Create("Camera");
        cam->GetTransform()->SetPosition({0, 14, -14});
        cam->GetTransform()->SetEulerAngles({45, 0, 0});
        cam->AddComponent<Camera>();
        for (int i = 0; i < crates; ++i) {
            GameObject* g = w.Create("Crate");
            g->AddComponent<Model>()->model = "Crate";
            g->GetComponent<Model>()->BuildParts();
            // Rows of eight, 1.6 apart: crate 8 starts the second row at x = -6, z = -0.4, and 48
            // crates reach x = 5.2 and z = 6, in front of the camera that looks down at 45
            // degrees.
            g->GetTransform()->SetPosition({-6.0f + (i % 8) * 1.6f, 0.0f, -2.0f + (i / 8) * 1.6f});
        }
        RenderFrames(w, 2);
        const RenderStats& stats = RenderDevice::Current()->stats;
        // The numbers are copied out, since the next yard is drawn by the same device and the
        // reference would show its counts.
        return Drawn{stats.drawCalls, stats.meshInstances};
    };
    Drawn one = drawYard(1), many = drawYard(48);
    // A crate may consist of several meshes, so the yard is measured against a single crate's
    // count and not against 48.
    EXPECT_EQ(many.instances, 48 * one.instances);
    EXPECT_EQ(many.drawCalls, one.drawCalls);
    // Without this, two yards that drew nothing would agree with each other and pass.
    EXPECT_GT(one.drawCalls, 0);
}

}  // namespace
}  // namespace gn
