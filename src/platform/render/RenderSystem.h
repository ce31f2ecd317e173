// The forward renderer's frame (Render phase): for every enabled camera by depth, the
// visible renderers (layer mask and frustum) fill a queue, the sun's shadow map is fitted
// around the camera's near field, the nearest point lights are picked, and the device
// draws. Without a window (headless) there is no device and nothing is drawn.
#pragma once
#include <vector>

#include "platform/core/System.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/ParticleDrawing.h"
#include "platform/render/RenderQueue.h"

namespace gn {

class Camera;
class Renderer;
class Light;

class RenderSystem : public System {
public:
    void Render() override;
    int Order() const override { return 100; }

    // Renderers this camera would draw: enabled, on a layer of its culling mask, with
    // bounds inside its frustum and not too small to see (ScreenSizeRule); found through
    // RendererGrid, as drawing does.
    static void CollectVisible(const Camera& camera, std::vector<Renderer*>& out);
    // The light's view-projection that covers the camera's view up to shadowDistance.
    static Matrix4x4 FitShadowMatrix(const Camera& camera, const Vector3& lightForward, float shadowDistance,
                                     int mapSize);
    // Up to Light::maxPointLights enabled point lights that reach the frustum, nearest first.
    static std::vector<PointLightData> PickPointLights(const Frustum& frustum, const Vector3& cameraPosition);

    // Measured over the last frame, in milliseconds of CPU time.
    struct FrameTimes {
        double traversal = 0.0;   // culling and filling the queues
        double submission = 0.0;  // GL calls
        int cameras = 0;
        int visibleRenderers = 0;
    };
    const FrameTimes& LastFrame() const { return lastFrame_; }

private:
    RenderQueue queue_;
    RenderQueue shadowQueue_;
    ParticleDrawing particles_;
    FrameTimes lastFrame_;
};

}  // namespace gn
