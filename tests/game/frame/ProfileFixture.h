// What the profile tests share: reading and writing raw save files, listing the save
// folder, and a world that starts the game the way a scene does, with its log.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/frame/GameInitController.h"
#include "game/frame/PlayerData.h"
#include "game/frame/PlayerDataSerializer.h"
#include "support/HeadlessWorld.h"

namespace gn::game::test {

inline std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector, the same result as an empty file.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Replaces earlier contents. The temporary stream closes at the end of this statement, so the
    // bytes can be read back as soon as the function returns.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::string> FilesIn(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code a missing folder gives an empty list instead of an exception. Directory
    // order is unspecified, hence the sort.
    for (auto& e : std::filesystem::directory_iterator(dir, ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The profile instance outlives a single test, so it is cleared before and after each one.
class ProfileFixture : public ::testing::Test {
protected:
    void SetUp() override { PlayerData::SetInstance(nullptr); }
    void TearDown() override { PlayerData::SetInstance(nullptr); }
    void Start() { world.Create("GameInit")->AddComponent<GameInitController>(); }
    size_t LinesWith(const std::string& part) {
        size_t n = 0;
        // Counts lines, not matches: a line holding the text twice adds 1.
        for (auto& line : world.GetLog().Lines()) n += line.find(part) != std::string::npos;
        return n;
    }

    // Must stay above the two paths: members are initialised in order of declaration, and the save
    // file lies under this world's data folder.
    gn::test::HeadlessWorld world;
    std::string file = PlayerDataSerializer::SaveFile();
    std::string dir = PlayerDataSerializer::SaveFilePath();
};

}  // namespace gn::game::test
