// The rotation plane: a touch area whose drags turn the third-person character (and
// tilt its camera). Tracks one finger from its press; its movement each frame is input.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/PointerEventData.h"

namespace gn::game {

class PlayerRotation : public Behaviour, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
    GN_COMPONENT(PlayerRotation, Behaviour)
public:
    static void Fields(FieldList& f);

    float RotationSpeed() const { return rotationSpeed; }
    void SetRotationSpeed(float v) { rotationSpeed = v; }
    float RotationThreshold() const { return rotationThreshold; }
    void SetRotationThreshold(float v) { rotationThreshold = v; }
    bool IsDragged() const { return isDragged; }
    const Vector2& Direction() const { return input; }
    int TouchId() const { return touchId; }

    void OnPointerDown(PointerEventData& data) override { PointerDown(data.pointerId); }
    void OnDrag(PointerEventData&) override {}
    void OnPointerUp(PointerEventData& data) override { PointerUp(data.pointerId); }
    void PointerDown(int pointerId);
    void PointerUp(int pointerId);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    float rotationSpeed = 4;
    float rotationThreshold = 0.25f;
    bool isDragged = false;
    Vector2 input{0.0f};
    int touchId = -1;
};

}  // namespace gn::game
