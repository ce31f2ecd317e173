/*
 * Keeps a language icon in step with the current language and lets the player pick another from a
 * small window. The two language buttons meet in Choose, which sets the language, then redraws the
 * icon and hides the window. The button connections live from OnEnable to OnDisable, and the icon
 * is redrawn at both Start and OnEnable.
 */
#include "game/frontend/LanguageChangeController.h"

#include "platform/core/Registration.h"
#include "platform/localisation/Localisation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace gn::game {

GN_REGISTER(LanguageChangeController)

void LanguageChangeController::Fields(FieldList& f) {
    f.Add("openLanguageSelectionButton", &LanguageChangeController::openLanguageSelectionButton)
        .Add("languageSelectionWindow", &LanguageChangeController::languageSelectionWindow)
        .Add("englishButton", &LanguageChangeController::englishButton)
        .Add("polishButton", &LanguageChangeController::polishButton)
        .Add("closeLanguageSelectionButton", &LanguageChangeController::closeLanguageSelectionButton)
        .Add("currentLanguageIcon", &LanguageChangeController::currentLanguageIcon)
        .Add("englishIcon", &LanguageChangeController::englishIcon)
        .Add("polishIcon", &LanguageChangeController::polishIcon)
        .Method("OpenLanguageSelection", &LanguageChangeController::OpenLanguageSelection)
        .Method("CloseLanguageSelection", &LanguageChangeController::CloseLanguageSelection)
        .Method("SetEnglishLanguage", &LanguageChangeController::SetEnglishLanguage)
        .Method("SetPolishLanguage", &LanguageChangeController::SetPolishLanguage);
}

void LanguageChangeController::Start() { DisplayProperIconOnUi(); }

void LanguageChangeController::OnEnable() {
    // The language may have been changed elsewhere (the menu's own switch) meanwhile.
    DisplayProperIconOnUi();
    // Each button is optional: an empty reference leaves its connection unset. The lambdas hold
    // this, so OnDisable has to release them.
    if (Button* b = openLanguageSelectionButton.Get()) open_ = Connect(b->onClick, [this] { OpenLanguageSelection(); });
    if (Button* b = englishButton.Get()) english_ = Connect(b->onClick, [this] { SetEnglishLanguage(); });
    if (Button* b = polishButton.Get()) polish_ = Connect(b->onClick, [this] { SetPolishLanguage(); });
    if (Button* b = closeLanguageSelectionButton.Get()) close_ = Connect(b->onClick, [this] { CloseLanguageSelection(); });
}

void LanguageChangeController::OnDisable() {
    // Dropping all four here pairs with OnEnable, so a component that is switched off and on again
    // does not answer one click twice.
    open_.Disconnect();
    english_.Disconnect();
    polish_.Disconnect();
    close_.Disconnect();
}

void LanguageChangeController::OpenLanguageSelection() {
    if (GameObject* w = languageSelectionWindow.Get()) w->SetActive(true);
}

void LanguageChangeController::CloseLanguageSelection() {
    if (GameObject* w = languageSelectionWindow.Get()) w->SetActive(false);
}

void LanguageChangeController::SetEnglishLanguage() { Choose(englishLanguageKey); }
void LanguageChangeController::SetPolishLanguage() { Choose(polishLanguageKey); }

// Both keys come from the header's constants, and the comparison is by exact text.
void LanguageChangeController::Choose(const std::string& language) {
    // Choosing the current language only refreshes the icon and closes the window.
    if (Localisation::CurrentLanguage() != language) Localisation::SetLanguage(language);
    // The icon is looked up from Localisation::CurrentLanguage, so this has to follow SetLanguage,
    // or the old language's icon would be drawn.
    DisplayProperIconOnUi();
    if (GameObject* w = languageSelectionWindow.Get()) w->SetActive(false);
}

void LanguageChangeController::DisplayProperIconOnUi() {
    Image* icon = currentLanguageIcon.Get();
    if (!icon) return;
    std::string current = Localisation::CurrentLanguage();
    // A language that matches neither key leaves the sprite as it was, so a third language needs
    // its own branch here.
    if (current == englishLanguageKey) icon->sprite = englishIcon;
    else if (current == polishLanguageKey) icon->sprite = polishIcon;
}

}  // namespace gn::game
