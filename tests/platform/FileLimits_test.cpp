// The user's folders as the game meets them: oversized and special files where the
// settings live, linked files, and temporaries an interrupted write left behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/Files.h"
#include "platform/Settings.h"
#include "support/HeadlessWorld.h"

namespace gn::test {
namespace {

namespace fs = std::filesystem;

// Puts real files, links, FIFOs and folders where the game reads and writes, then checks what it
// returns, logs and leaves on disk. The settings tests prepare the file at Settings::FilePath(),
// call Reload so that it is read, and look at values through GetInt. The others call the Files
// helpers directly, for bounded reads and for clearing temporaries. Touch replaces the content of
// an existing file and needs the parent folder to exist.
void Touch(const std::string& path, const std::string& text = "x") { std::ofstream(path, std::ios::binary) << text; }

// Counts matching lines, not matches: each comparison adds 0 or 1, so a line holding the part
// twice still counts once.
size_t LinesWith(HeadlessWorld& w, const std::string& part) {
    size_t n = 0;
    for (auto& line : w.GetLog().Lines()) n += line.find(part) != std::string::npos;
    return n;
}

TEST(FileLimits, OversizedAndSpecialSettingsFilesGiveDefaultsAreKeptAsideAndWarnOnce) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        // The type expected under the .corrupt name, which shows that the thing itself was set
        // aside and not a copy of what it leads to.
        fs::file_type kept;
    };
    const Case cases[] = {
        {"a file of brackets larger than any settings",
         [](const std::string& p) { Touch(p, std::string(Files::MaxUserFileBytes + 1, '[')); }, fs::file_type::regular},
        {"a file just over the limit that is valid JSON",
         [](const std::string& p) {
             // The padding brings the text to exactly the limit, and the closing quote and brace
             // put it two bytes over. Since the JSON is valid, only the size can be the reason for
             // refusing it: if it were parsed, the value would be 75 and not the default 60.
             std::string text = "{\"CameraFov\": 75, \"Pad\": \"";
             text += std::string(Files::MaxUserFileBytes - text.size(), ' ');
             Touch(p, text + "\"}");
         },
         fs::file_type::regular},
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, fs::file_type::fifo},
        {"a link to a device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, fs::file_type::symlink},
        {"a directory", [](const std::string& p) { fs::create_directories(p); }, fs::file_type::directory},
    };
    for (const auto& c : cases) {
        // A world for each case, because the exact count of log lines and the plain .corrupt name
        // both rely on nothing being left from the case before.
        HeadlessWorld w;
        std::string path = Settings::FilePath();
        c.make(path);
        Settings::Reload();
        EXPECT_EQ(Settings::GetInt("CameraFov", 60), 60) << c.what;
        EXPECT_EQ(LinesWith(w, "settings file"), 1u) << c.what;
        // symlink_status looks at the link itself. Plain status would follow it to /dev/zero and
        // report a character device.
        EXPECT_EQ(fs::symlink_status(path + ".corrupt").type(), c.kept) << c.what;
        // The next save writes a fresh file where the bad one was.
        Settings::SetInt("CameraFov", 70);
        ASSERT_TRUE(Settings::Save()) << c.what;
        Settings::Reload();
        EXPECT_EQ(Settings::GetInt("CameraFov", 60), 70) << c.what;
    }
}

TEST(FileLimits, AFileAtTheLimitIsStillRead) {
    HeadlessWorld w;
    std::string text = "{\"CameraFov\": 75, \"Pad\": \"";
    // The 2 leaves room for the closing quote and brace, so the file ends at exactly the limit,
    // the largest size still accepted.
    text += std::string(Files::MaxUserFileBytes - text.size() - 2, ' ');
    Touch(Settings::FilePath(), text + "\"}");
    ASSERT_EQ(fs::file_size(Settings::FilePath()), Files::MaxUserFileBytes);
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("CameraFov", 60), 75);
}

TEST(FileLimits, ALinkedSettingsFileKeepsItsLinkAndItsTargetIsReplacedWhole) {
    HeadlessWorld w;
    std::string elsewhere = w.DataDir() + "/dotfiles";
    fs::create_directories(elsewhere);
    Touch(elsewhere + "/settings.json", "{\"CameraFov\": 50}");
    // A relative target is resolved from the folder that holds the link, here the data folder.
    fs::create_symlink("dotfiles/settings.json", w.DataDir() + "/link.json");
    std::string path = Settings::FilePath();
    // create_symlink fails if the name is already taken, while remove accepts a file that is not
    // there.
    fs::remove(path);
    fs::create_symlink(w.DataDir() + "/link.json", path);  // a link to a link
    Settings::Reload();
    // Reading 50 proves that both links were followed before the save is tried.
    ASSERT_EQ(Settings::GetInt("CameraFov", 60), 50);
    // status follows links and returns a snapshot, so the permissions can be compared once the
    // target has been replaced.
    auto before = fs::status(elsewhere + "/settings.json");
    Settings::SetInt("CameraFov", 65);
    ASSERT_TRUE(Settings::Save());
    EXPECT_TRUE(fs::is_symlink(path)) << "the link stays";
    EXPECT_TRUE(fs::is_symlink(w.DataDir() + "/link.json"));
    EXPECT_NE(Files::ReadAllText(elsewhere + "/settings.json")->find("65"), std::string::npos) << "the target holds the save";
    EXPECT_EQ(fs::status(elsewhere + "/settings.json").permissions(), before.permissions());
    for (auto& e : fs::directory_iterator(elsewhere))
        EXPECT_EQ(e.path().filename(), "settings.json") << "no temporary left beside the target";
}

