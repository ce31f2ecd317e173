#include "platform/core/AssetJson.h"

#include <nlohmann/json.hpp>

#include "platform/Files.h"
#include "platform/core/AssetError.h"

namespace gn {

nlohmann::json ReadAssetJson(const std::string& path, const std::string& what) {
    auto text = Files::ReadAllText(path);
    if (!text) throw AssetError(path, "", what + " not found");
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        throw AssetError(path, "", std::string("malformed JSON: ") + e.what());
    }
}

}  // namespace gn
