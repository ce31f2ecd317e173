#include "platform/core/AssetJson.h"

#include <nlohmann/json.hpp>

#include <optional>

#include "platform/Files.h"
#include "platform/core/AssetError.h"
#include "platform/core/AssetPrefetch.h"

namespace gn {

nlohmann::json ReadAssetJson(const std::string& path, const std::string& what) {
    // Parsed ahead on a worker when the scene being loaded names it.
    if (std::optional<nlohmann::json> doc = AssetPrefetch::Take(path)) return std::move(*doc);
    auto text = Files::ReadAllText(path);
    if (!text) throw AssetError(path, "", what + " not found");
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        throw AssetError(path, "", std::string("malformed JSON: ") + e.what());
    }
}

}  // namespace gn
