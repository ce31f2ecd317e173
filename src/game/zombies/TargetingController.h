// On every zombie: tells aim assist when the zombie comes into view of the gameplay camera
// (only while it lives), when it leaves the view (also when it is switched off or
// removed), and when the player taps it. "In view" is its middle inside the main camera's
// picture, tested once a frame after everything has moved.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace gn::game {

class ZombieHealth;

class TargetingController : public Behaviour {
    GN_COMPONENT(TargetingController, Behaviour)
public:
    static void Fields(FieldList& f);

    static inline Event<bool, GameObject*> OnVisibilityChanged;
    static inline Event<GameObject*> OnManuallyPicked;

    bool IsInView() const { return inView_; }
    // Whether a camera sees this zombie's middle now.
    bool SeenByCamera() const;
    // Reports a change of view at once (the frame's test calls it; tests may too).
    void SetInView(bool seen);

    void LateUpdate() override;
    void OnDisable() override;
    void OnMouseDown() override;

    Ref<ZombieHealth> zombieHealth;
    // Height of the point tested, above the zombie's feet.
    float viewPointHeight = 0.9f;

private:
    bool inView_ = false;
};

}  // namespace gn::game
