// Touches: fingers beginning, moving and ending, multi-taps, and the mouse as a touch.
#include "platform/core/Time.h"
#include "platform/input/InputInternal.h"

namespace gn {

namespace input_detail {

// Source and key must both match, so a mouse and a finger with equal keys stay apart. The pointer
// goes into the touches vector and must not be kept across a push_back.
TouchRecord* FindTouch(TouchSource src, int64_t key) {
    for (auto& t : S().touches)
        if (t.source == src && t.key == key) return &t;
    return nullptr;
}

bool RealTouchDown() {
    for (auto& t : S().touches)
        if (t.source != TouchSource::Mouse && !t.endedThisFrame) return true;
    return false;
}

// Gives the lowest id no listed touch uses: with 0 and 2 taken it returns 1. Ended touches still
// in the list keep their id taken.
int FreeFingerId() {
    for (int id = 0;; ++id) {
        bool used = false;
        for (auto& t : S().touches) used = used || t.touch.fingerId == id;
        if (!used) return id;
    }
}

// Returns false when the event cannot apply yet because the touch began or ended this frame. A
// down and up fed together thus show as Began first, and the up has to be applied in a later
// frame.
bool ApplyTouch(const Fed& e) {
    State& s = S();
    TouchRecord* r = FindTouch(e.touchSource, e.source);
    switch (e.kind) {
        case Kind::TouchDown: {
            if (r && r->endedThisFrame) return false;  // the same finger again: next frame
            if (r) {
                if (r->beganThisFrame) return false;
                // A down for a finger already held counts as a move to the new position, so no
                // second record with the same key appears.
                Fed move = e;
                move.kind = Kind::TouchMove;
                return ApplyTouch(move);
            }
            TouchRecord t;
            t.source = e.touchSource;
            t.key = e.source;
            t.touch.fingerId = e.touchSource == TouchSource::Scripted ? static_cast<int>(e.source) : FreeFingerId();
            t.touch.position = e.position;
            t.touch.phase = TouchPhase::Began;
            double now = Time::unscaledTime;
            // The gap runs from the last lift to this press, and both time and distance must fit.
            // A press soon after a lift with tapCount 1 gets 2, otherwise counting restarts at 1.
            bool again = now - s.lastTapTime <= kMultiTapSeconds &&
                         Vec2::Distance(e.position, s.lastTapPosition) <= kMultiTapPixels;
            t.touch.tapCount = again ? s.lastTapCount + 1 : 1;
            t.touch.deltaTime = 0.0f;
            t.lastChange = now;
            t.beganThisFrame = t.changedThisFrame = true;
            s.touches.push_back(t);
            return true;
        }
        case Kind::TouchMove: {
            if (!r || r->endedThisFrame) return true;  // nothing down: stray move
            if (r->beganThisFrame) return false;
            Vector2 delta = e.position - r->touch.position;
            if (delta == Vector2(0.0f)) return true;
            // Deltas add up over the moves of one frame: from x = 0, moves to 3 and then 5 add 3 +
            // 2 = 5.
            r->touch.deltaPosition += delta;
            r->touch.position = e.position;
            r->touch.phase = TouchPhase::Moved;
            r->changedThisFrame = true;
            return true;
        }
        case Kind::TouchUp:
        case Kind::TouchCancel: {
            if (!r || r->endedThisFrame) return true;
            if (r->beganThisFrame) return false;
            if (e.kind == Kind::TouchUp) {
                r->touch.deltaPosition += e.position - r->touch.position;
                r->touch.position = e.position;
                r->touch.phase = TouchPhase::Ended;
                s.lastTapTime = Time::unscaledTime;
                s.lastTapPosition = e.position;
                s.lastTapCount = r->touch.tapCount;
            } else {
                // A cancelled touch leaves the last tap's time, place and count alone, so it
                // cannot extend a multi-tap.
                r->touch.phase = TouchPhase::Canceled;
            }
            r->endedThisFrame = r->changedThisFrame = true;
            return true;
        }
        default: return true;
    }
}

}  // namespace input_detail

using namespace input_detail;

int Input::TouchCount() {
    InputSystem::EnsureForCurrentWorld();
    return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index) {
    InputSystem::EnsureForCurrentWorld();
    auto& t = S().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) {
        Touch none;
        none.fingerId = -1;
        none.phase = TouchPhase::Canceled;
        return none;
    }
    return t[static_cast<size_t>(index)].touch;
}

}  // namespace gn
