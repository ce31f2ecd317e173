/*
 * Builds a temporary assets folder out of symbolic links and written files, then makes it the path
 * in use until the object is destroyed. Copies may nest, as each puts back the path it found,
 * provided the later one goes first.
 */
#include "support/AssetsCopy.h"

#include <filesystem>
#include <fstream>

#include "platform/Files.h"
#include "support/HeadlessWorld.h"

namespace gn::test {

namespace fs = std::filesystem;

AssetsCopy::AssetsCopy(const std::string& folder, const std::map<std::string, std::optional<std::string>>& changes)
    : previous_(Files::AssetsPath()) {
    fs::path root = MakeTempDir("gravenight-assets");
    for (const auto& entry : fs::directory_iterator(previous_))
        if (entry.path().filename() != folder) fs::create_directory_symlink(entry.path(), root / entry.path().filename());
    fs::create_directory(root / folder);
    for (const auto& entry : fs::directory_iterator(fs::path(previous_) / folder))
        if (!changes.count(entry.path().filename().string()))
            fs::create_symlink(entry.path(), root / folder / entry.path().filename());
    // A name that the real folder lacks becomes an extra file; one without contents gets neither
    // link nor file.
    for (const auto& [name, contents] : changes)
        if (contents) std::ofstream(root / folder / name) << *contents;
    Files::SetAssetsPath(root.string());
}

AssetsCopy::~AssetsCopy() { Files::SetAssetsPath(previous_); }

}  // namespace gn::test
