/*
 * Drives the options window through its sliders, toggles, buttons and keys, then reads the outcome
 * from stored settings, live game state and the texts on screen. Opening carries current values
 * into the controls, saving carries them back to settings and live state, and cancelling drops the
 * edits. Much of that state is static and outlives a test, so Fixture resets it at both ends, and
 * tests that write settings without Fixture clear them themselves. A restart is imitated by
 * Settings::Reload() followed by the step that reads the values back.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/arena/CanvasController.h"
#include "game/frame/CameraShake.h"
#include "game/frame/GlobalVariables.h"
#include "game/frontend/LanguageChangeController.h"
#include "game/frontend/OptionsWindowController.h"
#include "game/player/Joystick.h"
#include "game/player/PlayerRotation.h"
#include "platform/Settings.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/localisation/Localisation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/window/StoredOptions.h"
#include "support/HeadlessWorld.h"

namespace gn::game {
namespace {

const std::string kSample = std::string(GN_TEST_SCENES_DIR) + "/OptionsWindowSample.json";

// The sample scene's window, with a rotation plane and a movement stick made in code.
struct Fixture {
    test::HeadlessWorld w;
    OptionsWindowController* window = nullptr;
    PlayerRotation* rotation = nullptr;
    Joystick* stick = nullptr;

    // The settings are emptied before the bindings load so that these come up as defaults, and the
    // language is fixed because tests compare English texts. The window is looked up before it is
    // closed at the end.
    Fixture() {
        Settings::DeleteAll();
        InputBindings::Load();
        Localisation::SetLanguage("English");
        w.LoadScene(kSample);
        w.Step();
        window = FindObjectOfType<OptionsWindowController>();
        GameObject* plane = w.Create("RotationPlane");
        rotation = plane->AddComponent<PlayerRotation>();
        GameObject* s = w.Create("MovementStick", GameObject::Find("Canvas"));
        s->AddComponent<RectTransform>()->anchoredPosition = Vector2(200, 200);
        stick = s->AddComponent<Joystick>();
        window->rotationController = rotation;
        window->joystick = stick;
        // Closed once both references are set, so a test can first change the rotation or the
        // stick and then see those values picked up by its own Open().
        window->Close();
        w.Step();
    }
    // This body runs before the world member is destroyed. Deleting the stored values comes first,
    // so that the loading and applying after it put defaults into effect for the next test.
    ~Fixture() {
        Settings::DeleteAll();
        InputBindings::Load();
        Localisation::SetLanguage("English");
        StoredOptions::Apply();
    }
    void Open() {
        window->Open();
        w.Step();
    }
    // An unassigned text reference yields "(none)", which shows up as a failed comparison instead
    // of a null access.
    std::string TextOf(const Ref<Text>& t) { return t ? t->GetText() : "(none)"; }
    // The path is relative to the window's own transform. The result is null when nothing matches,
    // so callers that use it directly rely on the path existing in the sample scene.
    GameObject* Child(const std::string& path) {
        Transform* t = window->GetTransform()->Find(path);
        return t ? t->GetGameObject() : nullptr;
    }
};

TEST(OptionsWindow, ValuesReadAsTwoDigitsAndTwoDecimals) {
    // The whole part is padded to at least two digits but not cut, so 150 keeps all three.
    // Rounding happens before padding: 0.256 becomes 00.26, and 9.999 carries over into 10.00
    // rather than showing 09.99 or 010.00.
    struct Case {
        float value;
        const char* text;
    } cases[] = {{5, "05.00"}, {1.234f, "01.23"}, {40, "40.00"}, {7.8f, "07.80"}, {0.256f, "00.26"},
                 {150, "150.00"}, {0, "00.00"}, {9.999f, "10.00"}};
    for (const Case& c : cases) EXPECT_EQ(OptionsWindowController::FormatValue(c.value), c.text) << c.value;
}

TEST(OptionsWindow, OpeningShowsTheLiveValuesClampedToTheSliders) {
    Fixture f;
    f.rotation->SetRotationSpeed(3.5f);
    f.rotation->SetRotationThreshold(7.0f);  // beyond the slider: shown at its end
    // Below the slider's lower end, so the window must show 100 although the stick really stands
    // at 20. Together with the threshold above, this covers clamping at both ends.
    f.stick->GetComponent<RectTransform>()->anchoredPosition = Vector2(20, 20);
    f.Open();
    EXPECT_TRUE(f.window->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(f.window->cameraSensSlider->Value(), 3.5f);
    EXPECT_EQ(f.TextOf(f.window->cameraSensText), "03.50");
    EXPECT_FLOAT_EQ(f.window->cameraThresholdSlider->Value(), 1.0f);
    EXPECT_EQ(f.TextOf(f.window->cameraThresholdText), "01.00");
    EXPECT_FLOAT_EQ(f.window->movementKnobSlider->Value(), 100.0f);
    EXPECT_EQ(f.TextOf(f.window->movementKnobText), "100.00");
    // Without a player camera the stored view is shown, clamped likewise.
    EXPECT_FLOAT_EQ(f.window->cameraFovSlider->Value(), 40.0f);
    // Moving a slider rewrites its text.
    f.window->cameraFovSlider->SetValue(62);
    // No step runs between setting the slider and this check: the text has to be rewritten within
    // SetValue itself.
    EXPECT_EQ(f.TextOf(f.window->cameraFovText), "62.00");
}

TEST(OptionsWindow, SaveStoresAndAppliesAndTheValuesComeBackAfterARestart) {
    Fixture f;
    f.Open();
    f.window->cameraSensSlider->SetValue(7.8f);
    f.window->cameraThresholdSlider->SetValue(0.4f);
    f.window->movementKnobSlider->SetValue(150);
    f.window->cameraFovSlider->SetValue(55);
    // Up to here the new numbers exist only in the sliders. The press must store them, apply them
    // and close the window before it returns, as no frame is stepped before the checks.
    f.window->saveButton->Press();
    EXPECT_FALSE(f.window->GetGameObject()->ActiveSelf());
    // Sensitivity and threshold keep their decimals; the stick and the view are whole.
    EXPECT_FLOAT_EQ(Settings::GetFloat(GlobalVariables::CameraSensitivity), 7.8f);
    EXPECT_FLOAT_EQ(Settings::GetFloat(GlobalVariables::CameraThreshold), 0.4f);
    EXPECT_EQ(Settings::GetInt(GlobalVariables::MovementKnobOffset), 150);
    EXPECT_EQ(Settings::GetInt(GlobalVariables::CameraFov), 55);
    EXPECT_FLOAT_EQ(f.rotation->RotationSpeed(), 7.8f);
    EXPECT_FLOAT_EQ(f.rotation->RotationThreshold(), 0.4f);
    // One slider value sets both coordinates, so 150 puts the stick at (150, 150).
    EXPECT_EQ(f.stick->GetComponent<RectTransform>()->anchoredPosition, Vector2(150, 150));
    // A restart: the file is read again and the aiming control reads both back as stored.
    Settings::Reload();
    // Different values are put in first; otherwise 7.8 and 0.4 would still be there from the save
    // and the check would prove nothing about reading them back.
    f.rotation->SetRotationSpeed(1);
    f.rotation->SetRotationThreshold(0.25f);
    // Switching the object off and on makes the control take its values from the settings again,
    // without building a new scene.
    f.rotation->GetGameObject()->SetActive(false);
    f.rotation->GetGameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(f.rotation->RotationSpeed(), 7.8f);
    EXPECT_FLOAT_EQ(f.rotation->RotationThreshold(), 0.4f);
}

TEST(OptionsWindow, CancelChangesNothingAndTheNextOpeningShowsTheCurrentValues) {
    Fixture f;
    // This speed is set on the live control and not stored, so the 4 seen at the second opening
    // must come from the control itself.
    f.rotation->SetRotationSpeed(4);
    f.Open();
    f.window->cameraSensSlider->SetValue(9);
    f.window->masterVolumeSlider->SetValue(0.1f);
    f.window->cameraShakeToggle->SetIsOn(false);
    f.window->cancelButton->Press();
    EXPECT_FALSE(f.window->GetGameObject()->ActiveSelf());
    // Checking for the key's absence is stricter than comparing values: cancelling must not even
    // write the old value out.
    EXPECT_FALSE(Settings::HasKey(GlobalVariables::CameraSensitivity));
    EXPECT_FALSE(Settings::HasKey(StoredOptions::MasterVolumeKey));
    EXPECT_TRUE(CameraShake::Enabled());
    EXPECT_FLOAT_EQ(f.rotation->RotationSpeed(), 4.0f);
    f.Open();
    // The slider was left at 9, so opening has to refresh it from the live speed instead of
    // keeping its last position.
    EXPECT_FLOAT_EQ(f.window->cameraSensSlider->Value(), 4.0f);
    EXPECT_FLOAT_EQ(f.window->masterVolumeSlider->Value(), 1.0f);
    EXPECT_TRUE(f.window->cameraShakeToggle->IsOn());
}

TEST(OptionsWindow, SoundDisplayAndComfortOptionsAreAppliedAndSurviveARestart) {
    Fixture f;
    f.Open();
    f.window->masterVolumeSlider->SetValue(0.5f);
    f.window->musicVolumeSlider->SetValue(0.25f);
    f.window->effectsVolumeSlider->SetValue(0.75f);
    f.window->interfaceScaleSlider->SetValue(1.25f);
    f.window->deadZoneSlider->SetValue(0.35f);
    // The slider holds a position in a list of caps, not a frame rate: position 2 reads as "60"
    // and later becomes a target frame rate of 60.
    f.window->frameRateCapSlider->SetValue(2);  // 60
    EXPECT_EQ(f.TextOf(f.window->frameRateCapText), "60");
    f.window->cameraShakeToggle->SetIsOn(false);
    f.window->muteUnfocusedToggle->SetIsOn(false);
    f.window->pauseUnfocusedToggle->SetIsOn(false);
    f.window->fullscreenToggle->SetIsOn(true);
    f.window->vsyncToggle->SetIsOn(false);
    f.window->ApplySettings();
    // The same checks run after saving and again after the imitated restart; the label passed in
    // tells which of the two rounds failed.
    auto check = [&](const char* when) {
        EXPECT_FLOAT_EQ(AudioMixer::MasterVolume(), 0.5f) << when;
        EXPECT_FLOAT_EQ(AudioMixer::MusicVolume(), 0.25f) << when;
        EXPECT_FLOAT_EQ(AudioMixer::EffectsVolume(), 0.75f) << when;
        EXPECT_FALSE(AudioListener::muteWhenUnfocused) << when;
        EXPECT_FLOAT_EQ(Canvas::interfaceScale, 1.25f) << when;
        EXPECT_FLOAT_EQ(Input::controllerDeadZone, 0.35f) << when;
        EXPECT_EQ(Time::targetFrameRate, 60) << when;
        EXPECT_FALSE(CameraShake::Enabled()) << when;
        EXPECT_FALSE(StoredOptions::PauseWhenUnfocused()) << when;
        EXPECT_TRUE(StoredOptions::Fullscreen()) << when;
        EXPECT_FALSE(StoredOptions::VSync()) << when;
    };
    check("after Save");
    // A restart: the defaults are back until the stored options are put into effect.
    AudioMixer::SetMasterVolume(1.0f);
    // These values are static and would simply survive Settings::Reload(), so each is set away
    // from the saved one by hand. Without this the second round would pass even if Apply() did
    // nothing.
    AudioMixer::SetMusicVolume(1.0f);
    AudioMixer::SetEffectsVolume(1.0f);
    AudioListener::muteWhenUnfocused = true;
    Canvas::interfaceScale = 1.0f;
    Input::controllerDeadZone = 0.2f;
    Time::targetFrameRate = -1;
    Settings::Reload();
    // Reloading only rereads the stored values; this call is what pushes them out to the mixer,
    // canvas, input and timing.
    StoredOptions::Apply();
    check("after a restart");
    // The window shows them again.
    f.Open();
    EXPECT_FLOAT_EQ(f.window->musicVolumeSlider->Value(), 0.25f);
    // Volumes are shown as whole percentages, so a slider value of 0.25 reads "25%", unlike the
    // two-decimal form of the aiming values.
    EXPECT_EQ(f.TextOf(f.window->musicVolumeText), "25%");
    EXPECT_FLOAT_EQ(f.window->frameRateCapSlider->Value(), 2.0f);
    EXPECT_FALSE(f.window->cameraShakeToggle->IsOn());
    EXPECT_TRUE(f.window->fullscreenToggle->IsOn());
}

TEST(OptionsWindow, StoredOptionsOutsideTheirRangesAreClamped) {
    test::HeadlessWorld w;
    // Written straight to the settings, past the sliders that would have limited them, as a
    // hand-edited file might do. The getters must do the clamping: 7.0 comes back as 1.0, and a
    // cap of 5 is raised to the minimum.
    Settings::SetFloat(StoredOptions::MasterVolumeKey, 7.0f);
    Settings::SetFloat(StoredOptions::InterfaceScaleKey, 0.1f);
    Settings::SetFloat(StoredOptions::ControllerDeadZoneKey, 3.0f);
    Settings::SetInt(StoredOptions::FrameRateCapKey, 5);
    EXPECT_FLOAT_EQ(StoredOptions::MasterVolume(), 1.0f);
    EXPECT_FLOAT_EQ(StoredOptions::InterfaceScale(), Canvas::MinInterfaceScale);
    EXPECT_FLOAT_EQ(StoredOptions::ControllerDeadZone(), StoredOptions::MaxDeadZone);
    EXPECT_EQ(StoredOptions::FrameRateCap(), StoredOptions::MinFrameRateCap);
    // There is no Fixture here to clean up. The checks above are EXPECTs, which carry on after a
    // failure, so this line is still reached and the odd values do not leak into later tests.
    Settings::DeleteAll();
}

TEST(OptionsWindow, ChoosingALanguageTranslatesTheVisibleTexts) {
    Fixture f;
    f.Open();
    auto* language = f.window->GetComponent<LanguageChangeController>();
    // Stops the test here if the component is missing, since everything below goes through this
    // pointer.
    ASSERT_NE(language, nullptr);
    // Both text pointers are fetched once and read again after each language change, so the
    // existing texts must be rewritten in place.
    auto* title = f.Child("Panel/Title")->GetComponent<Text>();
    auto* save = f.Child("Panel/Save/Label")->GetComponent<Text>();
    EXPECT_EQ(title->GetText(), "Options");
    language->openLanguageSelectionButton->Press();
    EXPECT_TRUE(language->languageSelectionWindow->ActiveSelf());
    language->polishButton->Press();
    EXPECT_EQ(Localisation::CurrentLanguage(), "Polish");
    EXPECT_EQ(title->GetText(), "Opcje");
    EXPECT_EQ(save->GetText(), "Zapisz");
    EXPECT_FALSE(language->languageSelectionWindow->ActiveSelf());
    // The icon is compared by sprite name with the one configured for the language, so the test
    // does not depend on a particular image.
    EXPECT_EQ(language->currentLanguageIcon->sprite.Name(), language->polishIcon.Name());
    // Polish again: only the icon and the window.
    language->OpenLanguageSelection();
    language->SetPolishLanguage();
    EXPECT_EQ(Localisation::CurrentLanguage(), "Polish");
    // Choosing the language already in use must still close the selection; a shortcut that
    // returned early on an unchanged language would leave it open.
    EXPECT_FALSE(language->languageSelectionWindow->ActiveSelf());
    language->SetEnglishLanguage();
    EXPECT_EQ(title->GetText(), "Options");
    EXPECT_EQ(language->currentLanguageIcon->sprite.Name(), language->englishIcon.Name());
}

TEST(OptionsWindow, EscapeClosesTheLanguageChoiceFirstThenTheWindow) {
    Fixture f;
    f.Open();
    auto* language = f.window->GetComponent<LanguageChangeController>();
    language->OpenLanguageSelection();
    auto tap = [&](const char* key) { f.w.TapKey(key); };
    tap("escape");
    EXPECT_FALSE(language->languageSelectionWindow->ActiveSelf());
    // One tap may close one layer only. If both controllers acted on the same key press, the
    // options window would be gone here as well.
    EXPECT_TRUE(f.window->GetGameObject()->ActiveSelf());
    // Leaving the choice with Escape selects nothing, so the language stays as the fixture set it.
    EXPECT_EQ(Localisation::CurrentLanguage(), "English");
    tap("escape");
    EXPECT_FALSE(f.window->GetGameObject()->ActiveSelf());
}

TEST(OptionsWindow, EveryActionIsReboundOnTheControlsPageAndClashesAreRefused) {
    Fixture f;
    f.Open();
    f.window->controlsPageButton->Press();
    EXPECT_TRUE(f.window->controlsPage->ActiveSelf());
    EXPECT_FALSE(f.window->gamePage->ActiveSelf());
    // Walks the full list of bindable actions, so an action added without a row in either column
    // fails here under its own name. The two lookups are joined into one bool, as a row may sit on
    // the left or the right.
    for (const BindableAction& a : InputBindings::Actions())
        EXPECT_NE(f.window->controlsPage->GetTransform()->Find("RowsLeft/Row" + a.name) ||
                      f.window->controlsPage->GetTransform()->Find("RowsRight/Row" + a.name),
                  false)
            << a.name;
    // Finds one part of an action's row, such as "Key" or "Pad", trying the left column and then
    // the right. It returns null if neither has it, and the callers below use the result
    // unchecked.
    auto row = [&](const std::string& action, const char* part) {
        Transform* t = f.window->controlsPage->GetTransform()->Find("RowsLeft/Row" + action + "/" + part);
        if (!t) t = f.window->controlsPage->GetTransform()->Find("RowsRight/Row" + action + "/" + part);
        return t ? t->GetGameObject() : nullptr;
    };
    auto label = [&](const std::string& action, const char* part) {
        return row(action, part)->GetTransform()->Find("Label")->GetGameObject()->GetComponent<Text>()->GetText();
    };
    EXPECT_EQ(label("MoveUp", "Key"), "W");
    row("MoveUp", "Key")->GetComponent<Button>()->Press();
    EXPECT_EQ(label("MoveUp", "Key"), "Press a key");
    // Input is fed a frame at a time: one step after the button press, one with the key held and
    // one after its release, so that each state is seen by an update.
    f.w.Step();
    Input::PressKey("i");
    f.w.Step();
    Input::ReleaseKey("i");
    f.w.Step();
    EXPECT_EQ(InputBindings::Key("MoveUp"), "i");
    // The binding is stored as "i" while the label shows "I", so the two are compared with
    // different spellings.
    EXPECT_EQ(label("MoveUp", "Key"), "I");
    // Taken: refused, saying by what.
    row("MoveDown", "Key")->GetComponent<Button>()->Press();
    f.w.Step();
    Input::PressKey("i");
    f.w.Step();
    Input::ReleaseKey("i");
    // MoveDown keeps its default "s", as the clash with the new MoveUp key changes neither
    // binding.
    EXPECT_EQ(InputBindings::Key("MoveDown"), "s");
    EXPECT_EQ(f.TextOf(f.window->bindingStatusText), "Already used by: Move up");
    // A controller button the same way; Back gives up and keeps the old one.
    row("Interact", "Pad")->GetComponent<Button>()->Press();
    f.w.Step();
    Input::ControllerButton("RightStick", true);
    f.w.Step();
    Input::ControllerButton("RightStick", false);
    EXPECT_EQ(InputBindings::Button("Interact"), "RightStick");
    row("Pause", "Pad")->GetComponent<Button>()->Press();
    f.w.Step();
    Input::ControllerButton("Back", true);
    f.w.Step();
    Input::ControllerButton("Back", false);
    f.w.Step();
    // Back ends the waiting without becoming the binding, so Pause still has its default button.
    EXPECT_EQ(InputBindings::Button("Pause"), "Start");
    // The same Back press must not also be taken as a request to close the window.
    EXPECT_TRUE(f.window->GetGameObject()->ActiveSelf());
    // Kept across a restart; the reset button brings the defaults back.
    Settings::Reload();
    // The reload refreshes the settings and this call rebuilds the bindings from them, so both are
    // needed to show that "i" was really stored.
    InputBindings::Load();
    EXPECT_EQ(InputBindings::Key("MoveUp"), "i");
    f.window->resetBindingsButton->Press();
    EXPECT_EQ(InputBindings::Key("MoveUp"), "w");
    EXPECT_EQ(InputBindings::Button("Interact"), "Y");
    EXPECT_EQ(label("MoveUp", "Key"), "W");
    // Repeats the restart after the reset: the defaults must have replaced the stored "i", not
    // just the bindings held in memory.
    Settings::Reload();
    InputBindings::Load();
    EXPECT_EQ(InputBindings::Key("MoveUp"), "w");
}

// The arena's pause window, with the keyboard alone: its options button opens the options
// window, Escape closes that and leaves the game paused, and Escape again resumes.
TEST(OptionsWindow, ThePauseWindowOpensItAndEscapeStepsBackOneWindowAtATime) {
    test::HeadlessWorld w;
    // Cleared before the scene loads, so that Escape, the arrows and Return act with default
    // bindings and no stored options interfere.
    Settings::DeleteAll();
    InputBindings::Load();
    GlobalVariables::GameMode = GameMode::Arena;  // an earlier test may have left the adventure on
    w.LoadScene("Main");
    w.Step(3);
    auto* hud = CanvasController::Instance();
    ASSERT_NE(hud, nullptr);
    auto tap = [&](const char* key) { w.TapKey(key); };
    tap("escape");
    ASSERT_TRUE(hud->pauseWindow->ActiveInHierarchy());
    // Game time stands still from here on, yet the taps below must keep working, so menu input
    // cannot depend on scaled time.
    EXPECT_EQ(Time::timeScale, 0.0f);
    // The pause window's first control has the focus; down once to the options button.
    Selectable* focused = FocusNavigator::Current().Focused();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->GetGameObject()->Name(), "Continue");
    tap("down");
    ASSERT_EQ(FocusNavigator::Current().Focused()->GetGameObject()->Name(), "Options");
    tap("return");
    auto windows = FindObjectsOfType<OptionsWindowController>(true);
    // Exactly one window has to be found, because the checks below look at windows[0] and would
    // otherwise perhaps watch the wrong one.
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_TRUE(windows[0]->GetGameObject()->ActiveInHierarchy());
    // The options window's controls take the focus; the pause window's are covered.
    ASSERT_NE(FocusNavigator::Current().Focused(), nullptr);
    // Focus must lie inside the options window, or the keyboard would go on moving through the
    // pause window beneath it.
    EXPECT_TRUE(FocusNavigator::Current().Focused()->GetTransform()->IsChildOf(windows[0]->GetTransform()));
    tap("escape");
    EXPECT_FALSE(windows[0]->GetGameObject()->ActiveInHierarchy());
    EXPECT_TRUE(hud->pauseWindow->ActiveInHierarchy());
    // Closing the options must not restart time; that is left to the next Escape, which closes the
    // pause window and brings the scale back to 1.
    EXPECT_EQ(Time::timeScale, 0.0f);
    tap("escape");
    EXPECT_FALSE(hud->pauseWindow->ActiveInHierarchy());
    EXPECT_EQ(Time::timeScale, 1.0f);
    Settings::DeleteAll();
}

}  // namespace
}  // namespace gn::game
