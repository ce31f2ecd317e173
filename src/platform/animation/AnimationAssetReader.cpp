/*
 * Checks and extracts values from parsed animation JSON, stopping at the first wrong one with an
 * AssetError raised through Fail. The value readers share one order: find the key, settle its
 * absence, check the type, convert. Callers pass the JSON path along in where, and ForEachObject
 * extends it with the list index for its callback. The file member has to be set before reading,
 * as Fail puts it in the error.
 */
#include "platform/animation/AnimationAssetReader.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cmath>
#include <cstring>

#include "platform/Files.h"
#include "platform/core/AssetError.h"
#include "platform/core/AssetJson.h"

namespace gn {

void AnimationAssetReader::Fail(const std::string& where, const std::string& problem) const {
    throw AssetError(file, where, problem);
}

std::string AnimationAssetReader::String(const nlohmann::json& j, const char* key, const std::string& where,
                                         bool required) const {
    auto it = j.find(key);
    if (it == j.end()) {
        if (required) Fail(where, std::string("needs \"") + key + "\"");
        // The caller cannot tell an absent optional text from one written as "".
        return {};
    }
    if (!it->is_string()) Fail(where + "." + key, "expected a text");
    return it->get<std::string>();
}

float AnimationAssetReader::Number(const nlohmann::json& j, const char* key, const std::string& where,
                                   float fallback) const {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    // An explicit null is present but no number, so it fails here instead of giving the fallback.
    if (!it->is_number()) Fail(where + "." + key, "expected a number");
    double d = it->get<double>();
    if (!std::isfinite(d)) Fail(where + "." + key, "expected a finite number");
    return static_cast<float>(d);
}

bool AnimationAssetReader::Bool(const nlohmann::json& j, const char* key, const std::string& where,
                                bool fallback) const {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_boolean()) Fail(where + "." + key, "expected true or false");
    return it->get<bool>();
}

void AnimationAssetReader::Keys(const nlohmann::json& j, const std::string& where,
                                std::initializer_list<const char*> allowed) const {
    // Needs an object: asking for the key of a list entry throws the JSON library's own exception,
    // without the file and place.
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* a : allowed)
            if (it.key() == a) known = true;
        if (!known) Fail(where, "unknown key \"" + it.key() + "\"");
    }
}

void AnimationAssetReader::ForEachObject(const nlohmann::json& j, const char* key, const std::string& where,
                                         const char* what,
                                         const std::function<void(const nlohmann::json&, const std::string&)>& each) const {
    if (!j.contains(key)) return;
    const auto& list = j[key];
    // At the top level the key stands alone, as in "states"; below "states[2]", a key "events"
    // gives "states[2].events", and its first entry "states[2].events[0]".
    const std::string at = where.empty() ? std::string(key) : where + "." + key;
    if (!list.is_array()) Fail(at, "expected a list");
    for (size_t i = 0; i < list.size(); ++i) {
        std::string entry = at + "[" + std::to_string(i) + "]";
        if (!list[i].is_object()) Fail(entry, std::string(what) + " must be an object");
        // Checks and calls alternate, so when entry 2 is bad, entries 0 and 1 have already been
        // handled.
        each(list[i], entry);
    }
}

bool AnimationAssetReader::SafeName(const std::string& name) { return Files::IsSafeAssetName(name); }

nlohmann::json AnimationAssetReader::ReadJson(const std::string& path, const std::string& what) {
    return ReadAssetJson(path, what + " file");
}

}  // namespace gn
