/*
 * Runs the main menu by wiring each assigned button to a method once in Awake and dropping those
 * connections in OnDestroy. Starting a game ends in StartNewGame, which hands the scene and mode
 * to the loading screen; the adventure buttons first pass checks for a missing scene and an
 * existing save. IsLoading is the shared gate that the menu's window, view and link methods test
 * before acting. The volume lives in AudioListener::volume and is mirrored in the settings, and
 * the options window is found by its type name.
 */
#include "game/frontend/MainMenuController.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "game/frame/GlobalVariables.h"
#include "game/frame/RPGPlayerDataSerializer.h"
#include "game/frontend/CharacterSelectionScreen.h"
#include "game/frontend/MainMenuCamera.h"
#include "platform/Application.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/AssetError.h"
#include "platform/core/AssetJson.h"
#include "platform/core/FieldList.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/services/GameServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace gn::game {

GN_REGISTER(MainMenuController)

void MainMenuController::Fields(FieldList& f) {
    // The text names are separate from the members, so renaming a member in C++ leaves the
    // registered name as it was. discordLink is not listed, as Awake fills it from a file.
    f.Add("survivalModeButton", &MainMenuController::survivalModeButton)
        .Add("survivalModeNewGame", &MainMenuController::survivalModeNewGame)
        .Add("survivalModeLoadGame", &MainMenuController::survivalModeLoadGame)
        .Add("survivalModeCloseSubWindow", &MainMenuController::survivalModeCloseSubWindow)
        .Add("startGameButton", &MainMenuController::startGameButton)
        .Add("changeHeroButton", &MainMenuController::changeHeroButton)
        .Add("statsButton", &MainMenuController::statsButton)
        .Add("highscoresButton", &MainMenuController::highscoresButton)
        .Add("exitGameButton", &MainMenuController::exitGameButton)
        .Add("discordButton", &MainMenuController::discordButton)
        .Add("volumeToggle", &MainMenuController::volumeToggle)
        .Add("loadingScreen", &MainMenuController::loadingScreen)
        .Add("loadingScreenText", &MainMenuController::loadingScreenText)
        .Add("mainMenuCamera", &MainMenuController::mainMenuCamera)
        .Add("characterSelectionScreen", &MainMenuController::characterSelectionScreen)
        .Add("statsScreen", &MainMenuController::statsScreen)
        .Add("survivalModeSubWindow", &MainMenuController::survivalModeSubWindow)
        .Add("mainMenuElements", &MainMenuController::mainMenuElements)
        .Add("characterSelectionElements", &MainMenuController::characterSelectionElements)
        .Add("optionsButton", &MainMenuController::optionsButton)
        .Add("statsCloseButton", &MainMenuController::statsCloseButton)
        .Add("newAdventureConfirmWindow", &MainMenuController::newAdventureConfirmWindow)
        .Add("newAdventureYesButton", &MainMenuController::newAdventureYesButton)
        .Add("newAdventureNoButton", &MainMenuController::newAdventureNoButton)
        .Add("comingSoonMessage", &MainMenuController::comingSoonMessage)
        .Add("noSavedAdventureLabel", &MainMenuController::noSavedAdventureLabel)
        .Method("StartNewArenaGame", &MainMenuController::StartNewArenaGame)
        .Method("ShowHeroSelectionScreen", &MainMenuController::ShowHeroSelectionScreen)
        .Method("ReturnToMainMenu", &MainMenuController::ReturnToMainMenu)
        .Method("ExitGame", &MainMenuController::ExitGame);
}

namespace {
// The community address is configuration, kept beside the other settings assets.
std::string ReadCommunityLink() {
    std::string path = Files::Join(Files::Join(Files::AssetsPath(), "settings"), "community.json");
    nlohmann::json j = ReadAssetJson(path, "community settings");
    // The order of the tests matters: contains is asked of an object, and the value is read once
    // the key is known to exist. A missing key, or a number in place of the text, ends in the same
    // error.
    if (!j.is_object() || !j.contains("discordLink") || !j["discordLink"].is_string())
        throw AssetError(path, "discordLink", "a web address (string) is needed");
    std::string link = j["discordLink"].get<std::string>();
    // The address is checked once here, and OpenDiscord later passes it on without a second look.
    // An error thrown here leaves Awake before any button is wired.
    if (!Application::IsSafeWebAddress(link)) throw AssetError(path, "discordLink", "not a plain http(s) address");
    return link;
}
}  // namespace

