// Routes pointer input to the UI: each finger (and the mouse) is tracked on its own, so
// two on-screen sticks can be held at once. Each frame, after the input is read, the UI
// is laid out and every pointer is raycast against it; the topmost raycast target gets
// enter/exit, down/up/click and begin-drag/drag/end-drag, sent to the nearest object from
// the hit upwards that handles them (see EventInterfaces.h). A click needs the release on
// the object that took the press; once a drag handed to another object (a scroll list)
// begins, the press no longer clicks.
// It is a platform service (a System), not a scene object: every world with a canvas has
// one. It answers Picking::isPointerOverUi, so presses on the UI stay out of the world.
#pragma once
#include <functional>
#include <vector>

#include "platform/core/System.h"
#include "platform/core/World.h"
#include "platform/ui/PointerEventData.h"

namespace gn {

// One pointer's state this frame, as a pointer source reports it.
struct PointerSample {
    int pointerId = 0;
    Vector2 position{0.0f};
    bool pressed = false;   // went down this frame
    bool released = false;  // went up this frame
    bool canceled = false;  // released without a click (the window lost focus)
    bool touch = true;      // a touch ends with its release; the mouse stays and hovers
    bool leave = false;     // stop hovering (the mouse is standing in for a touch)
    Vector2 scroll{0.0f};
};

class EventSystem : public System {
public:
    using PointerSource = std::function<void(std::vector<PointerSample>&)>;

    EventSystem();
    // After the input system has read this frame's input.
    int Order() const override { return 100; }
    void FrameStart() override;

    // The current world's event system.
    static EventSystem& Current();

    // Where pointers come from; by default the touches and mouse of Input.
    void SetPointerSource(PointerSource source);
    // Lays out the UI and routes these samples now (tests and scripted input).
    void Process(const std::vector<PointerSample>& samples);

    // Whether the pointer is over a UI raycast target (as of this frame's events).
    bool IsPointerOverGameObject(int pointerId = PointerEventData::Mouse) const;
    // Whether a screen point is over a UI raycast target (by the latest layout).
    bool IsPointerOverUi(const Vector2& screen) const;
    // The tracked pointer, or null.
    const PointerEventData* GetPointer(int pointerId) const;

    float pixelDragThreshold = 10.0f;
    bool sendPointerEvents = true;

private:
    size_t PointerIndex(int id, const Vector2& position);
    void ProcessPress(PointerEventData& d, GameObject* hit);
    void ProcessRelease(PointerEventData& d, GameObject* hit, bool canceled);
    void ProcessDrag(PointerEventData& d);
    void HandleEnterExit(PointerEventData& d, GameObject* newEnter);

    struct Tracked {
        bool down = false;
        PointerEventData data;
    };
    std::vector<Tracked> pointers_;
    PointerSource source_;
    Vector2 lastMouse_{0.0f};
    std::vector<PointerSample> samples_;
};

}  // namespace gn
