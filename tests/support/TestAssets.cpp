/*
 * Swaps the platform's assets path for a temporary folder and puts the old path back on
 * destruction, so a test can write its own files without touching the real ones.
 */
#include "support/TestAssets.h"

#include <filesystem>
#include <fstream>

#include "platform/Files.h"
#include "support/HeadlessWorld.h"

namespace gn::test {

TestAssets::TestAssets() {
    previous_ = Files::AssetsPath();
    root_ = MakeTempDir("gravenight-assets");
    // Layer names and other settings come from the real assets.
    std::filesystem::create_directories(root_ + "/settings");
    // With an error code given, a missing settings folder doesn't throw and the test starts
    // without those files.
    std::error_code ec;
    std::filesystem::copy(previous_ + "/settings", root_ + "/settings",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing, ec);
    Files::SetAssetsPath(root_);
}

TestAssets::~TestAssets() {
    Files::SetAssetsPath(previous_);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

void TestAssets::CopyGameAssets() {
    // Overwrites files already in the folder, so call this before Write or the changed files are
    // replaced.
    std::filesystem::copy(previous_, root_,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

void TestAssets::Write(const std::string& relativePath, const std::string& text) {
    std::filesystem::path p = std::filesystem::path(root_) / relativePath;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

}  // namespace gn::test