void MainMenuController::Awake() {
    // When another menu already holds the instance, this one stops here with no link read and
    // nothing connected.
    if (!instance.ClaimOrDestroyObject(this)) return;
    discordLink = ReadCommunityLink();
    // Takes the method as a member pointer so that one helper serves every button. An unassigned
    // button is skipped, and the pointer is copied into the lambda because op is gone once wire
    // returns.
    auto wire = [this](const Ref<Button>& button, void (MainMenuController::*op)()) {
        if (Button* b = button.Get()) connections_.push_back(Connect(b->onClick, [this, op] { (this->*op)(); }));
    };
    wire(startGameButton, &MainMenuController::StartNewArenaGame);
    wire(survivalModeButton, &MainMenuController::OpenSurvivalSubMenu);
    wire(survivalModeNewGame, &MainMenuController::StartNewSurvivalGame);
    wire(survivalModeLoadGame, &MainMenuController::LoadSurvivalGame);
    wire(survivalModeCloseSubWindow, &MainMenuController::CloseSurvivalSubMenu);
    wire(changeHeroButton, &MainMenuController::ShowHeroSelectionScreen);
    wire(statsButton, &MainMenuController::ShowStatsScreen);
    wire(highscoresButton, &MainMenuController::ShowLeaderBoards);
    wire(exitGameButton, &MainMenuController::ExitGame);
    wire(discordButton, &MainMenuController::OpenDiscord);
    wire(optionsButton, &MainMenuController::OpenOptions);
    wire(statsCloseButton, &MainMenuController::HideStatsScreen);
    wire(newAdventureYesButton, &MainMenuController::ConfirmNewSurvivalGame);
    wire(newAdventureNoButton, &MainMenuController::CancelNewSurvivalGame);
    if (Toggle* t = volumeToggle.Get())
        connections_.push_back(Connect(t->onValueChanged, [this](bool on) { ChangeVolume(on); }));
    if (CharacterSelectionScreen* s = characterSelectionScreen.Get())
        connections_.push_back(Connect(s->OnGoBackClicked, [this] { ReturnToMainMenu(); }));
    // LoadVolumeSave sets the toggle without notifying, so the listener connected above does not
    // run ChangeVolume and write the stored level over.
    LoadVolumeSave();
}

// Looks for the save on each enable rather than once in Awake, so the continue button and its
// label follow a save that was made or deleted in between.
void MainMenuController::OnEnable() {
    bool saved = RPGPlayerDataSerializer::SaveExists();
    if (Button* b = survivalModeLoadGame.Get()) b->SetInteractable(saved);
    if (GameObject* label = noSavedAdventureLabel.Get()) label->SetActive(!saved);
}

void MainMenuController::OnDestroy() {
    // The lambdas hold this, so they are dropped before the object goes away.
    connections_.clear();
    instance.Release(this);
}

std::string MainMenuController::LoadingText(float progress) { return SceneLoadingScreen::LoadingText(progress); }

void MainMenuController::StartNewGame(const std::string& scene, GameMode gameMode) {
    loadingScreen_.Start(scene, gameMode);
}

void MainMenuController::ShowLoadProgress(AsyncOperation& load) { loadingScreen_.ShowProgress(load); }

