/*
 * Shows the game's options, stores them on save and lets the player rebind keys and controller
 * buttons. Enabling the window wires the controls, then fills them from live or stored values;
 * moving a slider changes its text alone until ApplySettings writes the settings, updates the live
 * objects and closes. Bindings take another path: a row's button starts listening, Update takes
 * the next press and a successful change is saved at once, so Cancel does not undo it.
 * listenAction_ is the shared state of that path, empty while nothing is awaited, and
 * StopListening ends it.
 */
#include "game/frontend/OptionsWindowController.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "game/frame/CameraShake.h"
#include "game/frame/GlobalVariables.h"
#include "game/player/Joystick.h"
#include "game/player/MainCameraController.h"
#include "game/player/PlayerInputController.h"
#include "game/player/PlayerPrefs.h"
#include "game/player/PlayerRotation.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/core/Registration.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/localisation/Localisation.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/window/StoredOptions.h"

namespace gn::game {

// The main menu looks this type up by name, so renaming the class also means changing the text in
// MainMenuController::OpenOptions.
GN_REGISTER(OptionsWindowController)

void OptionsWindowController::Fields(FieldList& f) {
    // The main menu calls the method registered as "Open". Without that entry it would just
    // activate the object, and the window would come up on whichever page was last shown.
    f.Add("cameraSensSlider", &OptionsWindowController::cameraSensSlider)
        .Add("cameraThresholdSlider", &OptionsWindowController::cameraThresholdSlider)
        .Add("movementKnobSlider", &OptionsWindowController::movementKnobSlider)
        .Add("cameraFovSlider", &OptionsWindowController::cameraFovSlider)
        .Add("cameraSensText", &OptionsWindowController::cameraSensText)
        .Add("cameraThresholdText", &OptionsWindowController::cameraThresholdText)
        .Add("movementKnobText", &OptionsWindowController::movementKnobText)
        .Add("cameraFovText", &OptionsWindowController::cameraFovText)
        .Add("saveButton", &OptionsWindowController::saveButton)
        .Add("cancelButton", &OptionsWindowController::cancelButton)
        .Add("rotationController", &OptionsWindowController::rotationController)
        .Add("joystick", &OptionsWindowController::joystick)
        .Add("masterVolumeSlider", &OptionsWindowController::masterVolumeSlider)
        .Add("musicVolumeSlider", &OptionsWindowController::musicVolumeSlider)
        .Add("effectsVolumeSlider", &OptionsWindowController::effectsVolumeSlider)
        .Add("masterVolumeText", &OptionsWindowController::masterVolumeText)
        .Add("musicVolumeText", &OptionsWindowController::musicVolumeText)
        .Add("effectsVolumeText", &OptionsWindowController::effectsVolumeText)
        .Add("frameRateCapSlider", &OptionsWindowController::frameRateCapSlider)
        .Add("interfaceScaleSlider", &OptionsWindowController::interfaceScaleSlider)
        .Add("deadZoneSlider", &OptionsWindowController::deadZoneSlider)
        .Add("frameRateCapText", &OptionsWindowController::frameRateCapText)
        .Add("interfaceScaleText", &OptionsWindowController::interfaceScaleText)
        .Add("deadZoneText", &OptionsWindowController::deadZoneText)
        .Add("fullscreenToggle", &OptionsWindowController::fullscreenToggle)
        .Add("vsyncToggle", &OptionsWindowController::vsyncToggle)
        .Add("cameraShakeToggle", &OptionsWindowController::cameraShakeToggle)
        .Add("muteUnfocusedToggle", &OptionsWindowController::muteUnfocusedToggle)
        .Add("pauseUnfocusedToggle", &OptionsWindowController::pauseUnfocusedToggle)
        .Add("gamePage", &OptionsWindowController::gamePage)
        .Add("controlsPage", &OptionsWindowController::controlsPage)
        .Add("gamePageButton", &OptionsWindowController::gamePageButton)
        .Add("controlsPageButton", &OptionsWindowController::controlsPageButton)
        .Add("resetBindingsButton", &OptionsWindowController::resetBindingsButton)
        .Add("bindingRowTemplate", &OptionsWindowController::bindingRowTemplate)
        .Add("bindingRowsLeft", &OptionsWindowController::bindingRowsLeft)
        .Add("bindingRowsRight", &OptionsWindowController::bindingRowsRight)
        .Add("bindingStatusText", &OptionsWindowController::bindingStatusText)
        .Method("Open", &OptionsWindowController::Open)
        .Method("Close", &OptionsWindowController::Close)
        .Method("ApplySettings", &OptionsWindowController::ApplySettings)
        .Method("ResetBindings", &OptionsWindowController::ResetBindings);
}

namespace {

void SetText(Text* t, const std::string& s) {
    // Texts are optional throughout this window, so callers pass a reference's pointer without
    // testing it.
    if (t) t->SetText(s);
}

// Rounds to the nearest whole percent rather than cutting: 0.456 gives 45.6 and shows as 46%.
std::string Percent(float v) { return std::to_string(static_cast<int>(std::lround(v * 100.0f))) + "%"; }

std::string ScaleText(float v) {
    char buf[16];
    // Two decimals, so 1.25 reads 1.25x. The size given to snprintf keeps the text inside the
    // buffer.
    std::snprintf(buf, sizeof buf, "%.2fx", static_cast<double>(v));
    return buf;
}

// Sets the slider (which clamps to its range) without its listener, and returns what it holds.
float Show(Slider* s, float value) {
    if (!s) return value;
    s->SetValueWithoutNotify(value);
    return s->Value();
}

// Lets ApplySettings work with a window that lacks some sliders: the fallback stands in for the
// missing one.
float ValueOr(const Slider* s, float fallback) { return s ? s->Value() : fallback; }

// The open page's tab shows its underline: a mark, not a colour alone.
void MarkTab(Button* tab, bool open) {
    if (!tab) return;
    // A tab without a child of this name is left unmarked.
    if (Transform* t = tab->GetTransform()->Find("Underline")) t->GetGameObject()->SetActive(open);
}

}  // namespace

const std::vector<int>& OptionsWindowController::FrameRateSteps() {
    // The frame rate slider holds a position in this list, not a rate. Zero means no cap and must
    // stay first, and the rest must rise, because the search in AdjustSlidersToCurrentValues
    // starts at the second entry and stops at the first one high enough.
    static const std::vector<int> steps = {0, 30, 60, 90, 120, 144, 240};
    return steps;
}

std::string OptionsWindowController::FormatValue(float value) {
    char buf[32];
    // Rounds halves away from zero before printing: 0.125 becomes 12.5, then 13, and shows as
    // 00.13, where printing it directly would usually give 00.12.
    double v = std::round(static_cast<double>(value) * 100.0) / 100.0;
    std::snprintf(buf, sizeof buf, "%05.2f", v);
    // The width of five counts the minus sign, so -3.5 would print as -3.50. Printing 3.5 and
    // putting the sign in front gives -03.50, with the same two leading digits as a positive
    // value.
    if (v < 0.0) std::snprintf(buf, sizeof buf, "-%05.2f", -v);
    return buf;
}

void OptionsWindowController::RefreshValueOf(Text* text, float value) { SetText(text, FormatValue(value)); }
void OptionsWindowController::CameraSensitivityChange(float v) { RefreshValueOf(cameraSensText.Get(), v); }
void OptionsWindowController::CameraThresholdChange(float v) { RefreshValueOf(cameraThresholdText.Get(), v); }
void OptionsWindowController::MovementKnobPositionChange(float v) { RefreshValueOf(movementKnobText.Get(), v); }
void OptionsWindowController::CameraFovPositionChange(float v) { RefreshValueOf(cameraFovText.Get(), v); }

void OptionsWindowController::Open() {
    GetGameObject()->SetActive(true);
    // Each opening starts on the game page, even if the window was closed on the controls page.
    ShowGamePage();
}

void OptionsWindowController::Close() {
    // Ends a pending key request before the window goes, and stores none of the slider changes.
    StopListening();
    GetGameObject()->SetActive(false);
}

void OptionsWindowController::OnEnable() {
    // A window made from the prefab knows no scene objects: it finds the player's controls.
    if (!rotationController || !joystick)
        if (auto* input = FindObjectOfType<PlayerInputController>()) {
            if (!rotationController) rotationController = input->CharacterRotationPlane();
            if (!joystick) joystick = input->MovementJoystick();
        }
    // Wiring comes before the values are filled in, because the frame rate text is written by its
    // slider's listener.
    Wire();
    // The rows are built once and kept for later openings. With no template or no columns the list
    // stays empty and the next enable tries again.
    if (rows_.empty()) BuildBindingRows();
    AdjustSlidersToCurrentValues();
    RefreshBindingRows();
    ShowStatus("");
    // The marks follow the page that is really active, since a window enabled without Open does
    // not pass through ShowGamePage.
    bool controls = controlsPage && controlsPage->ActiveSelf();
    MarkTab(gamePageButton.Get(), !controls);
    MarkTab(controlsPageButton.Get(), controls);
}

void OptionsWindowController::OnDisable() {
    // The window can be disabled without Close. Without this call the navigator would be left in
    // its listening state.
    StopListening();
    wiring_.clear();
}

void OptionsWindowController::Wire() {
    // Clearing first keeps a second call from connecting a control twice. The row buttons are held
    // apart in rowWiring_, because the rows are not rebuilt at each enable.
    wiring_.clear();
    auto slider = [&](const Ref<Slider>& s, auto&& f) {
        if (Slider* x = s.Get()) wiring_.push_back(Connect(x->onValueChanged, f));
    };
    slider(cameraSensSlider, [this](float v) { CameraSensitivityChange(v); });
    slider(cameraThresholdSlider, [this](float v) { CameraThresholdChange(v); });
    slider(movementKnobSlider, [this](float v) { MovementKnobPositionChange(v); });
    slider(cameraFovSlider, [this](float v) { CameraFovPositionChange(v); });
    slider(masterVolumeSlider, [this](float v) { SetText(masterVolumeText.Get(), Percent(v)); });
    slider(musicVolumeSlider, [this](float v) { SetText(musicVolumeText.Get(), Percent(v)); });
    slider(effectsVolumeSlider, [this](float v) { SetText(effectsVolumeText.Get(), Percent(v)); });
    slider(interfaceScaleSlider, [this](float v) { SetText(interfaceScaleText.Get(), ScaleText(v)); });
    slider(deadZoneSlider, [this](float v) { SetText(deadZoneText.Get(), Percent(v)); });
    slider(frameRateCapSlider, [this](float v) {
        // Rounds the slider's position and keeps it inside the list: 3 picks 90, and a position
        // past the end picks 240. ApplySettings does the same sum, so the rate shown is the rate
        // stored.
        int i = std::clamp(static_cast<int>(std::lround(v)), 0, static_cast<int>(FrameRateSteps().size()) - 1);
        int cap = FrameRateSteps()[static_cast<size_t>(i)];
        if (Text* t = frameRateCapText.Get()) {
            // No cap is shown by a phrase key rather than by a number, which leaves the wording to
            // the phrase table.
            if (cap == 0) t->SetPhraseKey("OptionsFrameRateNoCap");
            else t->SetText(std::to_string(cap));
        }
    });
    auto button = [&](const Ref<Button>& b, auto&& f) {
        if (Button* x = b.Get()) wiring_.push_back(Connect(x->onClick, f));
    };
    button(saveButton, [this] { ApplySettings(); });
    button(cancelButton, [this] { Close(); });
    button(gamePageButton, [this] { ShowGamePage(); });
    button(controlsPageButton, [this] { ShowControlsPage(); });
    button(resetBindingsButton, [this] { ResetBindings(); });
    // Redraws the rows when bindings change, which is how ResetBindings can leave the drawing to
    // this event.
    wiring_.push_back(Connect(InputBindings::OnBindingsChanged, [this] { RefreshBindingRows(); }));
}

void OptionsWindowController::AdjustSlidersToCurrentValues() {
    // The live values where the scene has them, else what is stored; each shown as the
    // slider holds it, so a value beyond the range reads as the range's end.
    PlayerRotation* rotation = rotationController.Get();
    // The two camera values come from the player's rotation component when there is one, as it may
    // differ from what is stored.
    float sens = rotation ? rotation->RotationSpeed()
                          : Settings::GetFloat(GlobalVariables::CameraSensitivity, 4.0f);
    float threshold = rotation ? rotation->RotationThreshold()
                               : Settings::GetFloat(GlobalVariables::CameraThreshold, 0.25f);
    float knob = static_cast<float>(PlayerPrefs::MovementKnobOffset());
    // The stick's place is read from x alone, matching ApplySettings, which writes one number to
    // both x and y.
    if (Joystick* j = joystick.Get())
        if (auto* r = j->GetComponent<RectTransform>()) knob = r->anchoredPosition.x;
    float fov = static_cast<float>(PlayerPrefs::CameraFov());
    // The player's own camera, not whichever is main (the arena looks from overhead).
    if (MainCameraController* main = MainCameraController::Instance())
        if (Camera* cam = main->GetComponent<Camera>()) fov = cam->fieldOfView;

    // Each text is given what Show returns, not the value passed in, so text and slider agree
    // after clamping. A missing slider hands the value back unchanged.
    RefreshValueOf(cameraSensText.Get(), Show(cameraSensSlider.Get(), sens));
    RefreshValueOf(cameraThresholdText.Get(), Show(cameraThresholdSlider.Get(), threshold));
    RefreshValueOf(movementKnobText.Get(), Show(movementKnobSlider.Get(), knob));
    RefreshValueOf(cameraFovText.Get(), Show(cameraFovSlider.Get(), fov));

    SetText(masterVolumeText.Get(), Percent(Show(masterVolumeSlider.Get(), StoredOptions::MasterVolume())));
    SetText(musicVolumeText.Get(), Percent(Show(musicVolumeSlider.Get(), StoredOptions::MusicVolume())));
    SetText(effectsVolumeText.Get(), Percent(Show(effectsVolumeSlider.Get(), StoredOptions::EffectsVolume())));
    SetText(interfaceScaleText.Get(), ScaleText(Show(interfaceScaleSlider.Get(), StoredOptions::InterfaceScale())));
    SetText(deadZoneText.Get(), Percent(Show(deadZoneSlider.Get(), StoredOptions::ControllerDeadZone())));
    // The cap's step: the first step at or above the stored cap (a hand-edited 75 shows 90).
    int cap = StoredOptions::FrameRateCap();
    const auto& steps = FrameRateSteps();
    size_t step = 0;
    if (cap > 0) {
        // Begins at the last step, so a stored cap above every step, such as 300, shows as 240.
        // Zero or a negative cap skips the search and stays on the first step, no cap.
        step = steps.size() - 1;
        for (size_t i = 1; i < steps.size(); ++i)
            if (steps[i] >= cap) {
                step = i;
                break;
            }
    }
    if (Slider* s = frameRateCapSlider.Get()) {
        s->SetValueWithoutNotify(static_cast<float>(step));
        // The value was set silently, so the event is raised by hand to let the listener from Wire
        // write the text. It passes the value the slider really holds.
        s->onValueChanged(s->Value());
    }
    auto toggle = [](const Ref<Toggle>& t, bool on) {
        // Set without notifying, so filling the window in does not count as the player's change.
        if (Toggle* x = t.Get()) x->SetIsOnWithoutNotify(on);
    };
    toggle(fullscreenToggle, StoredOptions::Fullscreen());
    toggle(vsyncToggle, StoredOptions::VSync());
    toggle(cameraShakeToggle, CameraShake::Enabled());
    toggle(muteUnfocusedToggle, StoredOptions::MuteWhenUnfocused());
    toggle(pauseUnfocusedToggle, StoredOptions::PauseWhenUnfocused());
}

void OptionsWindowController::ApplySettings() {
    // These four are written even when their slider is missing, using the fallback given here. The
    // options further down are skipped when they have no control, so their stored values stay.
    float sens = ValueOr(cameraSensSlider.Get(), 4.0f);
    float threshold = ValueOr(cameraThresholdSlider.Get(), 0.25f);
    float knob = ValueOr(movementKnobSlider.Get(), static_cast<float>(PlayerPrefs::DefaultMovementKnobOffset));
    float fov = ValueOr(cameraFovSlider.Get(), static_cast<float>(PlayerPrefs::DefaultCameraFov));
    // Sensitivity and the threshold keep their decimals; the stick and the view are whole.
    Settings::SetFloat(GlobalVariables::CameraSensitivity, sens);
    Settings::SetFloat(GlobalVariables::CameraThreshold, threshold);
    Settings::SetInt(GlobalVariables::MovementKnobOffset, static_cast<int>(knob));
    Settings::SetInt(GlobalVariables::CameraFov, static_cast<int>(fov));

    if (masterVolumeSlider) Settings::SetFloat(StoredOptions::MasterVolumeKey, masterVolumeSlider->Value());
    if (musicVolumeSlider) Settings::SetFloat(StoredOptions::MusicVolumeKey, musicVolumeSlider->Value());
    if (effectsVolumeSlider) Settings::SetFloat(StoredOptions::EffectsVolumeKey, effectsVolumeSlider->Value());
    if (interfaceScaleSlider) Settings::SetFloat(StoredOptions::InterfaceScaleKey, interfaceScaleSlider->Value());
    if (deadZoneSlider) Settings::SetFloat(StoredOptions::ControllerDeadZoneKey, deadZoneSlider->Value());
    if (Slider* s = frameRateCapSlider.Get()) {
        int i = std::clamp(static_cast<int>(std::lround(s->Value())), 0, static_cast<int>(FrameRateSteps().size()) - 1);
        // Stores the rate itself, not the position, so a stored cap keeps its meaning if the list
        // of steps changes.
        Settings::SetInt(StoredOptions::FrameRateCapKey, FrameRateSteps()[static_cast<size_t>(i)]);
    }
    auto toggle = [](const Ref<Toggle>& t, const std::string& key) {
        // On and off are stored as 1 and 0.
        if (Toggle* x = t.Get()) Settings::SetInt(key, x->IsOn() ? 1 : 0);
    };
    toggle(fullscreenToggle, StoredOptions::FullscreenKey);
    toggle(vsyncToggle, StoredOptions::VSyncKey);
    toggle(muteUnfocusedToggle, StoredOptions::MuteWhenUnfocusedKey);
    toggle(pauseUnfocusedToggle, StoredOptions::PauseWhenUnfocusedKey);
    if (Toggle* t = cameraShakeToggle.Get()) CameraShake::SetEnabled(t->IsOn());
    if (!Settings::Save()) Log::Warn("options: the settings could not be written; they hold until the game ends");

    // The live objects are updated as well as the settings, so the change shows in the current
    // scene. Each is optional, as the window also opens where there is no player.
    if (PlayerRotation* r = rotationController.Get()) {
        r->SetRotationSpeed(sens);
        r->SetRotationThreshold(threshold);
    }
    if (Joystick* j = joystick.Get())
        if (auto* rect = j->GetComponent<RectTransform>()) rect->anchoredPosition = Vector2(knob, knob);
    // Neither this call nor the one below is given a value, and both come after the settings have
    // been stored.
    if (MainCameraController* cam = MainCameraController::Instance()) cam->SetFov();
    StoredOptions::Apply();
    Close();
}

void OptionsWindowController::ShowGamePage() {
    // Leaving the controls page gives up a pending request, since its prompt would no longer be
    // visible.
    StopListening();
    if (GameObject* g = gamePage.Get()) g->SetActive(true);
    if (GameObject* g = controlsPage.Get()) g->SetActive(false);
    MarkTab(gamePageButton.Get(), true);
    MarkTab(controlsPageButton.Get(), false);
}

void OptionsWindowController::ShowControlsPage() {
    if (GameObject* g = gamePage.Get()) g->SetActive(false);
    if (GameObject* g = controlsPage.Get()) g->SetActive(true);
    MarkTab(gamePageButton.Get(), false);
    MarkTab(controlsPageButton.Get(), true);
    // Bindings are drawn afresh as the page comes into view.
    RefreshBindingRows();
}

void OptionsWindowController::BuildBindingRows() {
    GameObject* templ = bindingRowTemplate.Get();
    if (!templ) return;
    // The template is a pattern for copies and stays hidden. Each copy is switched on after it is
    // made.
    templ->SetActive(false);
    const auto& actions = InputBindings::Actions();
    // The left column takes the extra row when the count is odd: seven actions give four on the
    // left and three on the right. Actions whose column is missing get no row.
    size_t half = (actions.size() + 1) / 2;
    for (size_t i = 0; i < actions.size(); ++i) {
        GameObject* column = (i < half ? bindingRowsLeft : bindingRowsRight).Get();
        if (!column) continue;
        GameObject* row = Instantiate(templ, column->GetTransform());
        row->SetName("Row" + actions[i].name);
        row->SetActive(true);
        Row r{actions[i].name, {}, {}};
        if (Transform* t = row->GetTransform()->Find("Label"))
            if (auto* text = t->GetGameObject()->GetComponent<Text>()) text->SetPhraseKey("Action" + actions[i].name);
        // The click handlers keep their own copy of the name, because r is moved into rows_ at the
        // end of each pass.
        std::string action = actions[i].name;
        if (Transform* t = row->GetTransform()->Find("Key")) {
            auto* b = t->GetGameObject()->GetComponent<Button>();
            // An action without a default key cannot be given one here: its button is dimmed and
            // RefreshBindingRows shows a dash.
            if (b && !actions[i].defaultKey.empty())
                rowWiring_.push_back(Connect(b->onClick, [this, action] { ListenForKey(action); }));
            else if (b)
                b->SetInteractable(false);
            if (Transform* l = t->Find("Label")) r.keyText = l->GetGameObject()->GetComponent<Text>();
        }
        if (Transform* t = row->GetTransform()->Find("Pad")) {
            auto* b = t->GetGameObject()->GetComponent<Button>();
            // The same rule for the controller half, judged by the default button. An action can
            // be open to change on one side and fixed on the other.
            if (b && !actions[i].defaultButton.empty())
                rowWiring_.push_back(Connect(b->onClick, [this, action] { ListenForButton(action); }));
            else if (b)
                b->SetInteractable(false);
            if (Transform* l = t->Find("Label")) r.buttonText = l->GetGameObject()->GetComponent<Text>();
        }
        rows_.push_back(std::move(r));
    }
}

void OptionsWindowController::RefreshBindingRows() {
    auto show = [](Text* t, const std::string& name) {
        if (!t) return;
        if (name.empty()) {
            t->SetPhraseKey("OptionsUnbound");
            return;
        }
        std::string shown = name;  // "w" reads W, "escape" Escape
        // The empty name was dealt with above, so there is a first character. The cast is needed
        // because toupper takes no negative character values other than EOF.
        shown[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(shown[0])));
        t->SetText(shown);
    };
    for (Row& r : rows_) {
        // At most one half of one row shows the prompt: listenAction_ names the row and
        // listenButton_ picks the half. With listenAction_ empty, the rows show their bindings.
        bool waitingKey = listenAction_ == r.action && !listenButton_;
        bool waitingPad = listenAction_ == r.action && listenButton_;
        if (waitingKey) {
            if (Text* t = r.keyText.Get()) t->SetPhraseKey("OptionsPressAKey");
        } else if (InputBindings::FindAction(r.action)->defaultKey.empty()) {
            if (Text* t = r.keyText.Get()) t->SetText("-");
        } else {
            show(r.keyText.Get(), InputBindings::Key(r.action));
        }
        if (waitingPad) {
            if (Text* t = r.buttonText.Get()) t->SetPhraseKey("OptionsPressAButton");
        } else if (InputBindings::FindAction(r.action)->defaultButton.empty()) {
            if (Text* t = r.buttonText.Get()) t->SetText("-");
        } else {
            show(r.buttonText.Get(), InputBindings::Button(r.action));
        }
    }
}

