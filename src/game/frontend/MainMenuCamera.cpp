/*
 * Turns the camera a little each frame toward the object chosen by lookingPoint, without moving
 * it.
 */
#include "game/frontend/MainMenuCamera.h"

#include "platform/Math.h"
#include "platform/core/Registration.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace gn::game {

GN_REGISTER(MainMenuCamera)

void MainMenuCamera::Fields(FieldList& f) {
    f.Add("lookingPoints", &MainMenuCamera::lookingPoints)
        .Add("lookingPoint", &MainMenuCamera::lookingPoint)
        .Add("rotationSpeed", &MainMenuCamera::rotationSpeed);
}

void MainMenuCamera::Update() {
    size_t index = static_cast<size_t>(EnumValue(lookingPoint));
    // A missing entry or an empty reference leaves the rotation alone.
    if (index >= lookingPoints.size()) return;
    GameObject* point = lookingPoints[index].Get();
    if (!point) return;
    Transform* self = GetTransform();
    Vector3 toward = point->GetTransform()->Position() - self->Position();
    // Normalising a near-zero vector would give no usable direction.
    if (glm::length(toward) < 1e-4f) return;
    Quaternion wanted = Quat::LookRotation(glm::normalize(toward));
    // At speed 3 and 0.02 s a frame covers 6% of the remaining turn.
    self->SetRotation(Quat::Slerp(self->Rotation(), wanted, rotationSpeed * Time::deltaTime));
}

}  // namespace gn::game
