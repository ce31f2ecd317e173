// The program as a player or CI starts it.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/HeadlessWorld.h"
#include "support/Process.h"
#include "support/TestAssets.h"

namespace gn::test {
namespace {

// One directory serves as both data and config directory, which keeps a run's files inside the
// test's own folder. The caller's arguments come after the fixed ones.
std::vector<std::string> Headless(const std::string& dataDir, std::vector<std::string> more) {
    std::vector<std::string> args = {GN_BINARY, "--headless", "--data-dir", dataDir, "--config-dir", dataDir};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Counts newline characters, so a last line without one is not counted: "a\nb" gives 1.
size_t Lines(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

TEST(Program, HeadlessRunOfTenFramesExitsZero) {
    std::string dir = MakeTempDir("gravenight-run");
    auto r = RunProcess(Headless(dir, {"--frames", "10", "--quiet"}));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The log file is expected even though the run was told to be quiet.
    EXPECT_TRUE(std::filesystem::exists(dir + "/gravenight.log"));
    std::filesystem::remove_all(dir);
}

TEST(Program, HelpAndVersion) {
    // Started without the Headless helper: neither flag should need a data directory, and both
    // answer on standard output.
    auto help = RunProcess({GN_BINARY, "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
    auto version = RunProcess({GN_BINARY, "--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_NE(version.out.find("gravenight"), std::string::npos);
}

// One faulty start. The name becomes part of the test's name, so it must be unique and made of
// letters and digits. The expected text need only occur somewhere in the error output.
struct BadRun {
    const char* name;
    std::vector<std::string> args;
    const char* sceneText;  // written as scenes/Broken.json when set
    const char* expected;
};

// Keeps test names readable in listings.
void PrintTo(const BadRun& c, std::ostream* os) { *os << c.name; }

class BadRuns : public ::testing::TestWithParam<BadRun> {};

TEST_P(BadRuns, PrintOneLineAndExitTwo) {
    TestAssets assets;
    // The scene has to be on disk before the process starts. Rows without scene text leave the
    // assets as they are.
    if (GetParam().sceneText) assets.Write("scenes/Broken.json", GetParam().sceneText);
    std::string dir = MakeTempDir("gravenight-run");
    // Five frames bound the run should a faulty argument be accepted. The row's own arguments
    // follow, so NegativeFrames passes "--frames" twice and its -3 must still be refused.
    std::vector<std::string> more = {"--quiet", "--frames", "5", "--assets-dir", assets.Root()};
    more.insert(more.end(), GetParam().args.begin(), GetParam().args.end());
    auto r = RunProcess(Headless(dir, more));
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_EQ(Lines(r.err), 1u) << r.err;
    EXPECT_NE(r.err.find(GetParam().expected), std::string::npos) << r.err;
    std::filesystem::remove_all(dir);
}

// Rows with scene text also pass "--scene Broken", the name their text is written under. The
// expected messages lead to the fault by object path, then component and field, as in
// "Cam/Rig.Camera.enabled". The last argument names the tests after their rows.
INSTANTIATE_TEST_SUITE_P(
    Errors, BadRuns,
    ::testing::Values(
        BadRun{"UnknownScene", {"--scene", "Nowhere"}, nullptr, "unknown scene \"Nowhere\""},
        BadRun{"UnknownFlag", {"--fly"}, nullptr, "--fly"},
        BadRun{"NegativeFrames", {"--frames", "-3"}, nullptr, "frames"},
        BadRun{"UnknownCharacter", {"--character", "Nobody"}, nullptr,
               "--character: unknown character \"Nobody\"; one of LauraCraft, Gerald"},
        BadRun{"MalformedScene", {"--scene", "Broken"}, "{ nope", "Broken.json: malformed JSON"},
        BadRun{"UnknownComponent", {"--scene", "Broken"},
               R"({"objects": [{"name": "Gate", "components": [{"type": "Portcullis"}]}]})",
               "Broken.json: Gate: unknown component \"Portcullis\""},
        BadRun{"DanglingReference", {"--scene", "Broken"},
               R"({"objects": [{"name": "Cam", "children": [{"name": "Rig", "components": [{"type": "Camera", "enabled": "yes"}]}]}]})",
               "Broken.json: Cam/Rig.Camera.enabled: expected true or false"}),
    [](const ::testing::TestParamInfo<BadRun>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gn::test
