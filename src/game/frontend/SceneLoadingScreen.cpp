/*
 * Runs a scene load as a routine on the owner while a screen shows its percentage. Start sets
 * loading_ and launches LoadRoutine, which waits, checks that the scene exists, then calls
 * ShowProgress once a frame until the load is done.
 */
#include "game/frontend/SceneLoadingScreen.h"

#include <cmath>

#include "game/frame/GlobalVariables.h"
#include "platform/Log.h"
#include "platform/animation/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/localisation/Localisation.h"
#include "platform/ui/Text.h"

namespace gn::game {

std::string SceneLoadingScreen::LoadingText(float progress) {
    // Truncated, so 0.999 shows 99% and not 100%.
    int percent = static_cast<int>(std::trunc(progress * 100.0f));
    return Localisation::Translate("MenuLoadingWord") + " " + std::to_string(percent) + "%";
}

void SceneLoadingScreen::Start(const std::string& scene, GameMode gameMode) {
    if (loading_) return;
    loading_ = true;
    GlobalVariables::GameMode = gameMode;
    if (GameObject* screen = screen_.Get()) {
        screen->SetActive(true);
        if (auto* animator = screen->GetComponent<Animator>()) animator->SetTrigger("LaunchLoadingScreen");
    }
    owner_.StartRoutine(LoadRoutine(scene));
}

// Takes the name by value, because the routine outlives the call that started it.
Routine SceneLoadingScreen::LoadRoutine(std::string scene) {
    co_await WaitSeconds{kDelaySeconds};
    if (!SceneLoader::SceneExists(scene)) {
        Log::Warn("cannot load scene \"{}\": there is no {}", scene, SceneLoader::ScenePath(scene));
        // Clears loading_ as well, so another Start is accepted after a missing scene.
        Hide();
        co_return;
    }
    operation_ = SceneManager::LoadSceneAsync(scene);
    // Set before the first wait, so the scene cannot activate until ShowProgress allows it.
    operation_->allowSceneActivation = false;
    for (;;) {
        if (operation_->isDone) co_return;
        ShowProgress(*operation_);
        co_await WaitFrame{};
    }
}

void SceneLoadingScreen::ShowProgress(AsyncOperation& load) {
    if (Text* t = text_.Get()) t->SetText(LoadingText(load.progress));
    // A held-back load stops at 0.9 until it may activate.
    if (load.progress >= 0.9f) load.allowSceneActivation = true;
}

void SceneLoadingScreen::Hide() {
    if (GameObject* screen = screen_.Get()) screen->SetActive(false);
    loading_ = false;
    operation_.reset();
}

}  // namespace gn::game