// A bounded read returns the whole file, byte for byte, at every size around the read
// sizes and the limit, and refuses a file one byte over it.
TEST(FileLimits, BoundedReadsReturnWholeFilesUpToTheLimitAndRefuseLarger) {
    HeadlessWorld w;
    constexpr size_t kLimit = 10000;
    const std::string path = w.DataDir() + "/bounded.bin";
    // The sizes sit on and around 4096, a multiple of it and the limit, where a loop reading in
    // blocks could lose or repeat bytes or stop a byte early or late.
    for (size_t size : {size_t{0}, size_t{1}, size_t{4095}, size_t{4096}, size_t{4097}, size_t{8192}, kLimit - 1, kLimit,
                        kLimit + 1, kLimit + 4096, 3 * kLimit}) {
        std::string bytes(size, '\0');
        // The letters run a, h, o, v, c and repeat every 26 bytes. As 4096 is 157 * 26 + 14, a
        // block of that size dropped or doubled shifts the pattern and fails the comparison.
        for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + (i * 7) % 26);
        Touch(path, bytes);
        std::string error;
        auto text = Files::ReadUserText(path, kLimit, &error);
        // No error string is passed here, so a refusal has to work without one.
        auto data = Files::ReadUserFile(path, kLimit, nullptr);
        if (size <= kLimit) {
            ASSERT_TRUE(text) << size << ": " << error;
            EXPECT_EQ(*text, bytes) << size;
            ASSERT_TRUE(data) << size;
            EXPECT_EQ(std::string(data->begin(), data->end()), bytes) << size;
        } else {
            EXPECT_FALSE(text) << size;
            EXPECT_FALSE(data) << size;
            EXPECT_NE(error.find("larger than 10000 bytes"), std::string::npos) << size << ": " << error;
        }
    }
}

TEST(FileLimits, StaleTemporariesOfTheGamesOwnFilesAreRemovedAndNothingElse) {
    HeadlessWorld w;
    std::string dir = w.DataDir() + "/Save";
    fs::create_directories(dir + "/sub");
    // The test's own process id, which surely belongs to a running process.
    std::string live = std::to_string(::getpid());
    struct Entry {
        const char* name;
        bool removed;
    };
    // 4194305 is above the largest process id Linux hands out: its writer is gone.
    const Entry entries[] = {
        {".save.rsf.tmp-4194305", true},
        {".settings.json.tmp-4194399", true},
        {"save.rsf", false},
        {"save.rsf.corrupt-20240101-000000", false},
        {"save.rsf.tmp-4194305", false},    // no leading dot: not ours
        {".save.rsf.tmp-", false},          // no writer
        {".save.rsf.tmp-12ab", false},
        {".tmp-4194305", false},            // no file name
        {"notes.txt", false},
    };
    for (const auto& e : entries) Touch(dir + "/" + e.name);
    Touch(dir + "/.save.rsf.tmp-" + live);  // a write in progress in a running game
    Touch(dir + "/sub/.save.rsf.tmp-4194305");  // not a folder of the game's
    // This folder and the link below have names that match and a writer that is gone, so only
    // their type can spare them.
    fs::create_directories(dir + "/.dir.rsf.tmp-4194305");
    Touch(w.DataDir() + "/target");
    fs::create_symlink(w.DataDir() + "/target", dir + "/.link.rsf.tmp-4194305");

    // The result is the number removed: the two entries marked true and nothing else in the
    // folder.
    EXPECT_EQ(Files::RemoveStaleTemporaries(dir), 2);
    // symlink_status keeps the check on the name itself, without following a link.
    for (const auto& e : entries) EXPECT_EQ(!fs::exists(fs::symlink_status(dir + "/" + e.name)), e.removed) << e.name;
    EXPECT_TRUE(fs::exists(dir + "/.save.rsf.tmp-" + live));
    EXPECT_TRUE(fs::exists(dir + "/sub/.save.rsf.tmp-4194305"));
    EXPECT_TRUE(fs::is_directory(dir + "/.dir.rsf.tmp-4194305"));
    EXPECT_TRUE(fs::is_symlink(dir + "/.link.rsf.tmp-4194305"));
    // Removing through the link would have taken this file.
    EXPECT_TRUE(fs::exists(w.DataDir() + "/target"));
}

}  // namespace
}  // namespace gn::test
