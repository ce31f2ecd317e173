// The log file keeps what earlier runs said, a few generations back, and stays small.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Files.h"
#include "platform/Log.h"
#include "support/HeadlessWorld.h"
#include "support/Process.h"

namespace gn::test {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const std::string& path) { return Files::ReadAllText(path).value_or(""); }

TEST(LogFiles, EachStartKeepsThePreviousRunsLogAFewGenerationsBack) {
    std::string dir = MakeTempDir("gravenight-log");
    std::string log = dir + "/gravenight.log";
    std::vector<std::string> runs;
    for (int run = 0; run < Log::KeptGenerations + 2; ++run) {
        // Each run leaves a mark of its own: the settings file it finds unreadable.
        std::ofstream(dir + "/settings.json") << "run " << run;
        auto r = RunProcess({GN_BINARY, "--headless", "--frames", "2", "--quiet", "--data-dir", dir, "--config-dir", dir});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        fs::remove(dir + "/settings.json.corrupt");
        runs.push_back(Slurp(log));
        ASSERT_NE(runs.back().find("settings file"), std::string::npos) << runs.back();
    }
    // The newest generations are the last runs' logs, newest first.
    for (int g = 1; g <= Log::KeptGenerations; ++g)
        EXPECT_EQ(Slurp(log + "." + std::to_string(g)), runs[runs.size() - 1 - static_cast<size_t>(g)]) << "generation " << g;
    EXPECT_FALSE(fs::exists(log + "." + std::to_string(Log::KeptGenerations + 1))) << "older ones are dropped";
    fs::remove_all(dir);
}

// Traces too many for a terminal (one per pooled object) reach the file and the tests'
// captures, but not stderr; info lines reach all three, and quiet keeps only warnings.
TEST(LogFiles, DebugLinesGoToTheFileButNotTheTerminal) {
    struct Case {
        bool quiet;
        const char* line;
        bool debug;
        bool onTerminal;
    };
    const Case cases[] = {
        {false, "a trace for the file", true, false},
        {false, "a line for everyone", false, true},
        {true, "a quiet trace", true, false},
        {true, "a quiet line", false, false},
    };
    std::string dir = MakeTempDir("gravenight-log-levels");
    Log::CloseFile();
    Log::OpenFile(dir);
    Log::Capture capture;
    for (const Case& c : cases) {
        Log::SetQuiet(c.quiet);
        testing::internal::CaptureStderr();
        if (c.debug)
            Log::Debug("{}", c.line);
        else
            Log::Info("{}", c.line);
        std::string terminal = testing::internal::GetCapturedStderr();
        EXPECT_EQ(terminal.find(c.line) != std::string::npos, c.onTerminal) << c.line << ": " << terminal;
        EXPECT_TRUE(capture.Contains(c.line)) << c.line;
    }
    Log::SetQuiet(false);
    Log::CloseFile();
    std::string file = Slurp(dir + "/gravenight.log");
    for (const Case& c : cases) EXPECT_NE(file.find(c.line), std::string::npos) << c.line << " is kept in the file";
    fs::remove_all(dir);
}

TEST(LogFiles, AFullLogMovesIntoTheGenerationsInsteadOfGrowing) {
    HeadlessWorld w;
    std::string dir = w.DataDir() + "/logs";
    const size_t cap = 4096;
    Log::OpenFile(dir, cap);
    std::string filler(100, 'z');
    for (int i = 0; i < 400; ++i) Log::Info("line {} {}", i, filler);
    Log::CloseFile();
    std::string log = dir + "/gravenight.log";
    for (int g = 0; g <= Log::KeptGenerations; ++g) {
        std::string path = g ? log + "." + std::to_string(g) : log;
        ASSERT_TRUE(fs::exists(path)) << path;
        EXPECT_LE(fs::file_size(path), cap) << path;
    }
    EXPECT_FALSE(fs::exists(log + "." + std::to_string(Log::KeptGenerations + 1)));
    EXPECT_NE(Slurp(log).find("line 399 "), std::string::npos) << "the newest lines are in the current file";
}

}  // namespace
}  // namespace gn::test
