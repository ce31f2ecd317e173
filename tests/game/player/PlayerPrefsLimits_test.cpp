// Preferences edited to the ends of what a number can hold clamp like their neighbours.
#include <gtest/gtest.h>

#include <fstream>

#include "game/player/PlayerPrefs.h"
#include "platform/Settings.h"
#include "support/HeadlessWorld.h"

namespace gn::game {
namespace {

TEST(PlayerPrefsLimits, ExtremeStoredValuesClampLikeTheirNeighbours) {
    struct Case {
        // Raw JSON text, so a case can hold numbers that do not fit an int, or no number.
        const char* stored;
        int expected;
    };
    // The rows sit on and just past both ends of a 32-bit int; text falls back to the default.
    const Case cases[] = {
        {"-2147483647", PlayerPrefs::MinCameraFov},
        {"-2147483648", PlayerPrefs::MinCameraFov},
        {"-9999999999", PlayerPrefs::MinCameraFov},
        {"2147483647", PlayerPrefs::MaxCameraFov},
        {"2147483648", PlayerPrefs::MaxCameraFov},
        {"\"wide\"", PlayerPrefs::DefaultCameraFov},
    };
    for (const Case& c : cases) {
        gn::test::HeadlessWorld w;
        // Writing the file directly bypasses the setters; Reload then makes the settings read it.
        std::ofstream(Settings::FilePath()) << "{\"CameraFov\": " << c.stored << "}";
        Settings::Reload();
        EXPECT_EQ(PlayerPrefs::CameraFov(), c.expected) << c.stored;
    }
}

}  // namespace
}  // namespace gn::game
