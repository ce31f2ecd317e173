#include "game/frontend/StorySceneController.h"

#include "game/frame/GlobalVariables.h"
#include "game/frontend/ClickableImage.h"
#include "game/frontend/MainMenuController.h"
#include "game/frontend/StoryImageController.h"
#include "platform/Log.h"
#include "platform/animation/Animator.h"
#include "platform/core/FieldList.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"

namespace gn::game {

GN_REGISTER(StorySceneController)

void StorySceneController::Fields(FieldList& f) {
    f.Add("nextButton", &StorySceneController::nextButton)
        .Add("images", &StorySceneController::images)
        .Add("currentImage", &StorySceneController::currentImage)
        .Add("defaultMusic", &StorySceneController::defaultMusic)
        .Add("firstMusicChange", &StorySceneController::firstMusicChange)
        .Add("firstMusic", &StorySceneController::firstMusic)
        .Add("secondMusicChange", &StorySceneController::secondMusicChange)
        .Add("secondMusic", &StorySceneController::secondMusic)
        .Add("loadingScreen", &StorySceneController::loadingScreen)
        .Add("loadingScreenText", &StorySceneController::loadingScreenText)
        .Method("GoToNextStep", &StorySceneController::GoToNextStep)
        .Method("HideAllImages", &StorySceneController::HideAllImages)
        .Method("ShowAllImages", &StorySceneController::ShowAllImages);
}

void StorySceneController::Awake() { instance.Claim(this); }

void StorySceneController::Start() {
    if (ClickableImage* tapArea = nextButton.Get())
        tapConnection_ = Connect(tapArea->ImageClicked, [this] { GoToNextStep(); });
    PlayMusic(defaultMusic);
}

void StorySceneController::OnDestroy() {
    tapConnection_ = {};
    instance.Release(this);
}

bool StorySceneController::AdvancePressedThisFrame() {
    // Raw keys: going on through the story is not a rebindable game control. The mouse
    // and touch come through the tap area.
    for (const char* key : {"space", "return", "enter", "right"})
        if (Input::GetRawKeyDown(key)) return true;
    for (const char* button : {"A", "DPadRight", "RightShoulder"})
        if (Input::GetRawButtonDown(button)) return true;
    return false;
}

void StorySceneController::Update() {
    if (AdvancePressedThisFrame()) GoToNextStep();
}

void StorySceneController::GoToNextStep() {
    // The adventure is already on its way: a second load would start it twice.
    if (loading_) return;
    if (images.empty()) {
        StartNewGame(GlobalVariables::SurvivalModeScene, GameMode::Adventure);
        return;
    }
    if (currentImage == firstMusicChange) PlayMusic(firstMusic);
    if (currentImage == secondMusicChange) PlayMusic(secondMusic);
    Ref<StoryImageController> panel = images.front();
    images.erase(images.begin());
    ++currentImage;
    if (StoryImageController* p = panel.Get()) p->IntroduceImage();
}

void StorySceneController::PlayMusic(const AudioClip* clip) {
    if (!clip) return;
    if (IStoryMusic* music = Music().Get()) music->PlayExternalSong(clip);
}

void StorySceneController::StartNewGame(const std::string& scene, GameMode gameMode) {
    if (loading_) return;
    loading_ = true;
    GlobalVariables::GameMode = gameMode;
    if (GameObject* screen = loadingScreen.Get()) {
        screen->SetActive(true);
        if (auto* animator = screen->GetComponent<Animator>()) animator->SetTrigger("LaunchLoadingScreen");
    }
    StartRoutine(LoadScene(scene));
}

Routine StorySceneController::LoadScene(std::string scene) {
    co_await WaitSeconds{MainMenuController::kLoadDelaySeconds};
    if (!SceneLoader::SceneExists(scene)) {
        Log::Warn("cannot load scene \"{}\": there is no {}", scene, SceneLoader::ScenePath(scene));
        HideLoadingScreen();
        co_return;
    }
    loadOperation_ = SceneManager::LoadSceneAsync(scene);
    loadOperation_->allowSceneActivation = false;
    for (;;) {
        if (loadOperation_->isDone) co_return;
        ShowLoadProgress(*loadOperation_);
        co_await WaitFrame{};
    }
}

void StorySceneController::ShowLoadProgress(AsyncOperation& load) {
    if (Text* t = loadingScreenText.Get()) t->SetText(MainMenuController::LoadingText(load.progress));
    // A held-back load stops at 0.9 until it may activate.
    if (load.progress >= 0.9f) load.allowSceneActivation = true;
}

void StorySceneController::HideLoadingScreen() {
    if (GameObject* screen = loadingScreen.Get()) screen->SetActive(false);
    loading_ = false;
    loadOperation_.reset();
}

void StorySceneController::HideAllImages() {
    for (auto& panel : images)
        if (StoryImageController* p = panel.Get()) p->SetImageElementsAlpha(0);
}

void StorySceneController::ShowAllImages() {
    for (auto& panel : images)
        if (StoryImageController* p = panel.Get()) p->SetImageElementsAlpha(255);
}

}  // namespace gn::game
