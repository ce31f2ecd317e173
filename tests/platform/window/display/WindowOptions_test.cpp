#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/Settings.h"
#include "platform/core/Time.h"
#include "platform/window/StoredOptions.h"
#include "platform/window/Window.h"
#include "support/HeadlessWorld.h"

namespace gn {
namespace {

// The display options reach the open window when they are put into effect, and come back
// from the settings file after a restart.
TEST(WindowOptions, WindowModeVSyncAndFrameCapAreAppliedToTheOpenWindow) {
    test::HeadlessWorld w;
    WindowOptions options;
    options.width = 640;
    options.height = 360;
    ASSERT_TRUE(Window::Open(options));
    // Some drivers (a virtual display's) keep the swap interval at 0 whatever is asked.
    bool driverSyncs = SDL_GL_SetSwapInterval(1) == 0 && SDL_GL_GetSwapInterval() == 1;
    struct Case {
        int fullscreen, vsync, cap;
    } cases[] = {{1, 0, 60}, {0, 1, 0}, {1, 1, 144}, {0, 0, 30}};
    for (const Case& c : cases) {
        Settings::SetInt(StoredOptions::FullscreenKey, c.fullscreen);
        Settings::SetInt(StoredOptions::VSyncKey, c.vsync);
        Settings::SetInt(StoredOptions::FrameRateCapKey, c.cap);
        ASSERT_TRUE(Settings::Save());
        Settings::Reload();  // as after a restart
        StoredOptions::Apply();
        Window::PollEvents();
        EXPECT_EQ(Window::IsFullScreen(), c.fullscreen == 1) << c.fullscreen;
        EXPECT_EQ(StoredOptions::VSync(), c.vsync == 1);
        if (driverSyncs) EXPECT_EQ(SDL_GL_GetSwapInterval() != 0, c.vsync == 1) << c.vsync;
        EXPECT_EQ(Time::targetFrameRate, c.cap == 0 ? -1 : c.cap);
    }
    Window::Close();
    Settings::DeleteAll();
    StoredOptions::Apply();
}

}  // namespace
}  // namespace gn
