// A copy of the game's assets for a test that needs a few files changed: links to the
// real entries, except one folder made anew with links to its files but the changed ones,
// which are written (never through a link, so the real files stay as they are) or left
// out. The copy is the assets in use (Files::AssetsPath) until it goes.
#pragma once
#include <map>
#include <optional>
#include <string>

namespace gn::test {

class AssetsCopy {
public:
    // `changes`: a file name in `folder` and its new contents, or no contents to leave
    // the file out.
    AssetsCopy(const std::string& folder, const std::map<std::string, std::optional<std::string>>& changes);
    ~AssetsCopy();
    AssetsCopy(const AssetsCopy&) = delete;
    AssetsCopy& operator=(const AssetsCopy&) = delete;

private:
    std::string previous_;
};

}  // namespace gn::test
