// The story drawn in a real (hidden) window under Xvfb: two panels in Polish, the title
// card and the loading screen. The PNGs stay in the build folder (artifacts/story_*.png)
// to be looked at.
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <filesystem>
#include <set>
#include <string>

#include "game/frontend/StoryImageController.h"
#include "game/frontend/StorySceneController.h"
#include "platform/localisation/Localisation.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Text.h"
#include "platform/window/Window.h"
#include "support/HeadlessWorld.h"

namespace gn::game {
namespace {

void Frames(test::HeadlessWorld& w, int n) {
    for (int i = 0; i < n; ++i) {
        w.Step();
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
    stbi_write_png((dir / ("story_" + name + ".png")).c_str(), width, height, 4, rgba.data(), width * 4);
    std::set<uint32_t> colours;
    for (size_t i = 0; i < rgba.size(); i += 4 * 5) colours.insert(rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2]);
    return colours.size();
}

TEST(StoryScreenshots, TwoPanelsInPolishTheTitleAndTheLoadingScreen) {
    WindowOptions options;
    options.width = 1280;
    options.height = 720;
    options.hidden = true;
    ASSERT_TRUE(Window::Open(options));
    {
        test::HeadlessWorld w;
        w.LoadScene("sandboxStory");
        w.GetWorld().GetSystem<RenderSystem>();
        Frames(w, 10);
        StorySceneController* story = StorySceneController::Instance();
        ASSERT_NE(story, nullptr);
        std::vector<StoryImageController*> panels;
        for (auto& p : story->images) panels.push_back(p.Get());
        ASSERT_GE(panels.size(), 5u);
        Shoot("title");

        Localisation::SetLanguage("Polish");
        for (size_t shown : {2u, 5u}) {
            while (story->CurrentImage() < static_cast<int>(shown)) story->GoToNextStep();
            Frames(w, 70);  // the reveal settles
            StoryImageController* panel = panels[shown - 1];
            const std::string& key = panel->caption->PhraseKey();
            EXPECT_EQ(panel->caption->GetText(), Localisation::Translate(key, "Polish"));
            EXPECT_GT(Shoot("polish_" + std::to_string(shown)), 300u) << "a drawn picture, not a cleared screen";
        }
        Localisation::SetLanguage("English");

        while (!story->IsLoading()) story->GoToNextStep();
        Frames(w, 40);
        Shoot("loading");
    }
    Window::Close();
}

}  // namespace
}  // namespace gn::game
