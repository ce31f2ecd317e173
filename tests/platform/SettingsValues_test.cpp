// Stored settings the player may have edited: every value outside what an option takes,
// or of the wrong kind, clamps or defaults the same way, and the replacement is logged.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/Settings.h"
#include "support/HeadlessWorld.h"

namespace gn::test {
namespace {

size_t LinesWith(HeadlessWorld& w, const std::string& part) {
    size_t n = 0;
    for (auto& line : w.GetLog().Lines()) n += line.find(part) != std::string::npos;
    return n;
}

TEST(SettingsValues, StoredIntegersClampOrDefaultConsistentlyAndReplacementsAreLogged) {
    struct Case {
        const char* stored;  // JSON text of the value
        int expected;
        bool logged;
    };
    // Read as an option taking 30 to 80, default 40.
    const Case cases[] = {
        {"55", 55, false},
        {"30", 30, false},
        {"80", 80, false},
        {"29", 30, true},
        {"81", 80, true},
        {"-2147483647", 30, true},
        {"-2147483648", 30, true},    // the smallest int
        {"-2147483649", 30, true},    // below any int
        {"2147483647", 80, true},
        {"2147483648", 80, true},     // above any int
        {"1e300", 80, true},
        {"-1e300", 30, true},
        {"55.7", 55, true},           // not a whole number
        {"\"55\"", 40, true},         // text
        {"true", 40, true},
        {"null", 40, true},
        {"[55]", 40, true},
    };
    for (const Case& c : cases) {
        HeadlessWorld w;
        std::ofstream(Settings::FilePath()) << "{\"CameraFov\": " << c.stored << "}";
        Settings::Reload();
        EXPECT_EQ(Settings::GetInt("CameraFov", 40, 30, 80), c.expected) << c.stored;
        EXPECT_EQ(Settings::GetInt("CameraFov", 40, 30, 80), c.expected) << c.stored;
        EXPECT_EQ(LinesWith(w, "CameraFov"), c.logged ? 1u : 0u) << c.stored << ": one line, however often it is read";
    }
}

TEST(SettingsValues, WithoutARangeNumbersTheTypeCannotHoldGiveTheDefaultAndAreLogged) {
    struct Case {
        const char* stored;
        int asInt;
        float asFloat;
    };
    const Case cases[] = {
        {"2147483647", 2147483647, 2147483647.0f},
        {"-2147483648", -2147483647 - 1, -2147483648.0f},
        {"2147483648", 7, 2147483648.0f},
        {"-2147483649", 7, -2147483649.0f},
        {"1e300", 7, 7.0f},
        {"-1e300", 7, 7.0f},
    };
    for (const Case& c : cases) {
        HeadlessWorld w;
        std::ofstream(Settings::FilePath()) << "{\"Value\": " << c.stored << "}";
        Settings::Reload();
        EXPECT_EQ(Settings::GetInt("Value", 7), c.asInt) << c.stored;
        EXPECT_FLOAT_EQ(Settings::GetFloat("Value", 7.0f), c.asFloat) << c.stored;
        bool replaced = c.asInt == 7 || c.asFloat == 7.0f;
        EXPECT_EQ(LinesWith(w, "Value"), replaced ? 1u : 0u) << c.stored;
    }
}

TEST(SettingsValues, NamesAndTextsFromTheFileAreLoggedEscaped) {
    HeadlessWorld w;
    std::ofstream(Settings::FilePath()) << "{\"Camera\\u001b[2JFov\": true}";
    Settings::Reload();
    bool mentioned = false;
    for (const auto& line : w.GetLog().Lines()) {
        EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
        mentioned |= line.find("Camera\\x1b[2JFov") != std::string::npos;
    }
    EXPECT_TRUE(mentioned);
}

}  // namespace
}  // namespace gn::test