// Returns true once the start has been handed to StartNewGame. The adventure methods close their
// windows on true, so after the notice the sub-menu is still open for another choice.
bool MainMenuController::TryStartingMode(const std::string& scene, GameMode gameMode) {
    if (!SceneLoader::SceneExists(scene)) {
        // The mode is still being made: say so instead of doing nothing.
        if (GameObject* m = comingSoonMessage.Get()) {
            // Stops the earlier countdown so that it cannot hide the new notice early: with taps
            // at 0 s and 2 s the notice goes at 5 s, not at 3 s.
            comingSoon_.Stop();
            m->SetActive(true);
            comingSoon_ = StartRoutine(ComingSoonRoutine());
        }
        Log::Info("the scene \"{}\" is not part of this version yet", scene);
        return false;
    }
    StartNewGame(scene, gameMode);
    return true;
}

Routine MainMenuController::ComingSoonRoutine() {
    co_await WaitSecondsRealtime{kComingSoonSeconds};
    // The reference is read again after the wait instead of being kept across it, as the object
    // may have gone in those seconds.
    if (GameObject* m = comingSoonMessage.Get()) m->SetActive(false);
}

void MainMenuController::StartNewArenaGame() { StartNewGame(GlobalVariables::GamePlayScene, GameMode::Arena); }

void MainMenuController::OpenSurvivalSubMenu() {
    if (IsLoading()) return;
    if (GameObject* w = survivalModeSubWindow.Get()) w->SetActive(true);
}

// Takes the new-adventure question down too, so it is not left standing without the window it
// belongs to.
void MainMenuController::CloseSurvivalSubMenu() {
    if (GameObject* w = survivalModeSubWindow.Get()) w->SetActive(false);
    if (GameObject* w = newAdventureConfirmWindow.Get()) w->SetActive(false);
}

namespace {

// A new adventure opens with the story; a version without it goes straight to the map.
const char* NewAdventureScene() {
    // StartNewSurvivalGame and ConfirmNewSurvivalGame both ask here, so the scene that is checked
    // and the scene that is started follow the same choice. When neither scene exists the map's
    // name comes back, and the caller's own check catches it.
    return SceneLoader::SceneExists(GlobalVariables::SandboxStoryScene) ? GlobalVariables::SandboxStoryScene
                                                                        : GlobalVariables::SurvivalModeScene;
}

}  // namespace

void MainMenuController::StartNewSurvivalGame() {
    if (IsLoading()) return;
    // Checked before the save is touched: with no scene to start, the player gets the notice and
    // keeps the saved adventure. TryStartingMode is called here for that notice alone.
    if (!SceneLoader::SceneExists(NewAdventureScene())) {
        TryStartingMode(NewAdventureScene(), GameMode::Adventure);
        return;
    }
    // The question needs both a save and an assigned window. Otherwise the start goes on at once.
    if (RPGPlayerDataSerializer::SaveExists() && newAdventureConfirmWindow) {
        newAdventureConfirmWindow->SetActive(true);
        return;
    }
    ConfirmNewSurvivalGame();
}

void MainMenuController::ConfirmNewSurvivalGame() {
    // Tested again because the Yes button calls this method directly, without going through
    // StartNewSurvivalGame.
    if (IsLoading()) return;
    if (GameObject* w = newAdventureConfirmWindow.Get()) w->SetActive(false);
    // The save is deleted before the scene is requested. If that fails, nothing is started and the
    // sub-menu stays open.
    if (!RPGPlayerDataSerializer::TryDeletingSaveFile()) return;  // the old one would come back
    if (TryStartingMode(NewAdventureScene(), GameMode::Adventure)) CloseSurvivalSubMenu();
}

void MainMenuController::CancelNewSurvivalGame() {
    if (GameObject* w = newAdventureConfirmWindow.Get()) w->SetActive(false);
}

void MainMenuController::LoadSurvivalGame() {
    if (IsLoading()) return;
    // Goes straight to the map, without the story that opens a new adventure, and leaves the save
    // in place.
    if (TryStartingMode(GlobalVariables::SurvivalModeScene, GameMode::Adventure)) CloseSurvivalSubMenu();
}

// The two lists are always set to opposite states. An object placed in both would end as the
// second loop leaves it, so the lists should not overlap.
void MainMenuController::ShowElements(bool mainView) {
    for (auto& e : mainMenuElements)
        if (GameObject* g = e.Get()) g->SetActive(mainView);
    for (auto& e : characterSelectionElements)
        if (GameObject* g = e.Get()) g->SetActive(!mainView);
}

