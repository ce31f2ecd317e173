// The options window: the four camera and stick sliders, sound levels, display and comfort
// switches, and the controls page where every key and controller button is rebound. Open()
// shows it with the live values (clamped to each slider's range); Save stores everything in
// the settings store and applies it at once; Cancel closes it and changes nothing.
// References a scene does not have (the menu has no player) may stay empty: their values
// are then read from and written to the settings store alone.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace gn {
class Button;
class Slider;
class Text;
class Toggle;
}  // namespace gn

namespace gn::game {

class Joystick;
class PlayerRotation;

class OptionsWindowController : public Behaviour {
    GN_COMPONENT(OptionsWindowController, Behaviour)
public:
    static void Fields(FieldList& f);

    // Shows the window (the menu's and the pause window's options buttons).
    void Open();
    void Close();
    // Save.
    void ApplySettings();
    // The value as "00.00": two integer digits at least, two decimals.
    static std::string FormatValue(float value);
    void RefreshValueOf(Text* text, float value);
    void CameraSensitivityChange(float value);
    void CameraThresholdChange(float value);
    void MovementKnobPositionChange(float value);
    void CameraFovPositionChange(float value);
    void ShowGamePage();
    void ShowControlsPage();
    void ResetBindings();
    // The row of an action waits for the next key (or controller button) to bind.
    void ListenForKey(const std::string& action);
    void ListenForButton(const std::string& action);
    const std::string& ListeningAction() const { return listenAction_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The four sliders of the camera and the stick, with their value texts.
    Ref<Slider> cameraSensSlider, cameraThresholdSlider, movementKnobSlider, cameraFovSlider;
    Ref<Text> cameraSensText, cameraThresholdText, movementKnobText, cameraFovText;
    Ref<Button> saveButton, cancelButton;
    Ref<PlayerRotation> rotationController;
    Ref<Joystick> joystick;
    // Sound levels (0..1, shown in percent), display and comfort.
    Ref<Slider> masterVolumeSlider, musicVolumeSlider, effectsVolumeSlider;
    Ref<Text> masterVolumeText, musicVolumeText, effectsVolumeText;
    Ref<Slider> frameRateCapSlider, interfaceScaleSlider, deadZoneSlider;
    Ref<Text> frameRateCapText, interfaceScaleText, deadZoneText;
    Ref<Toggle> fullscreenToggle, vsyncToggle, cameraShakeToggle, muteUnfocusedToggle, pauseUnfocusedToggle;
    // Pages and the controls page: one row per action made from the row template (a
    // label, a key button and a controller button), a reset button and a status line.
    Ref<GameObject> gamePage, controlsPage;
    Ref<Button> gamePageButton, controlsPageButton, resetBindingsButton;
    Ref<GameObject> bindingRowTemplate;
    Ref<GameObject> bindingRowsLeft, bindingRowsRight;
    Ref<Text> bindingStatusText;

    // The frame-rate steps the cap slider walks (0: no cap).
    static const std::vector<int>& FrameRateSteps();

private:
    struct Row {
        std::string action;
        Ref<Text> keyText, buttonText;
    };
    void AdjustSlidersToCurrentValues();
    void Wire();
    void BuildBindingRows();
    void RefreshBindingRows();
    void ShowStatus(const std::string& phraseKey, const std::string& action = {});
    void StopListening();

    std::vector<EventConnection> wiring_;
    std::vector<EventConnection> rowWiring_;  // the rows' buttons, made once
    std::vector<Row> rows_;
    std::string listenAction_;
    bool listenButton_ = false;
    int listenFrame_ = -1;
};

}  // namespace gn::game
