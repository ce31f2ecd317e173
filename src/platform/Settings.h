// Player preferences: string-keyed ints, floats and texts in a JSON file in the config
// directory. A malformed, oversized or special file is kept aside as "<file>.corrupt" and
// the defaults are used. The file is the user's to edit: a stored number beyond what a
// read takes clamps, one of the wrong kind gives the default, and each such replacement
// is logged once per load.
#pragma once
#include <string>

namespace gn {

class Settings {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    // Clamped into [lo, hi].
    static int GetInt(const std::string& key, int defaultValue, int lo, int hi);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the file atomically; false (and logged) when it cannot.
    static bool Save();
    // Forgets what is in memory and reads the file again (start-up and tests).
    static void Reload();
    static std::string FilePath();
};

}  // namespace gn
