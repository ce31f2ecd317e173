/*
 * Lets registered component methods change the game's language, each handing over to
 * Localisation::SetLanguage, which stores the choice.
 */
#include "platform/localisation/LanguageSwitch.h"

#include "platform/core/Registration.h"
#include "platform/localisation/Localisation.h"

namespace gn {

GN_REGISTER(LanguageSwitch)

void LanguageSwitch::Fields(FieldList& f) {
    f.Method("SetEnglish", &LanguageSwitch::SetEnglish)
        .Method("SetPolish", &LanguageSwitch::SetPolish)
        .Method("NextLanguage", &LanguageSwitch::NextLanguage);
}

void LanguageSwitch::SetEnglish() { Localisation::SetLanguage("English"); }
void LanguageSwitch::SetPolish() { Localisation::SetLanguage("Polish"); }

void LanguageSwitch::NextLanguage() {
    const auto& all = Localisation::Languages();
    std::string current = Localisation::CurrentLanguage();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == current) {
            // The modulo wraps at the end of the list: with two languages, index 1 gives (1 + 1) %
            // 2 = 0, so Polish leads back to English.
            Localisation::SetLanguage(all[(i + 1) % all.size()]);
            return;
        }
    Localisation::SetLanguage(all.front());
}

}  // namespace gn
