#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace gn {
namespace {

// The player's interface scale multiplies every canvas's own factor, within its range, so
// an element grows on the screen by that much.
TEST(InterfaceScale, ScalesEveryCanvasWithinItsRange) {
    test::UiWorld w(1280, 720);
    GameObject* canvasObject = w.MakeCanvas("Canvas");
    auto* canvas = canvasObject->GetComponent<Canvas>();
    canvas->referenceResolution = Vector2(1280, 720);
    GameObject* box = w.MakeImage("Box", canvasObject, {0, 0}, {100, 50});
    struct Case {
        float set, applied;
    } cases[] = {{1.0f, 1.0f}, {1.25f, 1.25f}, {0.8f, 0.8f}, {5.0f, Canvas::MaxInterfaceScale},
                 {0.1f, Canvas::MinInterfaceScale}};
    for (const Case& c : cases) {
        Canvas::interfaceScale = c.set;
        w.GetWorld().GetSystem<UiSystem>().Layout();
        EXPECT_FLOAT_EQ(canvas->AppliedScaleFactor(), c.applied) << c.set;
        EXPECT_NEAR(box->GetComponent<RectTransform>()->ScreenRect().width, 100.0f * c.applied, 0.01f) << c.set;
    }
    Canvas::interfaceScale = 1.0f;
}

}  // namespace
}  // namespace gn
