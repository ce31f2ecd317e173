// A camera: projection, viewport and the conversions between world, screen and viewport
// coordinates. Screen points are pixels from the bottom left; viewport points 0..1.
// The view matrix follows OpenGL (camera looks down -Z in view space).
#pragma once
#include <vector>

#include "platform/Bounds.h"
#include "platform/Geometry.h"
#include "platform/Math.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Layers.h"

namespace gn {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Behaviour {
    GN_COMPONENT(Camera, Behaviour)
public:
    static void Fields(FieldList& f);

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;         // higher draws later (on top)
    Rect rect;                  // normalised viewport
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    LayerMask cullingMask;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    // Gameplay cameras decide OnBecameVisible/Invisible; overlay cameras need not.
    bool countsForVisibility = true;

    static Camera* Main();  // the enabled camera tagged "MainCamera", else the first enabled
    static const std::vector<Camera*>& AllCameras();  // enabled cameras, by depth

    float Aspect() const;
    float PixelWidth() const;
    float PixelHeight() const;
    Matrix4x4 ProjectionMatrix() const;
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }
    Frustum GetFrustum() const { return Frustum::FromMatrix(ViewProjectionMatrix()); }

    Vector3 WorldToScreenPoint(const Vector3& world) const;  // z: distance in front of the camera
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;  // z: distance in front of the camera
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    // Enabling a camera brings up the visibility and picking systems of its world.
    void OnEnable() override;
    void OnDisable() override;

private:
    static std::vector<Camera*>& Registry();
};

}  // namespace gn
