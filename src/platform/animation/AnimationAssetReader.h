// Strict reading of animation assets (controllers and clips): every problem throws
// AssetError naming the file and the JSON path of the value ("states[2].clip").
#pragma once
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <initializer_list>
#include <string>

namespace gn {

class AnimationAssetReader {
public:
    std::string file;

    [[noreturn]] void Fail(const std::string& where, const std::string& problem) const;
    // Absent keys give the fallback; required ones fail when absent.
    std::string String(const nlohmann::json& j, const char* key, const std::string& where, bool required) const;
    float Number(const nlohmann::json& j, const char* key, const std::string& where, float fallback) const;
    bool Bool(const nlohmann::json& j, const char* key, const std::string& where, bool fallback) const;
    // Unknown keys are typos in authored data: refuse them.
    void Keys(const nlohmann::json& j, const std::string& where, std::initializer_list<const char*> allowed) const;
    // Each entry of the optional list j[key], with its place for messages ("events[2]"
    // below where); fails unless it is a list of objects ("<what> must be an object").
    void ForEachObject(const nlohmann::json& j, const char* key, const std::string& where, const char* what,
                       const std::function<void(const nlohmann::json&, const std::string&)>& each) const;

    // Asset names are folders and file names below assets/anims, never escaping it.
    static bool SafeName(const std::string& name);
    // Parsed file; missing or malformed files throw AssetError.
    static nlohmann::json ReadJson(const std::string& path, const std::string& what);
};

}  // namespace gn
