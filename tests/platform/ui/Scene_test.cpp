/*
 * Loads scene files into a headless world and drives them with simulated touches, checking text,
 * fonts, controls and load errors together. The fixture loads the sample scene and runs one frame,
 * so that positions are laid out before a test reads them. Tests then look up objects by path, aim
 * at their screen positions and step the world after each touch change. The language lives in
 * static state that outlasts a world, so it is unloaded around every fixture test. The last test
 * writes a scene of its own and expects the load to fail.
 */
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <fstream>

#include "UiTestSupport.h"
#include "platform/core/AssetError.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/localisation/Localisation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"

namespace gn {
namespace {

using test::UiWorld;

// Looks up a path such as "Canvas/Window/Title": the root's name is matched first, then
// "Window/Title" is searched below it. It gives null when nothing matches, and the tests use the
// result straight away, so their paths must exist in the scene. It works on the current world,
// which must be alive.
GameObject* Find(const std::string& path) {
    for (Transform* root : World::Current()->ActiveScene()->Roots())
        if (path.rfind(root->GetGameObject()->Name(), 0) == 0) {
            // A root named alone has to be caught here, as there is no slash and no remainder:
            // substr would be asked to start past the end and throw.
            if (path == root->GetGameObject()->Name()) return root->GetGameObject();
            if (Transform* t = root->Find(path.substr(root->GetGameObject()->Name().size() + 1))) return t->GetGameObject();
        }
    return nullptr;
}

// Press and release go into separate frames, so the UI handles the press before it sees the finger
// lifted. On return the click has been handled too.
void Tap(UiWorld& w, Vector2 p) {
    Input::TouchDown(0, p);
    w.Step();
    Input::TouchUp(0, p);
    w.Step();
}

class UiSampleScene : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the scene is loaded, so that its texts start from a fresh phrase table
        // and not from what an earlier test left.
        Localisation::Unload();
        w.LoadScene(std::string(GN_TEST_SCENES_DIR) + "/UiSample.json");
        w.Step();
    }
    void TearDown() override { Localisation::Unload(); }
    UiWorld w;
};

// The scene is not loaded again between the taps: the same Text components must change their
// content in place, both to Polish and back. The closing log check covers all the scene's phrases
// met on the way, not just the two read here.
TEST_F(UiSampleScene, LanguageButtonsRetranslateTheWindow) {
    auto* title = Find("Canvas/Window/Title")->GetComponent<Text>();
    auto* volume = Find("Canvas/Window/VolumeLabel")->GetComponent<Text>();
    EXPECT_EQ(title->GetText(), "Options");
    Vector2 polish = Find("Canvas/Window/Polish")->GetComponent<RectTransform>()->ScreenPosition();
    Vector2 english = Find("Canvas/Window/English")->GetComponent<RectTransform>()->ScreenPosition();
    Tap(w, polish);
    EXPECT_EQ(Localisation::CurrentLanguage(), "Polish");
    EXPECT_EQ(title->GetText(), "Opcje");
    EXPECT_EQ(volume->GetText(), "Głośność");
    Tap(w, english);
    EXPECT_EQ(title->GetText(), "Options");
    EXPECT_FALSE(w.GetLog().ContainsSubstring("missing phrase key"));
}

TEST_F(UiSampleScene, PolishLettersAreDrawnAsGlyphs) {
    auto* greeting = Find("Canvas/Window/Greeting")->GetComponent<Text>();
    ImFont* font = UiFonts::For(FontStyle::Normal, 18.0f);
    const std::string& s = greeting->GetText();
    // Every letter of the line has its own glyph, none falls back to the missing-glyph box.
    for (const char* p = s.c_str(); *p;) {
        unsigned int c = 0;
        // The return value is the number of bytes read, so the pointer moves by whole characters.
        // A letter like "ł" takes two bytes and would otherwise be looked up as two wrong codes.
        p += ImTextCharFromUtf8(&c, p, nullptr);
        if (c != ' ') {
            // The usual lookup hands back a substitute glyph for a missing letter, which would
            // hide the fault. This one gives null.
            EXPECT_NE(font->FindGlyphNoFallback(static_cast<ImWchar>(c)), nullptr) << c;
        }
    }
    // Glyphs in the font do not prove that anything was drawn, so the frame must also have
    // produced vertices.
    EXPECT_GT(w.GetWorld().GetSystem<UiSystem>().DrawData()->TotalVtxCount, 0);
}

