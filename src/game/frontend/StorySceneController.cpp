/*
 * Consumes a list of panels from the front: taps and key presses both end in GoToNextStep, which
 * removes the first panel and reveals it, or starts the load once the list is empty. The remaining
 * list and currentImage therefore move together, one panel per step. Music is chosen from
 * currentImage before it is raised, and the loading itself is left to loadingScreen_, whose state
 * blocks further steps.
 */
#include "game/frontend/StorySceneController.h"

#include "game/frame/GlobalVariables.h"
#include "game/frontend/ClickableImage.h"
#include "game/frontend/StoryImageController.h"
#include "platform/core/FieldList.h"
#include "platform/core/Registration.h"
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
    // The handler captures this, so the connection is let go before the object is gone.
    tapConnection_ = {};
    instance.Release(this);
}

// Returns at the first match, so several keys going down in one frame make a single step.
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
    if (loadingScreen_.IsLoading()) return;
    if (images.empty()) {
        StartNewGame(GlobalVariables::SurvivalModeScene, GameMode::Adventure);
        return;
    }
    // currentImage still counts the panels already taken, so starting from 0 a firstMusicChange of
    // 3 plays its song as the fourth panel appears. If both changes name the same panel, the
    // second song is asked for last.
    if (currentImage == firstMusicChange) PlayMusic(firstMusic);
    if (currentImage == secondMusicChange) PlayMusic(secondMusic);
    // The reference is copied out first, since the erase invalidates the front element. An entry
    // that names no panel still uses up a step.
    Ref<StoryImageController> panel = images.front();
    images.erase(images.begin());
    ++currentImage;
    if (StoryImageController* p = panel.Get()) p->IntroduceImage();
}

// An unset clip asks for no change of music.
void StorySceneController::PlayMusic(const AudioClip* clip) {
    if (!clip) return;
    if (IStoryMusic* music = Music().Get()) music->PlayExternalSong(clip);
}

void StorySceneController::StartNewGame(const std::string& scene, GameMode gameMode) {
    loadingScreen_.Start(scene, gameMode);
}

void StorySceneController::ShowLoadProgress(AsyncOperation& load) { loadingScreen_.ShowProgress(load); }

// Works on what is left in the list; panels already revealed have been erased from it and keep
// their alpha.
void StorySceneController::HideAllImages() {
    for (auto& panel : images)
        if (StoryImageController* p = panel.Get()) p->SetImageElementsAlpha(0);
}

void StorySceneController::ShowAllImages() {
    for (auto& panel : images)
        if (StoryImageController* p = panel.Get()) p->SetImageElementsAlpha(255);
}

}  // namespace gn::game
