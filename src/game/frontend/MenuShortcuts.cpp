/*
 * Starts the arena from a simple menu, or quits. PlayArena checks the scene, sets the mode, shows
 * the loading screen and leaves the wait to a routine.
 */
#include "game/frontend/MenuShortcuts.h"

#include "game/frame/GlobalVariables.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"

namespace gn::game {

GN_REGISTER(MenuShortcuts)

void MenuShortcuts::Fields(FieldList& f) {
    f.Add("loadingScreen", &MenuShortcuts::loadingScreen)
        .Method("PlayArena", &MenuShortcuts::PlayArena)
        .Method("Quit", &MenuShortcuts::Quit);
}

void MenuShortcuts::PlayArena() {
    if (loading_) return;  // a second tap while loading
    if (!SceneLoader::SceneExists(GlobalVariables::GamePlayScene)) {
        Log::Warn("the arena scene is not there yet");
        return;
    }
    // Set after the scene check, so a press that found no scene can be tried again.
    loading_ = true;
    // The mode is in place before loading begins, so the arena finds it set.
    GlobalVariables::GameMode = GameMode::Arena;
    if (GameObject* screen = loadingScreen.Get()) screen->SetActive(true);
    StartRoutine(LoadArenaRoutine());
}

Routine MenuShortcuts::LoadArenaRoutine() {
    auto op = SceneManager::LoadSceneAsync(GlobalVariables::GamePlayScene);
    op->allowSceneActivation = true;
    while (!op->isDone) co_await WaitFrame{};
}

void MenuShortcuts::Quit() { Application::Quit(0); }

}  // namespace gn::game