// An empty key clears the line. With an action given, its translated name follows the message, so
// a conflict can say which action already holds the key.
void OptionsWindowController::ShowStatus(const std::string& phraseKey, const std::string& action) {
    Text* t = bindingStatusText.Get();
    if (!t) return;
    if (phraseKey.empty()) {
        t->SetText("");
        return;
    }
    std::string s = Localisation::Translate(phraseKey);
    if (!action.empty()) s += " " + Localisation::Translate("Action" + action);
    t->SetText(s);
}

void OptionsWindowController::ListenForKey(const std::string& action) {
    listenAction_ = action;
    listenButton_ = false;
    // Remembers the frame of the click, so Update does not take the press that chose this row as
    // the new key.
    listenFrame_ = Time::frameCount;
    // Tells the navigator that the next press belongs to this window. StopListening takes it back.
    FocusNavigator::Current().listening = true;
    ShowStatus("OptionsPressAKeyHint");
    RefreshBindingRows();
}

void OptionsWindowController::ListenForButton(const std::string& action) {
    listenAction_ = action;
    // The same steps as ListenForKey, with this flag sending Update to the controller's buttons
    // instead. Starting one request replaces the other, as both share listenAction_.
    listenButton_ = true;
    listenFrame_ = Time::frameCount;
    FocusNavigator::Current().listening = true;
    ShowStatus("OptionsPressAButtonHint");
    RefreshBindingRows();
}

