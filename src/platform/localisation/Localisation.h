// The phrase table (every assets/text/*.json: key -> {"English": ..., "Polish": ...}) and
// the current language, which lives in the settings store so it survives a restart.
// Texts shown to the player are phrase keys translated when shown; a missing key shows
// the key itself and is logged once.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace gn {

class Localisation {
public:
    static inline const std::string SettingsKey = "Language";
    static inline const std::string DefaultLanguage = "English";

    // The text of a key in the current language; English when that language lacks it;
    // the key itself when the table lacks the key.
    static std::string Translate(const std::string& key);
    static std::string Translate(const std::string& key, const std::string& language);
    static bool HasKey(const std::string& key);

    // "English" or "Polish"; read from the settings store.
    static std::string CurrentLanguage();
    // Stores and saves the language and raises OnLanguageChanged; false for an unknown name.
    static bool SetLanguage(const std::string& language);
    static const std::vector<std::string>& Languages();

    // Raised after the language changed, so visible texts translate again.
    static inline Event<> OnLanguageChanged;

    // Reads another phrase file instead of the authored one (tests); throws AssetError.
    static void LoadFile(const std::string& path);
    // Forgets the table and the warnings given; the next use reads the files of assets/text/.
    static void Unload();
};

}  // namespace gn
