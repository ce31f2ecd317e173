/*
 * Applies the authored settings once at start: frame rate, sign-in to the game services and the
 * version text.
 */
#include "game/frontend/GameSettings.h"

#include "platform/core/Registration.h"
#include "platform/core/Time.h"
#include "platform/services/GameServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace gn::game {

GN_REGISTER(GameSettings)

void GameSettings::Fields(FieldList& f) {
    f.Add("forceHighFps", &GameSettings::forceHighFps)
        .Add("useGooglePlayGames", &GameSettings::useGooglePlayGames)
        .Add("leaderBoardsButton", &GameSettings::leaderBoardsButton)
        .Add("gameVersion", &GameSettings::gameVersion)
        .Add("gameVersionText", &GameSettings::gameVersionText);
}

void GameSettings::Start() {
    // When the flag is off, the target frame rate is left as it was.
    if (forceHighFps) Time::targetFrameRate = 60;
    if (useGooglePlayGames) {
        GameServicesClient& services = GameServices::Current();
        // The game never waits on the outcome.
        if (!services.IsAuthenticated()) services.Authenticate([](bool) {});
    } else if (GameObject* g = leaderBoardsButton.Get()) {
        // Without the services the leaderboards button stays visible but cannot be pressed.
        if (auto* b = g->GetComponent<Button>()) b->SetInteractable(false);
    }
    if (Text* t = gameVersionText.Get()) {
        // "{version}" in the authored text stands for the version of this build.
        std::string shown = gameVersion;
        // Only the first placeholder is replaced, 9 being its length; text without one is shown
        // unchanged.
        if (size_t at = shown.find("{version}"); at != std::string::npos) shown.replace(at, 9, GN_VERSION);
        t->SetText(shown);
    }
}

}  // namespace gn::game