void MainMenuController::ShowHeroSelectionScreen() {
    if (IsLoading()) return;
    if (MainMenuCamera* c = mainMenuCamera.Get()) c->SetLookingPoint(LookingPoints::PlayerSelection);
    // The elements are shown before focus is offered below, so that the button offered is already
    // on view.
    ShowElements(false);
    // Keys and controllers start on browsing, not on the back button at the top.
    if (CharacterSelectionScreen* s = characterSelectionScreen.Get())
        if (Button* next = s->nextCharacterButton.Get()) FocusNavigator::Current().OfferFocus(next);
}

// Undoes ShowHeroSelectionScreen: the camera's target and both lists go back. The character
// screen's back event leads here.
void MainMenuController::ReturnToMainMenu() {
    if (MainMenuCamera* c = mainMenuCamera.Get()) c->SetLookingPoint(LookingPoints::DancingZombies);
    ShowElements(true);
}

void MainMenuController::ShowStatsScreen() {
    if (IsLoading()) return;
    if (GameObject* s = statsScreen.Get()) s->SetActive(true);
}

void MainMenuController::HideStatsScreen() {
    if (GameObject* s = statsScreen.Get()) s->SetActive(false);
}

void MainMenuController::ShowLeaderBoards() {
    if (IsLoading()) return;
    GameServicesClient& services = GameServices::Current();
    // A player who is not signed in gets no window and no message from this button.
    if (services.IsAuthenticated()) services.ShowLeaderboards();
}

void MainMenuController::ExitGame() { Application::Quit(0); }

void MainMenuController::OpenDiscord() {
    if (IsLoading()) return;
    Application::OpenURL(discordLink);
}

void MainMenuController::OpenOptions() {
    if (IsLoading()) return;
    // The options window is its own piece, found by its controller: opened through its
    // Open when it has one, else by showing its object.
    const TypeInfo* type = TypeRegistry::Find("OptionsWindowController");
    // A closed options window is an inactive object, so this search has to reach inactive objects
    // as well.
    Component* window = type ? World::Current()->FindObjectOfType(*type, true) : nullptr;
    if (!window) {
        // The flag keeps repeated presses from filling the log with the same warning.
        if (!optionsMissingLogged_) Log::Warn("this menu has no options window to open");
        optionsMissingLogged_ = true;
        return;
    }
    // Calling through the registered name keeps this file free of the window's header. The text
    // must match the name given in that controller's Fields, or the plain activation below is
    // used.
    if (const MethodInfo* open = type->Fields().FindMethod("Open"))
        open->call(window);
    else
        window->GetGameObject()->SetActive(true);
}

void MainMenuController::LoadVolumeSave() {
    // With nothing stored the volume is full. A stored 1.7 becomes 1 and -0.2 becomes 0. Values
    // that are not finite are caught first, since clamp would hand a NaN straight back.
    float stored = Settings::GetFloat(GlobalVariables::VolumePrefsKey, 1.0f);
    // The settings file is the player's to edit: keep the volume a volume.
    AudioListener::volume = std::isfinite(stored) ? std::clamp(stored, 0.0f, 1.0f) : 1.0f;
    // Any level above zero shows as on, so a stored 0.4 ticks the toggle and stays 0.4.
    if (Toggle* t = volumeToggle.Get()) t->SetIsOnWithoutNotify(AudioListener::volume > 0.0f);
}

// The toggle knows two levels: from a stored 0.4, switching off and on again gives 1. The value is
// saved at once and LoadVolumeSave reads it back in the next menu.
void MainMenuController::ChangeVolume(bool isOn) {
    AudioListener::volume = isOn ? 1.0f : 0.0f;
    Settings::SetFloat(GlobalVariables::VolumePrefsKey, AudioListener::volume);
    Settings::Save();
}

}  // namespace gn::game
