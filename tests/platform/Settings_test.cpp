// The settings store and the atomic file helper.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Files.h"
#include "platform/Application.h"
#include "platform/Settings.h"
#include "support/HeadlessWorld.h"

namespace gn::test {
namespace {

// Checks the settings store through set, save and reload round trips, the file helpers through
// what ends up on disk, and the web address check through a table of cases. Settings tests write
// the file first and then call Reload, since values are looked up in the store and not in the file
// directly. Slurp gives an empty string for a file it can't read, so comparing with known text
// also proves that the file exists.
std::string Slurp(const std::string& path) { return Files::ReadAllText(path).value_or(""); }

TEST(Settings, ValuesPersistAcrossAReload) {
    HeadlessWorld w;
    EXPECT_EQ(Settings::GetInt("CameraFov", 60), 60);
    // Asking with a default must not store that default, so the key is still absent after the read
    // above.
    EXPECT_FALSE(Settings::HasKey("CameraFov"));
    Settings::SetInt("CameraFov", 75);
    Settings::SetFloat("GlobalVolume", 0.5f);
    Settings::SetString("Language", "Polish");
    ASSERT_TRUE(Settings::Save());
    // Reloading makes the checks below depend on what Save wrote, not on the values set in memory.
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("CameraFov", 60), 75);
    EXPECT_FLOAT_EQ(Settings::GetFloat("GlobalVolume", 1.0f), 0.5f);
    EXPECT_EQ(Settings::GetString("Language"), "Polish");
    EXPECT_EQ(Settings::GetInt("Language", 3), 3) << "a text is not an int";
    Settings::DeleteKey("CameraFov");
    EXPECT_FALSE(Settings::HasKey("CameraFov"));
}

TEST(Settings, MalformedFileIsKeptAsideAndDefaultsUsed) {
    HeadlessWorld w;
    std::string path = Settings::FilePath();
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before Reload. The 75 comes before the broken part and still must not be used: one syntax
    // error rejects the whole file.
    std::ofstream(path) << "{ \"CameraFov\": 75, oops";
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("CameraFov", 60), 60);
    EXPECT_TRUE(std::filesystem::exists(path + ".corrupt"));
    EXPECT_EQ(Slurp(path + ".corrupt"), "{ \"CameraFov\": 75, oops");
    EXPECT_TRUE(w.GetLog().ContainsSubstring("unreadable"));
    // A second bad file does not overwrite the first one kept aside.
    std::ofstream(path) << "[1, 2";
    Settings::Reload();
    // With .corrupt taken, the next file gets a numbered name, so the first one stays as it was.
    EXPECT_TRUE(std::filesystem::exists(path + ".corrupt.1"));
    Settings::SetInt("CameraFov", 70);
    ASSERT_TRUE(Settings::Save());
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("CameraFov", 60), 70);
}

TEST(Settings, OutOfRangeNumbersGiveTheDefault) {
    HeadlessWorld w;
    // 1e30 is a valid JSON number but far above the largest int, 2147483647. Ok shows that bad
    // neighbours don't spoil a good value.
    std::ofstream(Settings::FilePath()) << R"({"Big": 1e30, "List": [1], "Ok": 4})";
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("Big", 7), 7);
    EXPECT_EQ(Settings::GetInt("List", 7), 7);
    EXPECT_EQ(Settings::GetInt("Ok", 7), 4);
}

TEST(Files, AtomicWriteReplacesWholeFilesAndReportsFailure) {
    HeadlessWorld w;
    std::string path = Files::Join(w.DataDir(), "Save/file.bin");
    // WriteAtomic needs the folder to be there; the call with missing/dir below fails because it
    // isn't.
    ASSERT_TRUE(Files::CreateDirectory(Files::Join(w.DataDir(), "Save")));
    ASSERT_TRUE(Files::WriteAtomic(path, std::string("first")));
    ASSERT_TRUE(Files::WriteAtomic(path, std::string("second")));
    EXPECT_EQ(Slurp(path), "second");
    // No temporary files are left behind.
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(Files::Join(w.DataDir(), "Save"))) {
        (void)e;
        ++entries;
    }
    // Two writes to one path leave one entry, so the second replaced the first and no temporary
    // stayed.
    EXPECT_EQ(entries, 1);
    std::string error;
    EXPECT_FALSE(Files::WriteAtomic(Files::Join(w.DataDir(), "missing/dir/file"), std::string("x"), &error));
    EXPECT_FALSE(error.empty());
    // Kept-aside names never collide.
    std::string a = Files::KeepAside(path, true);
    // Writing the path again gives the second KeepAside something new to keep. If both calls used
    // one name, a would read "third" below.
    ASSERT_TRUE(Files::WriteAtomic(path, std::string("third")));
    std::string b = Files::KeepAside(path, true);
    EXPECT_FALSE(a.empty());
    EXPECT_FALSE(b.empty());
    EXPECT_NE(a, b);
    EXPECT_EQ(Slurp(a), "second");
    EXPECT_EQ(Slurp(b), "third");
}

TEST(Application, OpensOnlyPlainWebAddresses) {
    struct Case {
        const char* url;
        bool safe;
    } cases[] = {{"https://example.org/chat", true},  {"http://example.org", true},
                 {"file:///etc/passwd", false},       {"javascript:alert(1)", false},
                 {"https://-bad", false},             {"https://ok.org/a b", false},
                 {"https://ok.org/$(id)", true}, {"", false}};
    // Only the check is called, so the test opens no address. The refused cases cover other
    // schemes, a host that starts with a hyphen, a space and an empty string.
    for (auto& c : cases) EXPECT_EQ(Application::IsSafeWebAddress(c.url), c.safe) << c.url;
}

}  // namespace
}  // namespace gn::test
