/*
 * Keeps the enabled cameras in a depth-sorted registry and converts points between world, viewport
 * and screen space. The matrices are worked out at each call from the public fields, the transform
 * and the screen size, so changes take effect at once. World points pass through the combined
 * matrix to viewport coordinates and then to pixels. The way back turns a viewport point into a
 * ray and walks along it to the wanted depth. The registry holds plain pointers, so a camera has
 * to leave it through OnDisable before it is destroyed.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/render/PickingSystem.h"
#include "platform/render/VisibilitySystem.h"

namespace gn {

GN_REGISTER(Camera)

template <>
struct EnumTraits<CameraClearFlags> {
    static const std::vector<std::pair<std::string, CameraClearFlags>>& Values() {
        static const std::vector<std::pair<std::string, CameraClearFlags>> v = {
            {"Skybox", CameraClearFlags::Skybox},
            {"SolidColor", CameraClearFlags::SolidColor},
            {"Depth", CameraClearFlags::Depth},
            {"Nothing", CameraClearFlags::Nothing}};
        return v;
    }
};

template <>
struct FieldTraits<Rect> : PlainCopy<Rect> {
    static void Read(const Json& j, Rect& r, LoadContext& ctx) {
        float v[4];
        size_t n;
        detail::ReadFloats(j, v, 4, 4, ctx, n);
        // The order x, y, width, height must match Write, or a saved rect would load with its
        // values swapped.
        r = {v[0], v[1], v[2], v[3]};
    }
    static Json Write(const Rect& r) { return Json::array({r.x, r.y, r.width, r.height}); }
};

void Camera::Fields(FieldList& f) {
    f.Add("fieldOfView", &Camera::fieldOfView)
        .Add("nearClipPlane", &Camera::nearClipPlane)
        .Add("farClipPlane", &Camera::farClipPlane)
        .Add("depth", &Camera::depth)
        .Add("rect", &Camera::rect)
        .Add("clearFlags", &Camera::clearFlags)
        .Add("backgroundColor", &Camera::backgroundColor)
        .Add("cullingMask", &Camera::cullingMask)
        .Add("orthographic", &Camera::orthographic)
        .Add("orthographicSize", &Camera::orthographicSize)
        .Add("countsForVisibility", &Camera::countsForVisibility);
}

std::vector<Camera*>& Camera::Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}

void Camera::OnEnable() {
    if (World* w = World::Current()) {
        w->GetSystem<VisibilitySystem>();
        w->GetSystem<PickingSystem>();
    }
    auto& r = Registry();
    r.push_back(this);
    // The sort is stable, so cameras of equal depth stay in the order they were enabled.
    std::stable_sort(r.begin(), r.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
}

void Camera::OnDisable() { std::erase(Registry(), this); }

// Sorts again because depth is a public field that may have changed since OnEnable. The result is
// the live registry: enabling or disabling a camera while looping over it invalidates the
// iterators.
const std::vector<Camera*>& Camera::AllCameras() {
    auto& r = Registry();
    std::stable_sort(r.begin(), r.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return r;
}

Camera* Camera::Main() {
    for (Camera* c : Registry())
        if (c->GetGameObject()->CompareTag("MainCamera")) return c;
    // The front is the lowest depth as of the last sort; this method does not sort.
    return Registry().empty() ? nullptr : Registry().front();
}

// A width of 0.5 on a 1920 pixel screen gives 960. The floor of one pixel here and in PixelHeight
// keeps Aspect and ScreenToViewportPoint from dividing by zero.
float Camera::PixelWidth() const { return std::max(1.0f, rect.width * static_cast<float>(Screen::width)); }
float Camera::PixelHeight() const { return std::max(1.0f, rect.height * static_cast<float>(Screen::height)); }
float Camera::Aspect() const { return PixelWidth() / PixelHeight(); }

Matrix4x4 Camera::ProjectionMatrix() const {
    if (orthographic) {
        // orthographicSize is half the view height: size 5 at aspect 2 shows 10 units vertically
        // and 20 horizontally.
        float h = orthographicSize, w = h * Aspect();
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    // The tangent of half the angle breaks down at 0 and 180 degrees, so a field of view of 200 is
    // used as 179.
    return glm::perspective(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), Aspect(), nearClipPlane,
                            farClipPlane);
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    Transform* t = GetTransform();
    // Unit scale keeps the object's own scale from stretching the view.
    Matrix4x4 camToWorld = TRS(t->Position(), t->Rotation(), Vector3(1.0f));
    // The camera looks along +Z in its own space but OpenGL views look down -Z, so a point 5 units
    // ahead must end up at z = -5.
    Matrix4x4 flip = glm::scale(Matrix4x4(1.0f), Vector3(1.0f, 1.0f, -1.0f));
    return flip * glm::inverse(camToWorld);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector4 clip = ViewProjectionMatrix() * Vector4(world, 1.0f);
    // Keeps the divide finite for points level with the eye. With perspective, w is negative
    // behind the camera, which mirrors x and y, so callers should check that z is positive first.
    float w = std::fabs(clip.w) < 1e-9f ? 1e-9f : clip.w;
    // z is the distance along the camera's forward axis, in world units.
    float z = Vec3::Dot(world - GetTransform()->Position(), GetTransform()->Forward());
    return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    return {rect.x * static_cast<float>(Screen::width) + v.x * PixelWidth(),
            rect.y * static_cast<float>(Screen::height) + v.y * PixelHeight(), v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    return {(s.x - rect.x * static_cast<float>(Screen::width)) / PixelWidth(),
            (s.y - rect.y * static_cast<float>(Screen::height)) / PixelHeight(), s.z};
}

Ray Camera::ViewportPointToRay(const Vector3& v) const {
    // The ray starts on the near plane, not at the eye.
    Matrix4x4 inv = glm::inverse(ViewProjectionMatrix());
    // Viewport 0..1 maps to clip -1..1, so the centre 0.5 becomes 0. Depth -1 is the near plane
    // and 1 the far plane.
    Vector4 nearP = inv * Vector4(v.x * 2.0f - 1.0f, v.y * 2.0f - 1.0f, -1.0f, 1.0f);
    Vector4 farP = inv * Vector4(v.x * 2.0f - 1.0f, v.y * 2.0f - 1.0f, 1.0f, 1.0f);
    // The inverse of a perspective matrix leaves w different from 1, so both points need the
    // divide before they can be subtracted.
    Vector3 a = Vector3(nearP) / nearP.w, b = Vector3(farP) / farP.w;
    Ray r;
    r.origin = a;
    r.direction = Vec3::Normalized(b - a);
    return r;
}

Ray Camera::ScreenPointToRay(const Vector3& s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    // z is the distance along the camera's forward axis, not along the ray.
    Ray r = ViewportPointToRay(v);
    Vector3 forward = GetTransform()->Forward();
    float along = Vec3::Dot(r.direction, forward);
    // Avoids dividing by zero when the ray runs at right angles to the forward axis.
    if (std::fabs(along) < 1e-6f) along = 1e-6f;
    // The ray already starts at near-plane depth, so that part is taken off. With a near plane of
    // 0.3 and v.z of 10, the central ray advances 9.7.
    float originDepth = Vec3::Dot(r.origin - GetTransform()->Position(), forward);
    return r.origin + r.direction * ((v.z - originDepth) / along);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

}  // namespace gn
