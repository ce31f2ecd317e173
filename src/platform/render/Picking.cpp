/*
 * Press lets the UI hook refuse the point, gets a hit from ColliderAt through the main camera, and
 * then calls OnMouseDown on the components of the hit object.
 */
#include "platform/render/Picking.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace gn {

Collider* Picking::ColliderAt(const Vector2& screen, const Camera* camera) {
    if (!camera) camera = Camera::Main();
    if (!camera) return nullptr;
    Ray ray = camera->ScreenPointToRay(Vector3(screen, 0.0f));
    // Bodies moved since the last fixed step are hit where they are drawn.
    Physics::SyncTransforms();
    RaycastHit hit;
    // A layer needs its bit in both masks: 0b0110 and 0b0011 leave 0b0010, one layer.
    int mask = camera->cullingMask.value & Physics::DefaultRaycastLayers;
    if (!Physics::Raycast(ray, hit, camera->farClipPlane, mask)) return nullptr;
    return hit.collider;
}

GameObject* Picking::Press(const Vector2& screen) {
    if (isPointerOverUi && isPointerOverUi(screen)) return nullptr;
    Collider* collider = ColliderAt(screen);
    if (!collider) return nullptr;
    GameObject* object = collider->GetGameObject();
    Ref<GameObject> alive(object);
    // Collected before the first hook runs, since a hook that changes the object's components
    // would upset a walk over Components().
    std::vector<Ref<Component>> targets;
    for (auto& c : object->Components()) targets.emplace_back(c.get());
    // A hook may destroy anything, this object included.
    for (auto& t : targets)
        if (Component* c = t.Get()) c->OnMouseDown();
    return alive.Get();
}

}  // namespace gn
