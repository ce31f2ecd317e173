// The main menu: its buttons, the two views (main and character selection), the master
// volume toggle, and starting a game behind the loading screen. A load in progress
// ignores further starts, and the loading screen covers the menu so no tap goes through;
// while it runs the other buttons do nothing either (Exit still quits).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/frame/Enumerations.h"
#include "game/frame/SingleInstance.h"
#include "game/frontend/SceneLoadingScreen.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace gn {
class AsyncOperation;
class Button;
class Text;
class Toggle;
}  // namespace gn

namespace gn::game {

class CharacterSelectionScreen;
class MainMenuCamera;

class MainMenuController : public Behaviour {
    GN_COMPONENT(MainMenuController, Behaviour)
public:
    static inline SingleInstance<MainMenuController> instance;
    static MainMenuController* Instance() { return instance.Get(); }
    // Seconds between a start and the request to load, while the loading screen comes up.
    static constexpr float kLoadDelaySeconds = SceneLoadingScreen::kDelaySeconds;
    static constexpr float kComingSoonSeconds = 3.0f;

    static void Fields(FieldList& f);
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // The loading text for a load progress: "Loading 45%" for 0.456 in English.
    static std::string LoadingText(float progress);

    void StartNewGame(const std::string& scene, GameMode gameMode);
    // One step of the loading routine: the text for the load's progress, and activation
    // allowed once it reaches 0.9.
    void ShowLoadProgress(AsyncOperation& load);
    bool IsLoading() const { return loadingScreen_.IsLoading(); }
    // The load requested by the loading routine, null before the request.
    const std::shared_ptr<AsyncOperation>& LoadOperation() const { return loadingScreen_.Operation(); }

    void StartNewArenaGame();
    void OpenSurvivalSubMenu();
    void CloseSurvivalSubMenu();
    // Asks first when an adventure is saved, since starting over deletes it.
    void StartNewSurvivalGame();
    void ConfirmNewSurvivalGame();
    void CancelNewSurvivalGame();
    void LoadSurvivalGame();
    void ShowHeroSelectionScreen();
    void ReturnToMainMenu();
    void ShowStatsScreen();
    void HideStatsScreen();
    void ShowLeaderBoards();
    void ExitGame();
    void OpenDiscord();
    void OpenOptions();
    void ChangeVolume(bool isOn);
    void LoadVolumeSave();

    Ref<Button> survivalModeButton, survivalModeNewGame, survivalModeLoadGame, survivalModeCloseSubWindow;
    Ref<Button> startGameButton, changeHeroButton, statsButton, highscoresButton, exitGameButton, discordButton;
    Ref<Toggle> volumeToggle;
    Ref<GameObject> loadingScreen;
    Ref<Text> loadingScreenText;
    Ref<MainMenuCamera> mainMenuCamera;
    Ref<CharacterSelectionScreen> characterSelectionScreen;
    Ref<GameObject> statsScreen;
    Ref<GameObject> survivalModeSubWindow;
    std::vector<Ref<GameObject>> mainMenuElements;
    std::vector<Ref<GameObject>> characterSelectionElements;
    // Read from assets/settings/community.json, not from the scene.
    std::string discordLink;

    // The menu's own additions: the options button, the statistics screen's close
    // button, the new-adventure question, and the notice that a mode is not ready.
    Ref<Button> optionsButton, statsCloseButton;
    Ref<GameObject> newAdventureConfirmWindow;
    Ref<Button> newAdventureYesButton, newAdventureNoButton;
    Ref<GameObject> comingSoonMessage;
    // Says in words why continue cannot be pressed, beside its dimmed look.
    Ref<GameObject> noSavedAdventureLabel;

private:
    // Starts the mode's scene, or says the mode is coming when the scene is not there.
    bool TryStartingMode(const std::string& scene, GameMode gameMode);
    Routine ComingSoonRoutine();
    void ShowElements(bool mainView);

    SceneLoadingScreen loadingScreen_{*this, loadingScreen, loadingScreenText};
    bool optionsMissingLogged_ = false;
    RoutineHandle comingSoon_;
    std::vector<EventConnection> connections_;
};

}  // namespace gn::game
