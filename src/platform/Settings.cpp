#include "platform/Settings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <set>

#include "platform/Files.h"
#include "platform/Log.h"

namespace gn {

namespace {
struct Store {
    nlohmann::json values = nlohmann::json::object();
    bool loaded = false;
    std::set<std::string> reported;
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
    s.reported.clear();
    std::string path = FilePath();
    // Anything at all at the path is looked at: a FIFO or a folder there is as unusable
    // as a malformed file and is moved aside the same way.
    if (!Files::EntryExists(path)) return;
    std::string problem;
    auto text = Files::ReadUserText(path, Files::MaxUserFileBytes, &problem);
    bool ok = false;
    if (text) {
        try {
            auto j = nlohmann::json::parse(*text);
            if (j.is_object()) {
                // Only values of the kinds we store survive; anything else is dropped.
                for (auto& [k, v] : j.items()) {
                    if (v.is_number() || v.is_string())
                        s.values[k] = v;
                    else
                        Log::Warn("settings: {} holds {}, which is no stored value; the default is used", Log::Escape(k),
                                  v.type_name());
                }
                ok = true;
            } else {
                problem = "it holds no object";
            }
        } catch (const nlohmann::json::exception& e) {
            problem = e.what();
        } catch (const std::bad_alloc&) {
            s.values = nlohmann::json::object();
            problem = "not enough memory to read it";
        }
    }
    if (!ok) {
        std::string aside = Files::KeepAside(path, false);
        Log::Warn("settings file {} is unreadable ({}); kept as {} and using defaults", path, Log::Escape(problem),
                  aside.empty() ? "(could not move)" : aside);
    }
}

namespace {
// One line per key and load, however often a replaced value is read.
void ReportReplaced(const std::string& key, const nlohmann::json& stored, const std::string& used) {
    auto& s = S();
    if (!s.reported.insert(key).second) return;
    std::string text = stored.dump();
    if (text.size() > 80) text = text.substr(0, 80) + "...";
    Log::Warn("settings: {} holds {}; {} is used", Log::Escape(key), Log::Escape(text), used);
}

// A stored number as an int in [lo, hi]: beyond either end it clamps, a fraction is cut
// off, and anything but a number gives the default. Without a range (whole) a number no
// int holds is no int and gives the default too. Every replacement is reported.
int ReadInt(const std::string& key, int defaultValue, int lo, int hi, bool whole) {
    auto& v = Values();
    auto it = v.find(key);
    if (it == v.end()) return defaultValue;
    bool holdsInt = it->is_number() && std::isfinite(it->get<double>()) &&
                    (it->is_number_unsigned() ? it->get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)
                     : it->is_number_integer() ? it->get<int64_t>() >= INT32_MIN && it->get<int64_t>() <= INT32_MAX
                                               : it->get<double>() > -2147483649.0 && it->get<double>() < 2147483648.0);
    if (!it->is_number() || (whole && !holdsInt)) {
        ReportReplaced(key, *it, "the default " + std::to_string(defaultValue));
        return defaultValue;
    }
    int value;
    bool exact = true;
    if (it->is_number_integer()) {
        // Read whole: a double would round values near the ends of a 64-bit number.
        if (it->is_number_unsigned()) {
            uint64_t u = it->get<uint64_t>();
            value = u > static_cast<uint64_t>(hi) ? hi : std::max(static_cast<int>(u), lo);
            exact = u == static_cast<uint64_t>(value);
        } else {
            int64_t i = it->get<int64_t>();
            value = static_cast<int>(std::clamp<int64_t>(i, lo, hi));
            exact = i == value;
        }
    } else {
        double d = it->get<double>();
        if (!std::isfinite(d)) {
            ReportReplaced(key, *it, "the default " + std::to_string(defaultValue));
            return defaultValue;
        }
        double clamped = std::clamp(std::trunc(d), static_cast<double>(lo), static_cast<double>(hi));
        value = static_cast<int>(clamped);
        exact = clamped == d;
    }
    if (!exact) ReportReplaced(key, *it, std::to_string(value));
    return value;
}
}  // namespace

int Settings::GetInt(const std::string& key, int defaultValue) {
    return ReadInt(key, defaultValue, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), true);
}

int Settings::GetInt(const std::string& key, int defaultValue, int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    return ReadInt(key, defaultValue, lo, hi, false);
}

float Settings::GetFloat(const std::string& key, float defaultValue) {
    auto& v = Values();
    auto it = v.find(key);
    if (it == v.end()) return defaultValue;
    if (!it->is_number()) {
        ReportReplaced(key, *it, "the default " + std::to_string(defaultValue));
        return defaultValue;
    }
    double d = it->get<double>();
    if (!std::isfinite(d)) {
        ReportReplaced(key, *it, "the default " + std::to_string(defaultValue));
        return defaultValue;
    }
    // Like an int beyond its type: a number no float holds is no float.
    constexpr double most = std::numeric_limits<float>::max();
    if (d > most || d < -most) {
        ReportReplaced(key, *it, "the default " + std::to_string(defaultValue));
        return defaultValue;
    }
    return static_cast<float>(d);
}

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) {
    auto& v = Values();
    auto it = v.find(key);
    if (it == v.end()) return defaultValue;
    if (!it->is_string()) {
        ReportReplaced(key, *it, "the default");
        return defaultValue;
    }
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
