// Command-line values that must be refused up front: scene files that are not plain files
// of a sensible size, and seeds outside what the generator takes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/Files.h"
#include "support/HeadlessWorld.h"
#include "support/Process.h"

namespace gn::test {
namespace {

namespace fs = std::filesystem;

// Runs the game binary as a child process, one argument list at a time, and judges it by exit code
// and error output. A refused value must end in code 2 with a single line that names the problem,
// while the largest accepted seed must run through to code 0. Lines counts newline characters, so
// a message without a final newline counts as none.
size_t Lines(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

TEST(CommandLineLimits, BadSceneFilesAndSeedsPrintOneLineAndExitTwo) {
    std::string dir = MakeTempDir("gravenight-args");
    std::string huge = dir + "/huge.json";
    {
        // The padding alone fills the limit, so the JSON around it pushes the file over. Leaving
        // the block closes the stream, so the text is written out before a child looks at it.
        std::ofstream out(huge);
        out << "{\"objects\": [], \"pad\": \"" << std::string(Files::MaxUserFileBytes, ' ') << "\"}";
    }
    // Nothing writes to this FIFO, so a plain blocking open for reading would hang instead of
    // failing.
    std::string fifo = dir + "/scene.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    fs::create_directories(dir + "/folder.json");
    struct Case {
        const char* what;
        std::vector<std::string> args;
        // A part the error line must contain, not the whole message.
        const char* expected;
    };
    const Case cases[] = {
        {"a device", {"--scene-file", "/dev/zero"}, "not a regular file"},
        {"a FIFO", {"--scene-file", fifo}, "not a regular file"},
        {"a directory", {"--scene-file", dir + "/folder.json"}, "not a regular file"},
        {"a huge file", {"--scene-file", huge}, "larger than"},
        {"a missing file", {"--scene-file", dir + "/nowhere.json"}, "nowhere.json"},
        {"a negative seed", {"--seed", "-1"}, "--seed"},
        {"a seed beyond 64 bits", {"--seed", "18446744073709551616"}, "--seed"},
        {"a seed that is no number", {"--seed", "12ab"}, "--seed"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {GN_BINARY, "--headless", "--quiet", "--frames", "3", "--data-dir", dir, "--config-dir", dir};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto r = RunProcess(args, 20);
        EXPECT_EQ(r.exitCode, 2) << c.what << ": " << r.err;
        EXPECT_EQ(Lines(r.err), 1u) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << c.what << ": " << r.err;
    }
    fs::remove_all(dir);
}

TEST(CommandLineLimits, TheLargestSeedIsTaken) {
    std::string dir = MakeTempDir("gravenight-args");
    // This is 2^64 - 1, one below the seed refused in the test above.
    auto r = RunProcess({GN_BINARY, "--headless", "--quiet", "--frames", "3", "--data-dir", dir, "--config-dir", dir, "--seed",
                         "18446744073709551615"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace gn::test
