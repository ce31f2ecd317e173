// The third-person camera: keeps the field of view chosen in the options and tilts up and
// down while the player drags on the rotation plane (the drag's horizontal part turns the
// character, which carries this camera). Under a roof it can keep the player in sight:
// a wall between the player and the camera pulls the camera in front of it.
#pragma once
#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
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
    void LateUpdate() override;

    float minAngle = -0.1f;
    float maxAngle = 0.45f;
    std::optional<Quaternion> targetRotation;
    // Indoors (a roof over the player's head), pull in before walls that would hide the player.
    bool keepPlayerInSight = false;
    LayerMask sightBlockers{(1 << 8) | (1 << 14)};

private:
    static inline SingleInstance<MainCameraController> instance;
    std::optional<Vector3> restLocalPosition_;
};

}  // namespace gn::game
