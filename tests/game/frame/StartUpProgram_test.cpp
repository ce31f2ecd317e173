// The program's first and later starts, as a player meets them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Files.h"
#include "support/HeadlessWorld.h"
#include "support/Process.h"
#include "tests/game/frame/StreamBytes.h"

namespace gn::game {
namespace {

namespace fs = std::filesystem;

// Runs the real program for three frames with data and config both under dir, so the user's own
// profile is not touched. Each call is a new process, so only files carry state from one start to
// the next.
gn::test::ProcessResult Start(const std::string& dir) {
    return gn::test::RunProcess({GN_BINARY, "--headless", "--frames", "3", "--quiet", "--data-dir", dir, "--config-dir", dir});
}

TEST(StartUpProgram, FirstStartCreatesTheProfileLaterStartsLeaveItAndABrokenOneIsKeptAside) {
    std::string dir = gn::test::MakeTempDir("gravenight-startup");
    std::string file = dir + "/Save/save.rsf";

    auto first = Start(dir);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(*Files::ReadAllBytes(file), fixture::NewProfileBytes());

    // A rewrite with identical bytes would not show in the content, so the file is dated an hour
    // back and the time compared afterwards.
    auto stamp = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(file, stamp);
    auto second = Start(dir);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(fs::last_write_time(file), stamp);

    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the next process starts.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a profile";
    auto third = Start(dir);
    ASSERT_EQ(third.exitCode, 0) << third.err;
    EXPECT_NE(third.err.find("could not be read"), std::string::npos) << third.err;
    EXPECT_EQ(*Files::ReadAllBytes(file), fixture::NewProfileBytes());
    // Counted because the loop alone would also pass if no aside file existed.
    int kept = 0;
    for (auto& e : fs::directory_iterator(dir + "/Save"))
        if (e.path().filename().string().rfind("save.rsf.corrupt-", 0) == 0) {
            EXPECT_EQ(*Files::ReadAllText(e.path().string()), "not a profile");
            ++kept;
        }
    EXPECT_EQ(kept, 1);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace gn::game
