/*
 * Keeps one UI control focused and turns keys, D-pad and stick into moves, presses and going back.
 * No window registers itself: a raycast at each control's centre decides what can be reached, and
 * a backdrop as large as the canvas is what marks a window. FrameStart drives it all: it first
 * gives up a focus that can no longer stand, then restores or places one, and only then acts on
 * the input. Focus changes go through SetFocus, which keeps the outline and the window flag in
 * step, so whatever must be remembered about the old control is stored before that call.
 */
#include "platform/ui/FocusNavigator.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/core/Behaviour.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/BackButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"

namespace gn {

namespace {

// The first two are seconds, compared with summed unscaled frame times; the last is how far the
// stick must be pushed to count, compared with its axes and its length.
constexpr float kRepeatDelay = 0.4f, kRepeatEvery = 0.09f, kStickPush = 0.6f;
constexpr size_t kRemembered = 16;
const Color kOutlineColour{1.0f, 0.86f, 0.3f, 1.0f};
const Color kOutlineShadow{0.05f, 0.05f, 0.08f, 0.9f};
const Color kFocusShade{1.0f, 1.0f, 1.0f, 0.16f};

// In screen space with y growing upwards, which the row sorting and Move::Up both rely on.
Vector2 Centre(Selectable* s) {
    auto* r = s->GetComponent<RectTransform>();
    if (!r) return Vector2(0.0f);
    Rect rect = r->ScreenRect();
    return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
}

// The object itself counts as within, and a null object is within nothing, so a raycast that hits
// nothing fails the test.
bool IsWithin(GameObject* object, GameObject* ancestor) {
    for (Transform* t = object ? object->GetTransform() : nullptr; t; t = t->Parent())
        if (t->GetGameObject() == ancestor) return true;
    return false;
}

// Marked with BackButton, or named "CloseButton", "Back", "cancel", "No" and the like.
bool IsBackButton(Button* b) {
    if (b->GetComponent<BackButton>()) return true;
    std::string name = b->GetGameObject()->Name();
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // "CloseButton" becomes "close" and matches. The size test leaves an object named just
    // "Button" whole instead of cutting it to nothing.
    if (name.size() > 6 && name.ends_with("button")) name.resize(name.size() - 6);
    static const char* kNames[] = {"close", "back", "cancel", "no", "resume"};
    for (const char* n : kNames)
        if (name == n) return true;
    return false;
}

GameObject* Bar(GameObject* parent, const char* name, Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin,
                Vector2 offsetMax, const Color& colour) {
    GameObject* g = GameObject::Create(name, parent->GetScene());
    g->GetTransform()->SetParent(parent->GetTransform(), false);
    auto* r = g->AddComponent<RectTransform>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    // With the pivot in the middle, the offsets from the anchors are centre and size.
    r->pivot = Vector2(0.5f);
    // For the inner top bar the offsets (-6, 3) and (6, 6) give centre (0, 4.5) and size (12, 3):
    // 12 wider than the control and 3 high, since the size adds to the span between the anchors.
    r->anchoredPosition = (offsetMin + offsetMax) * 0.5f;
    r->sizeDelta = offsetMax - offsetMin;
    auto* image = g->AddComponent<Image>();
    image->color = colour;
    // The outer bars reach 9 units beyond the control, where they would otherwise take the pointer
    // from its neighbours.
    image->raycastTarget = false;
    return g;
}

}  // namespace

// Fires on the press, again when the hold passes the delay, then each time it enters a new
// interval. With 0.05 s frames a hold going from 0.38 to 0.43 fires, 0.48 does not (still interval
// 0), and 0.53 does (interval 1). A long frame that skips several intervals still fires once.
bool FocusNavigator::Repeat::Fire(bool down, bool heldNow, float dt) {
    if (down) {
        held = 0.0f;
        return true;
    }
    if (!heldNow) {
        held = 0.0f;
        return false;
    }
    float before = held;
    held += dt;
    if (held < kRepeatDelay) return false;
    float a = std::floor((before - kRepeatDelay) / kRepeatEvery), b = std::floor((held - kRepeatDelay) / kRepeatEvery);
    return before < kRepeatDelay || b > a;
}

FocusNavigator::FocusNavigator() { InputSystem::EnsureForCurrentWorld(); }

FocusNavigator& FocusNavigator::Current() { return World::Current()->GetSystem<FocusNavigator>(); }

// Compares frame numbers, so the answer lapses by itself on the next frame and nothing has to
// reset it. Without a world or a navigator it is false.
bool FocusNavigator::WentBackThisFrame() {
    World* world = World::Current();
    FocusNavigator* n = world ? world->FindSystem<FocusNavigator>() : nullptr;
    return n && n->wentBackFrame_ == Time::frameCount;
}

// Only the centre is tested: a control whose edge is covered still qualifies, while one with no
// raycast target of its own or its children there does not. Without a UiSystem every control
// counts as covered.
bool FocusNavigator::CoveredOrHidden(Selectable* s) {
    if (!s->IsActiveAndEnabled() || !s->IsInteractable()) return true;
    auto* r = s->GetComponent<RectTransform>();
    if (!r) return true;
    Rect rect = r->ScreenRect();
    if (rect.width < 1.0f || rect.height < 1.0f) return true;
    UiSystem* ui = World::Current()->FindSystem<UiSystem>();
    GameObject* hit = ui ? ui->Raycast(Centre(s)) : nullptr;
    return !IsWithin(hit, s->GetGameObject());
}

GameObject* FocusNavigator::WindowOf(Selectable* s) const {
    // The nearest ancestor that spans its canvas and takes the pointer: a window's backdrop.
    GameObject* root = nullptr;
    // The loop runs on to the top without a break, so root ends as the outermost canvas and a
    // nested canvas is not taken for the full area.
    for (Transform* t = s->GetTransform(); t; t = t->Parent())
        if (t->GetGameObject()->GetComponent<Canvas>()) root = t->GetGameObject();
    auto* rootRect = root ? root->GetComponent<RectTransform>() : nullptr;
    if (!rootRect) return nullptr;
    Rect full = rootRect->ScreenRect();
    // Starts above the control and stops below the root, so neither a large control nor a graphic
    // on the canvas itself counts as a window.
    for (Transform* t = s->GetTransform()->Parent(); t && t->GetGameObject() != root; t = t->Parent()) {
        GameObject* g = t->GetGameObject();
        auto* r = g->GetComponent<RectTransform>();
        auto* graphic = g->GetComponent<Graphic>();
        if (!r || !graphic || !graphic->raycastTarget || !graphic->IsActiveAndEnabled()) continue;
        Rect rect = r->ScreenRect();
        // One pixel of slack absorbs rounding: on a 1920 by 1080 canvas a backdrop of 1919 by 1079
        // still counts. Only the size is compared, not the position.
        if (rect.width >= full.width - 1.0f && rect.height >= full.height - 1.0f) return g;
    }
    return nullptr;
}

bool FocusNavigator::InsideWindow(Selectable* s) const { return WindowOf(s) != nullptr; }

std::vector<Selectable*> FocusNavigator::Candidates() {
    std::vector<Selectable*> out;
    for (Selectable* s : FindObjectsOfType<Selectable>())
        if (!CoveredOrHidden(s)) out.push_back(s);
    // Reading order: rows (by centre, in bands of 8 pixels) from the top, left to right.
    auto key = [](Selectable* s) {
        // Centres at y 500 and 497 both fall in band 62 and are ordered by x; one at 495 falls in
        // band 61 and comes after them. The minus sign puts higher rows first.
        Vector2 c = Centre(s);
        return std::pair<float, float>(-std::floor(c.y / 8.0f), c.x);
    };
    std::stable_sort(out.begin(), out.end(), [&](Selectable* a, Selectable* b) { return key(a) < key(b); });
    return out;
}

void FocusNavigator::SetFocus(Selectable* selectable) {
    if (focused_.Get() == selectable) return;
    if (Selectable* old = focused_.Get()) old->SetFocused(false);
    if (GameObject* o = outline_.Get()) World::Current()->Destroy(o);
    outline_ = nullptr;
    focused_ = selectable;
    // Noted now because WindowOf skips inactive backdrops: once the window has closed, Remember
    // could no longer find out that the control was in one.
    focusedInWindow_ = selectable && WindowOf(selectable);
    if (selectable) {
        selectable->SetFocused(true);
        ShowOutline(selectable);
    }
}

void FocusNavigator::ShowOutline(Selectable* s) {
    // A frame around the control (a dark rim outside a bright one, readable on any
    // backdrop) and a light veil over it: shape and shade, not a colour alone.
    GameObject* o = GameObject::Create("FocusOutline", s->GetGameObject()->GetScene());
    o->GetTransform()->SetParent(s->GetTransform(), false);
    auto* r = o->AddComponent<RectTransform>();
    r->StretchToParent();
    // Keeps a layout group on the control from arranging the frame as if it were content.
    o->AddComponent<LayoutElement>()->ignoreLayout = true;
    const float w = 3.0f, gap = 3.0f;
    Bar(o, "Shade", {0, 0}, {1, 1}, {0, 0}, {0, 0}, kFocusShade);
    for (int ring = 0; ring < 2; ++ring) {
        // The bright ring runs from 3 to 6 units outside the control and the dark one from 6 to 9.
        // Top and bottom bars span the corners; left and right stop at the inner edge, so the bars
        // of a ring do not overlap.
        float out = gap + w * static_cast<float>(ring + 1), in = out - w;
        const Color& c = ring == 0 ? kOutlineColour : kOutlineShadow;
        Bar(o, "Top", {0, 1}, {1, 1}, {-out, in}, {out, out}, c);
        Bar(o, "Bottom", {0, 0}, {1, 0}, {-out, -out}, {out, -in}, c);
        Bar(o, "Left", {0, 0}, {0, 1}, {-out, -in}, {-in, in}, c);
        Bar(o, "Right", {1, 0}, {1, 1}, {in, -in}, {out, in}, c);
    }
    outline_ = o;
}

void FocusNavigator::Navigate(Move move) {
    std::vector<Selectable*> all = Candidates();
    if (all.empty()) {
        SetFocus(nullptr);
        return;
    }
    Selectable* current = focused_.Get();
    auto at = std::find(all.begin(), all.end(), current);
    if (at == all.end()) {
        // Without a reachable focus the move only places one. AutoFocus may decline while the game
        // is played, and then the first candidate is taken.
        AutoFocus(all);
        if (!focused_) SetFocus(all.front());
        return;
    }
    if (move == Move::Next || move == Move::Previous) {
        ptrdiff_t n = static_cast<ptrdiff_t>(all.size()), i = at - all.begin();
        // Adding n - 1 steps back without going negative: with 5 controls, Previous from 0 gives
        // 4, and Next from 4 gives 0.
        i = (i + (move == Move::Next ? 1 : n - 1)) % n;
        SetFocus(all[static_cast<size_t>(i)]);
        return;
    }
    if (auto* slider = dynamic_cast<Slider*>(current); slider && (move == Move::Left || move == Move::Right)) {
        bool horizontal = slider->direction == SliderDirection::LeftToRight || slider->direction == SliderDirection::RightToLeft;
        if (horizontal) {
            // A range of 0 to 1 moves by 0.05 a step. Left and right stay with a horizontal slider
            // even at its end, so only up, down and Tab leave it; a vertical slider is left in any
            // direction.
            float step = slider->wholeNumbers ? 1.0f : (slider->maxValue - slider->minValue) / 20.0f;
            // The two tests cancel out on a right-to-left slider: Right lowers its value there and
            // Left raises it.
            bool increase = (move == Move::Right) != (slider->direction == SliderDirection::RightToLeft);
            slider->SetValue(slider->Value() + (increase ? step : -step));
            return;
        }
    }
    Vector2 dir = move == Move::Up ? Vector2(0, 1) : move == Move::Down ? Vector2(0, -1) : move == Move::Left ? Vector2(-1, 0) : Vector2(1, 0);
    Vector2 from = Centre(current);
    Selectable* best = nullptr;
    float bestScore = 0.0f;
    for (Selectable* s : all) {
        if (s == current) continue;
        Vector2 d = Centre(s) - from;
        float along = d.x * dir.x + d.y * dir.y;
        // Controls behind, or level to within a pixel, are no target, so a move never goes
        // backwards or wraps round.
        if (along <= 1.0f) continue;
        // Moving right, a control 200 ahead in the same row scores 200, while one 120 ahead and 50
        // lower scores 120 + 150 = 270 and loses.
        float across = std::abs(d.x * dir.y - d.y * dir.x);
        // Straight ahead wins over nearer but far to the side: a tab in the same row
        // beats a slider a little nearer but a row lower.
        float score = along + across * 3.0f;
        // On equal scores the earlier control in reading order stays.
        if (!best || score < bestScore) best = s, bestScore = score;
    }
    if (best) SetFocus(best);
}

void FocusNavigator::Submit() {
    Selectable* s = focused_.Get();
    // Tested again here because Submit can be called on its own, and a button behind a window must
    // not be pressed.
    if (!s || CoveredOrHidden(s)) return;
    Ref<Selectable> keep(s);
    if (auto* b = dynamic_cast<Button*>(s)) b->Press();
    else if (auto* t = dynamic_cast<Toggle*>(s)) t->SetIsOn(!t->IsOn());
}

// Returns false and leaves wentBackFrame_ alone when no back button is found, so a window's own
// Escape handling still sees the key as free.
bool FocusNavigator::Back() {
    std::vector<Selectable*> all = Candidates();
    Selectable* from = focused_.Get();
    if (!from || std::find(all.begin(), all.end(), from) == all.end()) from = nullptr;
    // The window of the focused control, else the window on top (the one whose controls
    // are not covered).
    GameObject* window = from ? WindowOf(from) : nullptr;
    // Also reached when the focused control is outside any window: a window that is showing then
    // takes precedence.
    if (!window)
        for (Selectable* s : all)
            if ((window = WindowOf(s))) break;
    for (Selectable* s : all) {
        auto* b = dynamic_cast<Button*>(s);
        if (!b || !IsBackButton(b)) continue;
        if (window && !IsWithin(b->GetGameObject(), window)) continue;
        if (!window && from && WindowOf(b)) continue;
        // Stamped before the press, so code run by the button already gets true from
        // WentBackThisFrame.
        wentBackFrame_ = Time::frameCount;
        b->Press();
        return true;
    }
    return false;
}

void FocusNavigator::AutoFocus(std::vector<Selectable*>& candidates) {
    // The window on top first, and in it the first control in reading order.
    for (Selectable* s : candidates)
        if (InsideWindow(s)) {
            SetFocus(s);
            return;
        }
    // Outside a window the focus is placed only when the game is not being played; an unset
    // playerIsPlaying counts as not playing. The focus can therefore stay empty after this call.
    if (!playerIsPlaying || !playerIsPlaying()) {
        if (!candidates.empty()) SetFocus(candidates.front());
    }
}

void FocusNavigator::Remember(bool covered) {
    Selectable* s = focused_.Get();
    if (!s) return;
    // Drops dead references and the control's older entry, so it appears once at most and a new
    // entry is the latest.
    std::erase_if(earlier_, [s](const Ref<Selectable>& r) { return !r || r.Get() == s; });
    // A control that closed its own window is not wanted back: the window opens afresh.
    if (covered || !focusedInWindow_) earlier_.push_back(Ref<Selectable>(s));
    // At most one entry was added since the last trim, so removing the oldest one is enough.
    if (earlier_.size() > kRemembered) earlier_.erase(earlier_.begin());
}

void FocusNavigator::OfferFocus(Selectable* selectable) {
    InputDevice device = Input::LastUsedDevice();
    if (device != InputDevice::Keyboard && device != InputDevice::Controller) return;
    // Must come before SetFocus, as it reads the control that is about to lose the focus.
    Remember(false);
    SetFocus(selectable);
}

void FocusNavigator::Lose(bool covered) {
    Selectable* s = focused_.Get();
    if (!s) return;
    Remember(covered);
    // A covered control still exists and is found again through earlier_, so the search for a
    // nearby replacement is kept for controls that went away.
    vanished_ = covered ? nullptr : s;
    vanishedAt_ = Centre(s);
    SetFocus(nullptr);
}

bool FocusNavigator::Recover(const std::vector<Selectable*>& candidates) {
    Ref<Selectable> vanished = vanished_;
    // Cleared at once, so the search by distance is tried a single time, while earlier_ is kept
    // and can be tried again on later frames.
    vanished_ = nullptr;
    for (auto it = earlier_.rbegin(); it != earlier_.rend(); ++it)
        if (Selectable* s = it->Get(); s && std::find(candidates.begin(), candidates.end(), s) != candidates.end()) {
            SetFocus(s);
            return true;
        }
    // Only when the control's own part of the window is still shown (an unlock button
    // giving way to a select button), not when a whole view was swapped for another.
    Selectable* gone = vanished.Get();
    Transform* parent = gone ? gone->GetTransform()->Parent() : nullptr;
    if (!parent || !parent->GetGameObject()->ActiveInHierarchy()) return false;
    GameObject* window = WindowOf(gone);
    Selectable* best = nullptr;
    float bestDistance = 0.0f;
    for (Selectable* s : candidates) {
        // Two controls outside any window match as well, since both give null.
        if (WindowOf(s) != window) continue;
        float d = Vec2::Magnitude(Centre(s) - vanishedAt_);
        if (!best || d < bestDistance) best = s, bestDistance = d;
    }
    if (best) SetFocus(best);
    return best != nullptr;
}

void FocusNavigator::FrameStart() {
    if (Selectable* s = focused_.Get(); s && (!s->IsActiveAndEnabled() || !s->IsInteractable())) Lose(false);
    // If the control itself is gone, focused_ already reads null and SetFocus(nullptr) would
    // return early, so the outline is removed here.
    if (focused_.Get() == nullptr && outline_) {
        if (GameObject* o = outline_.Get()) World::Current()->Destroy(o);
        outline_ = nullptr;
    }
    InputDevice device = Input::LastUsedDevice();
    if (device == InputDevice::Mouse || device == InputDevice::Touch) {
        // Cleared without Remember, so a control left by moving to the mouse or touch is not noted
        // for recovery.
        SetFocus(nullptr);
        return;
    }
    if (listening) {
        // Escape ends the listening; no window behind may take it too.
        if (Input::GetRawKeyDown("escape") || Input::GetRawButtonDown("Back")) wentBackFrame_ = Time::frameCount;
        return;
    }
    if (device == InputDevice::None) return;

    bool playing = playerIsPlaying && playerIsPlaying();
    float dt = Time::unscaledDeltaTime;
    Vector2 stick(Input::GetAxis("LeftStickX"), Input::GetAxis("LeftStickY"));
    bool shift = Input::GetRawKey("left shift") || Input::GetRawKey("right shift");
    bool tab = Input::GetRawKeyDown("tab");
    bool submit = Input::GetRawKeyDown("return") || Input::GetRawKeyDown("enter") || Input::GetRawButtonDown("A");
    bool back = Input::GetRawKeyDown("escape") || Input::GetRawButtonDown("B");
    auto held = [&](const char* key, const char* pad, bool stickHeld) {
        return Input::GetRawButton(pad) || stickHeld || (Input::GetRawKey(key) && allowArrows_);
    };
    // Turns the stick's position into a press by comparing it with the last frame. It updates
    // stickWas_, so call it once a frame for each direction. Like held, it reads allowArrows_ when
    // called, after this frame's value has been set.
    auto pressed = [&](const char* key, const char* pad, bool stickNow, int stickIndex) {
        bool stickEdge = stickNow && !stickWas_[stickIndex];
        stickWas_[stickIndex] = stickNow;
        return Input::GetRawButtonDown(pad) || stickEdge || (Input::GetRawKeyDown(key) && allowArrows_);
    };
    // Here allowArrows_ is still last frame's value, because the new one depends on the
    // candidates, which are gathered below.
    bool anything = tab || submit || back || Input::GetRawButton("DPadUp") || Input::GetRawButton("DPadDown") ||
                    Input::GetRawButton("DPadLeft") || Input::GetRawButton("DPadRight") ||
                    (allowArrows_ && (Input::GetRawKey("up") || Input::GetRawKey("down") || Input::GetRawKey("left") ||
                                      Input::GetRawKey("right") || Vec2::Magnitude(stick) > kStickPush));
    // Candidates reads screen rectangles and raycasts, so the layout must be current before a key
    // acts on them. Idle frames skip this cost.
    if (anything) World::Current()->GetSystem<UiSystem>().Layout();
    std::vector<Selectable*> candidates = Candidates();
    // A control covered by a window opened over it gives up the focus.
    if (focused_ && std::find(candidates.begin(), candidates.end(), focused_.Get()) == candidates.end())
        Lose(true);
    // While the game is played the arrows and the stick steer it; inside a window they navigate.
    bool inWindow = false;
    for (Selectable* s : candidates)
        if (InsideWindow(s)) {
            inWindow = true;
            break;
        }
    allowArrows_ = !playing || inWindow;
    bool stickAllowed = allowArrows_;
    // A lost focus comes back by itself where it can (never onto the game's own buttons
    // while it is played).
    if (!focused_ && (vanished_ || !earlier_.empty()) && allowArrows_ && Recover(candidates) && anything && !back &&
        !submit)
        return;
    // The first key only shows where the focus is.
    if (!focused_ && inWindow) {
        AutoFocus(candidates);
        // Enter is swallowed here, so it cannot press a control the player has not yet seen
        // focused. Escape goes through and can close the window at once.
        if (focused_ && anything && !back) return;
    }
    if (!anything) {
        // The stick is at rest, so its next push counts as a fresh press.
        for (bool& w : stickWas_) w = false;
        return;
    }

    // Each axis is tested alone: a push of (0.5, 0.5) has length 0.71 and counts as input above,
    // yet moves nothing, while (0.7, 0.7) moves both up and right.
    bool stickUp = stickAllowed && stick.y > kStickPush, stickDown = stickAllowed && stick.y < -kStickPush;
    bool stickLeft = stickAllowed && stick.x < -kStickPush, stickRight = stickAllowed && stick.x > kStickPush;
    Ref<Selectable> before = focused_;
    if (tab) Navigate(shift ? Move::Previous : Move::Next);
    if (up_.Fire(pressed("up", "DPadUp", stickUp, 0), held("up", "DPadUp", stickUp), dt)) Navigate(Move::Up);
    if (down_.Fire(pressed("down", "DPadDown", stickDown, 1), held("down", "DPadDown", stickDown), dt)) Navigate(Move::Down);
    if (left_.Fire(pressed("left", "DPadLeft", stickLeft, 2), held("left", "DPadLeft", stickLeft), dt)) Navigate(Move::Left);
    if (right_.Fire(pressed("right", "DPadRight", stickRight, 3), held("right", "DPadRight", stickRight), dt))
        Navigate(Move::Right);
    // If a move in this same frame changed the focus, Enter is ignored rather than pressing the
    // control just reached. With no focus, Enter only places one.
    if (submit && focused_ && focused_ == before) Submit();
    else if (submit && !focused_ && allowArrows_) Navigate(Move::Next);
    if (back) Back();
}

}  // namespace gn
