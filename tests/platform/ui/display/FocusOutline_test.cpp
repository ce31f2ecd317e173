// Draws the options window with the keyboard focus on its Save button and checks the
// picture: a bright frame just outside the button, a dark rim outside that, and the button
// itself lighter than without the focus. The PNG stays in the build folder
// (artifacts/focus_outline.png).
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Window.h"
#include "support/HeadlessWorld.h"
#include "support/Screenshot.h"

namespace gn {
namespace {

using test::Picture;

Picture Draw(test::HeadlessWorld& w) {
    test::StepPresented(w, 3);
    return test::ReadPicture();
}

TEST(FocusOutline, TheFocusedControlIsFramedAndLighter) {
    ASSERT_TRUE(gn::test::OpenHiddenWindow());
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
        test::WritePicture(after, "focus_outline");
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
