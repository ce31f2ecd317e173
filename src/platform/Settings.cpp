#include "platform/Settings.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "platform/Files.h"
#include "platform/Log.h"

namespace gn {

namespace {
struct Store {
    nlohmann::json values = nlohmann::json::object();
    bool loaded = false;
};
Store& S() {
    static Store store;
    return store;
}
nlohmann::json& Values() {
    auto& s = S();
    if (!s.loaded) Settings::Reload();
    return s.values;
}
}  // namespace

std::string Settings::FilePath() { return Files::Join(Files::ConfigPath(), "settings.json"); }

void Settings::Reload() {
    auto& s = S();
    s.loaded = true;
    s.values = nlohmann::json::object();
    std::string path = FilePath();
    if (!Files::FileExists(path)) return;
    auto text = Files::ReadAllText(path);
    bool ok = false;
    if (text) {
        try {
            auto j = nlohmann::json::parse(*text);
            if (j.is_object()) {
                // Only values of the kinds we store survive; anything else is dropped.
                for (auto& [k, v] : j.items())
                    if (v.is_number() || v.is_string()) s.values[k] = v;
                ok = true;
            }
        } catch (const nlohmann::json::exception&) {
        }
    }
    if (!ok) {
        std::string aside = Files::KeepAside(path, false);
        Log::Warn("settings file {} is unreadable; kept as {} and using defaults", path, aside.empty() ? "(could not move)" : aside);
    }
}

int Settings::GetInt(const std::string& key, int defaultValue) {
    auto& v = Values();
    auto it = v.find(key);
    if (it == v.end() || !it->is_number()) return defaultValue;
    double d = it->get<double>();
    if (!std::isfinite(d) || d < -2147483648.0 || d > 2147483647.0) return defaultValue;
    return static_cast<int>(d);
}

float Settings::GetFloat(const std::string& key, float defaultValue) {
    auto& v = Values();
    auto it = v.find(key);
    if (it == v.end() || !it->is_number()) return defaultValue;
    double d = it->get<double>();
    return std::isfinite(d) ? static_cast<float>(d) : defaultValue;
}

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) {
    auto& v = Values();
    auto it = v.find(key);
    if (it == v.end() || !it->is_string()) return defaultValue;
    return it->get<std::string>();
}

void Settings::SetInt(const std::string& key, int value) { Values()[key] = value; }
void Settings::SetFloat(const std::string& key, float value) { Values()[key] = value; }
void Settings::SetString(const std::string& key, const std::string& value) { Values()[key] = value; }
bool Settings::HasKey(const std::string& key) { return Values().contains(key); }
void Settings::DeleteKey(const std::string& key) { Values().erase(key); }
void Settings::DeleteAll() { Values() = nlohmann::json::object(); }

bool Settings::Save() {
    std::string error;
    if (!Files::CreateDirectory(Files::ConfigPath(), &error) ||
        !Files::WriteAtomic(FilePath(), Values().dump(2) + "\n", &error)) {
        Log::Warn("settings not saved: {}", error);
        return false;
    }
    return true;
}

}  // namespace gn
