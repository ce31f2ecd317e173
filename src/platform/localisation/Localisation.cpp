/*
 * Loads the phrase files into one shared table on first use and answers lookups from it, falling
 * back to English and then to the key itself. Lookups reach the table through Loaded, which
 * triggers the load; LoadInto parses into a separate table and swaps the phrases in only when
 * every file was good. The language is not cached here: it is read from Settings on each call, and
 * SetLanguage writes it there before raising OnLanguageChanged.
 */
#include "platform/localisation/Localisation.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/core/AssetError.h"

namespace gn {

namespace {

struct PhraseTable {
    bool loaded = false;
    std::string file;
    // key -> texts by language index
    std::unordered_map<std::string, std::vector<std::string>> phrases;
    // Holds the bare key for a missing phrase, and key, newline, language for a missing text, so
    // each case is logged separately.
    std::unordered_set<std::string> warned;
};

PhraseTable& Table() {
    static PhraseTable table;
    return table;
}

// The order matters: a language's position here is its index into every phrase's texts. English
// must stay at 0, which Parse requires to be filled and Translate falls back to.
const std::vector<std::string> kLanguages = {"English", "Polish"};

int LanguageIndex(const std::string& name) {
    for (size_t i = 0; i < kLanguages.size(); ++i)
        if (kLanguages[i] == name) return static_cast<int>(i);
    return -1;
}

void Parse(const std::string& path, const std::string& text, PhraseTable& out) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw AssetError(path, "", std::string("not valid JSON: ") + e.what());
    }
    if (!doc.is_object()) throw AssetError(path, "", "expected an object of phrase keys");
    for (auto& [key, entry] : doc.items()) {
        if (!entry.is_object()) throw AssetError(path, key, "expected an object of language -> text");
        // Sized for all languages up front, so one the entry leaves out stays an empty string,
        // which Translate takes as missing.
        std::vector<std::string> texts(kLanguages.size());
        for (auto& [language, value] : entry.items()) {
            int index = LanguageIndex(language);
            if (index < 0) throw AssetError(path, key, "unknown language \"" + language + "\"");
            if (!value.is_string()) throw AssetError(path, key + "/" + language, "expected a text");
            texts[index] = value.get<std::string>();
        }
        if (texts[0].empty()) throw AssetError(path, key, "no English text");
        // The output table gathers all files of one load, so emplace fails when an earlier file
        // already gave this key.
        if (!out.phrases.emplace(key, std::move(texts)).second)
            throw AssetError(path, key, "phrase key given in two phrase files");
    }
}

void ParseFile(const std::string& path, PhraseTable& out) {
    std::string error;
    auto text = Files::ReadAllText(path, &error);
    if (!text) throw AssetError(path, "", "cannot read the phrase table: " + error);
    Parse(path, *text, out);
}

// Each area of the game keeps its phrases in its own file of assets/text/; together they
// are one table, so a key may be given only once.
std::vector<std::string> PhraseFiles(const std::string& folder) {
    // A folder that cannot be opened gives an empty list, which LoadInto then reports as an
    // AssetError.
    std::vector<std::string> files;
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path().string());
    // Directory order is unspecified; sorting makes the load order, and so the file a duplicate
    // key is blamed on, the same on each run.
    std::sort(files.begin(), files.end());
    return files;
}

void LoadInto(const std::vector<std::string>& paths, const std::string& label) {
    PhraseTable& t = Table();
    PhraseTable fresh;
    if (paths.empty()) throw AssetError(label, "", "no phrase files");
    for (const auto& path : paths) ParseFile(path, fresh);
    // Nothing before this point changes the shared table, so a throw from ParseFile leaves the
    // earlier phrases usable.
    t.phrases = std::move(fresh.phrases);
    t.warned.clear();
    t.file = label;
    t.loaded = true;
}

PhraseTable& Loaded() {
    PhraseTable& t = Table();
    if (!t.loaded) {
        std::string folder = Files::Join(Files::AssetsPath(), "text");
        LoadInto(PhraseFiles(folder), folder);
    }
    return t;
}

void WarnOnce(PhraseTable& t, const std::string& id, const std::string& line) {
    if (t.warned.insert(id).second) Log::WarnLine(line);
}

}  // namespace

std::string Localisation::Translate(const std::string& key) { return Translate(key, CurrentLanguage()); }

std::string Localisation::Translate(const std::string& key, const std::string& language) {
    PhraseTable& t = Loaded();
    auto it = t.phrases.find(key);
    if (it == t.phrases.end()) {
        WarnOnce(t, key, "missing phrase key \"" + key + "\"");
        return key;
    }
    int index = LanguageIndex(language);
    if (index < 0) index = 0;
    const std::string& text = it->second[index];
    if (!text.empty()) return text;
    WarnOnce(t, key + "\n" + language, "phrase \"" + key + "\" has no " + language + " text");
    return it->second[0];
}

bool Localisation::HasKey(const std::string& key) { return Loaded().phrases.count(key) > 0; }

std::string Localisation::CurrentLanguage() {
    std::string stored = Settings::GetString(SettingsKey, DefaultLanguage);
    // A stored name that is not in the list reads as the default, so callers get a known language
    // whatever the settings hold.
    return LanguageIndex(stored) >= 0 ? stored : DefaultLanguage;
}

bool Localisation::SetLanguage(const std::string& language) {
    if (LanguageIndex(language) < 0) {
        Log::Warn("unknown language \"{}\"", language);
        return false;
    }
    // Must be compared before the store, since CurrentLanguage reads the same setting. Choosing
    // the current language again still saves but raises no event.
    bool changed = CurrentLanguage() != language;
    Settings::SetString(SettingsKey, language);
    Settings::Save();
    if (changed) OnLanguageChanged.Invoke();
    return true;
}

const std::vector<std::string>& Localisation::Languages() { return kLanguages; }

void Localisation::LoadFile(const std::string& path) { LoadInto({path}, path); }

void Localisation::Unload() {
    PhraseTable& t = Table();
    t.phrases.clear();
    t.warned.clear();
    t.loaded = false;
}

}  // namespace gn
