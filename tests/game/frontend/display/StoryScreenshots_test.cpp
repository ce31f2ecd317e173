// The story drawn in a real (hidden) window under Xvfb: two panels in Polish, the title
// card and the loading screen. The PNGs stay in the build folder (artifacts/story_*.png)
// to be looked at.
#include <gtest/gtest.h>


#include <string>

#include "game/frontend/StoryImageController.h"
#include "game/frontend/StorySceneController.h"
#include "platform/localisation/Localisation.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Text.h"
#include "platform/window/Window.h"
#include "support/HeadlessWorld.h"
#include "support/Screenshot.h"

namespace gn::game {
namespace {



TEST(StoryScreenshots, TwoPanelsInPolishTheTitleAndTheLoadingScreen) {
    ASSERT_TRUE(gn::test::OpenHiddenWindow());
    {
        test::HeadlessWorld w;
        w.LoadScene("sandboxStory");
        w.GetWorld().GetSystem<RenderSystem>();
        test::StepPresented(w, 10);
        StorySceneController* story = StorySceneController::Instance();
        ASSERT_NE(story, nullptr);
        std::vector<StoryImageController*> panels;
        for (auto& p : story->images) panels.push_back(p.Get());
        ASSERT_GE(panels.size(), 5u);
        test::Screenshot("story_title");

        Localisation::SetLanguage("Polish");
        for (size_t shown : {2u, 5u}) {
            while (story->CurrentImage() < static_cast<int>(shown)) story->GoToNextStep();
            test::StepPresented(w, 70);  // the reveal settles
            StoryImageController* panel = panels[shown - 1];
            const std::string& key = panel->caption->PhraseKey();
            EXPECT_EQ(panel->caption->GetText(), Localisation::Translate(key, "Polish"));
            EXPECT_GT(test::Screenshot("story_polish_" + std::to_string(shown)).Colours(), 300u) << "a drawn picture, not a cleared screen";
        }
        Localisation::SetLanguage("English");

        while (!story->IsLoading()) story->GoToNextStep();
        test::StepPresented(w, 40);
        test::Screenshot("story_loading");
    }
    Window::Close();
}

}  // namespace
}  // namespace gn::game
