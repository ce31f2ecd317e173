// Keyboard and controller use of every window: one control holds the focus, arrows / Tab /
// the D-pad / the left stick move it to the nearest control in that direction, Enter or A
// presses it, Escape or B goes back (presses the window's close, back, cancel or no
// button, or the one marked BackButton), and left / right move a focused slider. Works on any Selectable that
// is active, interactable and not covered by another window, so windows need no code of
// their own. The focused control shows an outline and a lighter shade. When the player
// moves to the mouse or touch the focus goes; when a new window opens while keys or a
// controller are in use, its first control takes the focus.
// It is a platform service (a System) created with the EventSystem, after which it runs.
#pragma once
#include <functional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/System.h"
#include "platform/core/World.h"

namespace gn {

class Selectable;

class FocusNavigator : public System {
public:
    enum class Move { Up, Down, Left, Right, Next, Previous };

    FocusNavigator();
    int Order() const override { return 110; }
    void FrameStart() override;

    static FocusNavigator& Current();
    // Whether the current world's navigator went back this frame (so a window's own
    // Escape handling can stand aside).
    static bool WentBackThisFrame();

    Selectable* Focused() const { return focused_.Get(); }
    void SetFocus(Selectable* selectable);  // null clears
    // Gives the control the focus while keys or a controller are in use (the mouse shows
    // none): for a view that is not a window and should not start on its first control.
    void OfferFocus(Selectable* selectable);
    // The controls that can take the focus now, in reading order (top row first).
    std::vector<Selectable*> Candidates();
    // What the keys and buttons do (tests call these directly).
    void Navigate(Move move);
    void Submit();
    bool Back();

    // While true the player is steering the game (the game says): only Tab, the D-pad,
    // Enter and A/B navigate, so the arrows and the stick stay with the game, and a new
    // window does not take the focus unless it covers the game.
    static inline std::function<bool()> playerIsPlaying;
    // Set while something reads raw keys (rebinding a control): navigation stands aside.
    bool listening = false;

private:
    struct Repeat {
        float held = 0.0f;
        bool Fire(bool down, bool heldNow, float dt);
    };
    bool CoveredOrHidden(Selectable* s);
    bool InsideWindow(Selectable* s) const;
    GameObject* WindowOf(Selectable* s) const;
    void ShowOutline(Selectable* s);
    void AutoFocus(std::vector<Selectable*>& candidates);
    // The focused control went away or a window covered it: remember it, and where it was.
    void Lose(bool covered);
    void Remember(bool covered);
    // Gives the focus back after a loss: to the control that last had it and can take it
    // again (a window closed, a view came back), else, when a control vanished from a
    // window that stays, to the nearest control in that window.
    bool Recover(const std::vector<Selectable*>& candidates);

    Ref<Selectable> focused_;
    std::vector<Ref<Selectable>> earlier_;  // controls that lost the focus, the latest last
    bool focusedInWindow_ = false;  // as it was when the focus came
    Ref<Selectable> vanished_;
    Vector2 vanishedAt_{0.0f};
    Ref<GameObject> outline_;
    int wentBackFrame_ = -1;
    size_t lastCandidateHash_ = 0;
    Repeat up_, down_, left_, right_;
    bool allowArrows_ = true;
    bool stickWas_[4] = {false, false, false, false};
};

}  // namespace gn
