// The third-person camera: keeps the field of view chosen in the options and tilts up and
// down while the player drags on the rotation plane (the drag's horizontal part turns the
// character, which carries this camera).
#pragma once
#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "game/frame/SingleInstance.h"

namespace gn::game {

class MainCameraController : public Behaviour {
    GN_COMPONENT(MainCameraController, Behaviour)
public:
    static void Fields(FieldList& f);
    static MainCameraController* Instance() { return instance.Get(); }
    static void SetInstance(MainCameraController* c) { instance.Set(c); }

    void SetFov();

    void Awake() override;
    void Update() override;

    float minAngle = -0.1f;
    float maxAngle = 0.45f;
    std::optional<Quaternion> targetRotation;

private:
    static inline SingleInstance<MainCameraController> instance;
};

}  // namespace gn::game
