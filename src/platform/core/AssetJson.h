// Reading an authored JSON file (records, sounds, animation files) whole.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include <string>

namespace gn {

// The parsed file; throws AssetError naming the file when it is missing
// ("<what> not found") or not JSON ("malformed JSON: ...").
nlohmann::json ReadAssetJson(const std::string& path, const std::string& what);

}  // namespace gn