TEST_F(UiSampleScene, SliderToggleAndListWork) {
    auto* slider = Find("Canvas/Window/Volume")->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
    Rect track = Find("Canvas/Window/Volume/HandleArea")->GetComponent<RectTransform>()->ScreenRect();
    Vector2 handle = Find("Canvas/Window/Volume/HandleArea/Handle")->GetComponent<RectTransform>()->ScreenPosition();
    EXPECT_NEAR(handle.x, track.x + 0.75f * track.width, 1e-3f);
    // The finger lands a quarter along the track, away from the handle at three quarters, so the
    // value has to jump to the pressed point. The 5 pixels keep it above the track's lower edge.
    Input::TouchDown(0, Vector2(track.x + 0.25f * track.width, track.y + 5));
    w.Step();
    Input::TouchUp(0, Vector2(track.x + 0.25f * track.width, track.y + 5));
    w.Step();
    EXPECT_NEAR(slider->Value(), 0.25f, 1e-4f);
    handle = Find("Canvas/Window/Volume/HandleArea/Handle")->GetComponent<RectTransform>()->ScreenPosition();
    EXPECT_NEAR(handle.x, track.x + 0.25f * track.width, 1e-3f);

    auto* toggle = Find("Canvas/Window/Music")->GetComponent<Toggle>();
    Tap(w, Find("Canvas/Window/Music")->GetComponent<RectTransform>()->ScreenPosition());
    EXPECT_FALSE(toggle->IsOn());

    auto* content = Find("Canvas/Window/List/Viewport/Content")->GetComponent<RectTransform>();
    // Adds up to 432 + 44 + 12 = 488 units, with one gap fewer than there are heights of 36.
    EXPECT_NEAR(content->GetRect().height, 12 * 36 + 11 * 4 + 12, 1e-3f);
    auto* scroll = Find("Canvas/Window/List")->GetComponent<ScrollRect>();
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f);
    Vector2 start = Find("Canvas/Window/List")->GetComponent<RectTransform>()->ScreenPosition();
    Input::TouchDown(0, start);
    w.Step();
    // The finger goes up 120 pixels in steps of 30, a frame for each, so the list sees a drag and
    // not one jump. The content follows the finger and shows what lies lower, which takes the
    // position below 1, the top. How far it goes is left open.
    for (int i = 1; i <= 4; ++i) {
        Input::TouchMove(0, start + Vector2(0, 30.0f * i));
        w.Step();
    }
    Input::TouchUp(0, start + Vector2(0, 120));
    w.Step();
    EXPECT_LT(scroll->VerticalNormalizedPosition(), 1.0f);
}

TEST(UiSceneFiles, ButtonCallToAMissingMethodNamesTheObject) {
    UiWorld w;
    std::string path = w.DataDir() + "/BadButton.json";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the loader opens it.
    std::ofstream(path) << R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Quit", "components": [{"type": "RectTransform"}, {"type": "Image"},
          {"type": "Button", "onClickCalls": [{"target": "Canvas", "method": "Explode"}]}]}]}]})";
    try {
        w.LoadScene(path);
        // Reached only when the load does not throw, which would mean the bad call was accepted.
        ADD_FAILURE();
    } catch (const AssetError& e) {
        // The error has to point to the object holding the button, not to "Canvas", the target
        // that lacks the method.
        EXPECT_NE(e.ObjectPath().find("Canvas/Quit"), std::string::npos) << e.what();
        EXPECT_NE(e.Problem().find("no method \"Explode\""), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace gn
