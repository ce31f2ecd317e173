// Scripted input: keys, touches, the mouse, axes and controller buttons fed by name, as
// tests and the autoplayer do.
#include "platform/input/InputInternal.h"

namespace gn {

using namespace input_detail;

// The name is looked up at the call, so the queued event carries FindKey's result rather than the
// text.
void Input::PressKey(const std::string& name) { Queue(Fed{Kind::Key, FindKey(name), true}); }

void Input::ReleaseKey(const std::string& name) { Queue(Fed{Kind::Key, FindKey(name), false}); }

// The text travels in the event's name field, the same field SetAxis uses for an axis name; the
// kind tells the two apart.
void Input::TypeText(const std::string& text) {
    Fed f{Kind::Text};
    f.name = text;
    Queue(std::move(f));
}

// The finger id goes into the event's source field, which ApplyTouch uses both to find the touch
// again and as the reported id: finger 3 here shows up as fingerId 3.
void Input::TouchDown(int fingerId, const Vector2& pixels) {
    Queue(Fed{Kind::TouchDown, 0, false, TouchSource::Scripted, fingerId, pixels});
}

void Input::TouchMove(int fingerId, const Vector2& pixels) {
    Queue(Fed{Kind::TouchMove, 0, false, TouchSource::Scripted, fingerId, pixels});
}

void Input::TouchUp(int fingerId, const Vector2& pixels) {
    Queue(Fed{Kind::TouchUp, 0, false, TouchSource::Scripted, fingerId, pixels});
}

void Input::TouchCancel(int fingerId) { Queue(Fed{Kind::TouchCancel, 0, false, TouchSource::Scripted, fingerId}); }

void Input::MouseMove(const Vector2& pixels) { Queue(Fed{Kind::MouseMove, 0, false, TouchSource::Scripted, 0, pixels}); }

void Input::MouseButton(int button, bool down) { Queue(Fed{Kind::MouseButton, button, down}); }

void Input::MouseScroll(const Vector2& delta) { Queue(Fed{Kind::MouseScroll, 0, false, TouchSource::Scripted, 0, delta}); }

void Input::SetAxis(const std::string& name, float value) {
    // Stick names are tried first and become controller events of the scripted controller. Any
    // other name is queued as a plain axis, with the value passed on unclamped in both cases.
    int stick = StickAxisIndex(name);
    if (stick >= 0) {
        Fed f{Kind::ControllerAxis, stick, false, TouchSource::Scripted, kScriptedController};
        f.value = value;
        Queue(f);
        return;
    }
    Fed f{Kind::Axis};
    f.name = name;
    f.value = value;
    Queue(f);
}

void Input::ControllerButton(const std::string& name, bool down) {
    Queue(Fed{Kind::ControllerButton, FindControllerButton(name), down, TouchSource::Scripted, kScriptedController});
}

void Input::ReleaseAll() { Queue(Fed{Kind::ReleaseAll}); }

}  // namespace gn
