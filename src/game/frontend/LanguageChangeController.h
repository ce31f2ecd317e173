// The language switch: shows the current language's icon, opens a small selection window
// and sets the language, which translates every visible text again (and is kept across
// runs by the phrase table's own store).
#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Sprite.h"

namespace gn {
class Button;
class Image;
}  // namespace gn

namespace gn::game {

class LanguageChangeController : public Behaviour {
    GN_COMPONENT(LanguageChangeController, Behaviour)
public:
    static void Fields(FieldList& f);
    static inline const std::string englishLanguageKey = "English";
    static inline const std::string polishLanguageKey = "Polish";

    void OpenLanguageSelection();
    // Closes the selection window and keeps the language.
    void CloseLanguageSelection();
    void SetEnglishLanguage();
    void SetPolishLanguage();
    void DisplayProperIconOnUi();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<Button> openLanguageSelectionButton;
    Ref<GameObject> languageSelectionWindow;
    Ref<Button> englishButton, polishButton;
    Ref<Button> closeLanguageSelectionButton;  // may stay empty
    Ref<Image> currentLanguageIcon;
    Sprite englishIcon, polishIcon;

private:
    void Choose(const std::string& language);
    EventConnection open_, english_, polish_, close_;
};

}  // namespace gn::game