void OptionsWindowController::StopListening() {
    // Many paths call this, often with nothing pending. Returning early spares them the redraw and
    // leaves the navigator's flag alone.
    if (listenAction_.empty()) return;
    listenAction_.clear();
    // OnDisable also leads here, so the navigator is asked for only while there is a world.
    if (World::Current()) FocusNavigator::Current().listening = false;
    RefreshBindingRows();
}

void OptionsWindowController::ResetBindings() {
    // A request still pending would otherwise survive the reset and bind the next press over a
    // default.
    StopListening();
    InputBindings::ResetToDefaults();
    // Saved at once, so the reset holds even if the window is then closed with Cancel.
    Settings::Save();
    ShowStatus("OptionsBindingsReset");
}

void OptionsWindowController::Update() {
    // Idle unless a row is waiting, and idle for the rest of the frame in which the wait began.
    if (listenAction_.empty() || Time::frameCount == listenFrame_) return;
    // Escape (or Back on a controller) gives up and keeps the binding.
    if (Input::GetRawKeyDown("escape") || Input::GetRawButtonDown("Back")) {
        StopListening();
        ShowStatus("");
        return;
    }
    // Only the awaited kind of input counts: a key pressed while a button is awaited changes
    // nothing, apart from Escape above. An empty answer means keep waiting.
    std::string pressed = listenButton_ ? Input::ButtonDownThisFrame() : Input::KeyDownThisFrame();
    if (pressed.empty()) return;
    // Copied before StopListening clears listenAction_. The name of a clashing action comes back
    // in conflict.
    std::string action = listenAction_, conflict;
    bool ok = listenButton_ ? InputBindings::TryBindButton(action, pressed, &conflict)
                            : InputBindings::TryBindKey(action, pressed, &conflict);
    // Listening ends whether or not the binding was accepted, so after a refusal the player has to
    // choose the row again. The redraw inside it replaces the prompt with the binding now in
    // force.
    StopListening();
    if (ok) {
        // A refused press leaves nothing to save. It reports the clashing action when there is
        // one, and a general refusal otherwise.
        Settings::Save();
        ShowStatus("");
    } else if (!conflict.empty()) {
        ShowStatus("OptionsBindingTaken", conflict);
    } else {
        ShowStatus("OptionsBindingRefused");
    }
}

}  // namespace gn::game
