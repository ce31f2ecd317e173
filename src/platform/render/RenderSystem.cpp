/*
 * Builds and submits each frame: for every active camera it gathers visible renderers and
 * particles into a queue, fits a shadow matrix, picks point lights and hands the result to the
 * RenderDevice. The two queues are members reused from camera to camera, so each pass clears them
 * first. Renderer boxes come from the shared RendererGrid, which has to be refreshed before it is
 * searched. Time is split into gathering and submission and stored once the frame is through.
 */
#include "platform/render/RenderSystem.h"

#include <glm/gtc/matrix_transform.hpp>

#include <chrono>

#include "platform/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/RendererGrid.h"

namespace gn {

namespace {
using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Straight up or down, a world-up vector would be parallel to the view and lookAt would have no
// sideways axis. The switch comes about 8 degrees from vertical.
Vector3 UpFor(const Vector3& forward) {
    return std::fabs(forward.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
}
}  // namespace

// Applies the same tests as the main pass in Render but only lists the renderers, and refreshes
// the grid itself, so it can be called outside a frame.
void RenderSystem::CollectVisible(const Camera& camera, std::vector<Renderer*>& out) {
    out.clear();
    RendererGrid& grid = RendererGrid::Get();
    grid.Refresh();
    Frustum frustum = Frustum::FromMatrix(camera.ViewProjectionMatrix());
    ScreenSizeRule rule = ScreenSizeRule::For(camera);
    const int mask = camera.cullingMask.value;
    grid.ForEachCandidate(frustum, rule, [&](Renderer* r, const Bounds& b) {
        // The mask has one bit per layer: mask 5 lets layers 0 and 2 through and stops layer 1.
        if (((mask >> r->GetGameObject()->Layer()) & 1) && frustum.Intersects(b) && !rule.TooSmall(b)) out.push_back(r);
    });
}

// Returns the light's orthographic view-projection for the part of the camera's view within
// shadowDistance. The sphere's radius does not depend on where the camera looks, so the map's
// scale holds while it turns, and snapping the centre to whole texels stops shadow edges from
// crawling as it moves.
Matrix4x4 RenderSystem::FitShadowMatrix(const Camera& camera, const Vector3& lightForward, float shadowDistance,
                                        int mapSize) {
    Vector3 dir = Vec3::Normalized(lightForward);
    // A zero light direction would leave lookAt without an axis.
    if (dir == Vector3(0.0f)) dir = Vec3::down;
    // A sphere around the camera's frustum slice keeps the map steady while turning.
    float nearD = camera.nearClipPlane, farD = std::max(nearD + 0.1f, std::min(camera.farClipPlane, shadowDistance));
    Transform* t = camera.GetTransform();
    Vector3 pos = t->Position(), fwd = t->Forward(), right = t->Right(), up = t->Up();
    // The clamp keeps the tangent finite and above zero.
    float tanY = std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f);
    float tanX = tanY * camera.Aspect();
    Vector3 corners[8];
    int k = 0;
    for (float d : {nearD, farD})
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                float hx = camera.orthographic ? camera.orthographicSize * camera.Aspect() : d * tanX;
                float hy = camera.orthographic ? camera.orthographicSize : d * tanY;
                corners[k++] = pos + fwd * d + right * (sx * hx) + up * (sy * hy);
            }
    Vector3 centre(0.0f);
    for (auto& c : corners) centre += c;
    centre /= 8.0f;
    float radius = 0.0f;
    for (auto& c : corners) radius = std::max(radius, glm::length(c - centre));
    // Rounding up hides tiny float differences between frames that would otherwise change the
    // texel size.
    radius = std::ceil(radius);

    // Looking from the origin makes this a pure rotation set by the light, so the texel grid stays
    // put in the world while the camera moves.
    Matrix4x4 view = glm::lookAt(Vector3(0.0f), dir, UpFor(dir));
    Vector3 c = Vector3(view * Vector4(centre, 1.0f));
    // Radius 32 on a 2048 map gives texels of 0.03125, and a centre at 1.04 snaps to 1.03125.
    float texel = 2.0f * radius / static_cast<float>(mapSize);
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    // The view looks along negative z, so the sign is turned to get a distance. It may be
    // negative, which an orthographic projection accepts.
    float depth = -c.z;
    const float casterReach = 80.0f;  // tall things behind the slice still cast into it
    Matrix4x4 proj = glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius, depth - radius - casterReach,
                                depth + radius);
    return proj * view;
}

// Chooses the point lights nearest to the camera among those whose box touches the view, up to
// Light::maxPointLights. The lit shader's arrays hold 16, so the limit cannot rise past that
// without enlarging them.
std::vector<PointLightData> RenderSystem::PickPointLights(const Frustum& frustum, const Vector3& cameraPosition) {
    struct Candidate {
        float distance;
        PointLightData data;
    };
    std::vector<Candidate> found;
    for (Light* l : Light::All()) {
        if (l->type != LightType::Point || l->range <= 0.0f || l->intensity <= 0.0f) continue;
        Vector3 p = l->GetTransform()->Position();
        if (!frustum.Intersects(Bounds(p, Vector3(l->range * 2.0f)))) continue;
        Color c(l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity, 1.0f);
        // Measured to the edge of the light's reach: a light 12 away with range 10 scores 2 and
        // beats one 5 away with range 1, which scores 4. A camera inside the range scores 0.
        found.push_back({std::max(0.0f, glm::length(p - cameraPosition) - l->range), {p, l->range, c}});
    }
    // Stable, so lights with equal scores keep their list order and do not swap at the limit.
    std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    std::vector<PointLightData> out;
    for (size_t i = 0; i < found.size() && i < static_cast<size_t>(Light::maxPointLights); ++i) out.push_back(found[i].data);
    return out;
}

void RenderSystem::Render() {
    RenderDevice* device = RenderDevice::Current();
    // Without a device there is nothing to draw, and lastFrame_ keeps its earlier values.
    if (!device) return;
    FrameTimes times;
    auto t0 = Clock::now();
    device->BeginFrame(Screen::width, Screen::height);
    times.submission += Ms(Clock::now() - t0);

    auto gathered = Clock::now();
    particles_.Gather();
    // Boxes once per frame, kept by the grid: every camera and its shadow pass test the same ones.
    RendererGrid& grid = RendererGrid::Get();
    grid.Refresh();
    times.traversal += Ms(Clock::now() - gathered);
    std::vector<Camera*> cameras = Camera::AllCameras();
    for (Camera* camera : cameras) {
        if (!camera || !camera->IsActiveAndEnabled()) continue;
        auto start = Clock::now();
        ++times.cameras;
        Transform* ct = camera->GetTransform();
        queue_.Clear();
        // Set before any collecting, since depths and billboard corners are worked out as items
        // are added.
        queue_.cameraPosition = ct->Position();
        queue_.cameraForward = ct->Forward();
        queue_.cameraRight = ct->Right();
        queue_.cameraUp = ct->Up();
        Matrix4x4 viewProjection = camera->ViewProjectionMatrix();
        Frustum frustum = Frustum::FromMatrix(viewProjection);
        const int mask = camera->cullingMask.value;
        const ScreenSizeRule rule = ScreenSizeRule::For(*camera);
        grid.ForEachCandidate(frustum, rule, [&](Renderer* r, const Bounds& b) {
            if (!((mask >> r->GetGameObject()->Layer()) & 1) || !frustum.Intersects(b) || rule.TooSmall(b)) return;
            // The queue stamps this on whatever the renderer adds next, so it has to come first.
            queue_.sortingOrder = r->sortingOrder;
            r->CollectDraws(queue_);
            ++times.visibleRenderers;
        });
        particles_.Collect(frustum, mask, queue_);

        ViewSetup view;
        view.view = camera->WorldToCameraMatrix();
        view.projection = camera->ProjectionMatrix();
        view.position = queue_.cameraPosition;
        const Rect& rc = camera->rect;
        float sw = static_cast<float>(Screen::width), sh = static_cast<float>(Screen::height);
        // Edges are clamped and truncated rather than widths, so side-by-side views meet without a
        // gap: a split at 0.5 of 1281 pixels ends one view and starts the next at 640.
        float x0 = std::clamp(rc.x, 0.0f, 1.0f) * sw, y0 = std::clamp(rc.y, 0.0f, 1.0f) * sh;
        float x1 = std::clamp(rc.x + rc.width, 0.0f, 1.0f) * sw, y1 = std::clamp(rc.y + rc.height, 0.0f, 1.0f) * sh;
        view.viewportX = static_cast<int>(x0);
        view.viewportY = static_cast<int>(y0);
        // At least one pixel, even for an empty or off-screen rectangle.
        view.viewportWidth = std::max(1, static_cast<int>(x1) - view.viewportX);
        view.viewportHeight = std::max(1, static_cast<int>(y1) - view.viewportY);
        view.clearFlags = camera->clearFlags;
        view.backgroundColor = camera->backgroundColor;

        // Cleared even when there is no sun, or the previous camera's casters would be passed on.
        shadowQueue_.Clear();
        if (Light* sun = Light::Sun()) {
            Vector3 forward = sun->GetTransform()->Forward();
            // The light shines along its forward axis, while the shaders want the direction
            // towards it.
            view.sunDirection = -Vec3::Normalized(forward);
            view.sunColor = Color(sun->color.r * sun->intensity, sun->color.g * sun->intensity,
                                  sun->color.b * sun->intensity, 1.0f);
            if (sun->shadows != LightShadows::None && RenderSettings::shadowStrength > 0.0f) {
                view.shadows = true;
                view.softShadows = sun->shadows == LightShadows::Soft;
                view.lightViewProjection =
                    FitShadowMatrix(*camera, forward, RenderSettings::shadowDistance, device->ShadowMapSize());
                Frustum lightFrustum = Frustum::FromMatrix(view.lightViewProjection);
                // Position and forward are enough for mesh depths; right and up serve only quads,
                // which are dropped below.
                shadowQueue_.cameraPosition = queue_.cameraPosition;
                shadowQueue_.cameraForward = queue_.cameraForward;
                // A speck's shadow falls beside it and is a speck too.
                grid.ForEachCandidate(lightFrustum, rule, [&](Renderer* r, const Bounds& b) {
                    // Casters are tested against the light's volume, not the camera's, so an
                    // object off screen can still throw a shadow into view. A layer hidden from
                    // this camera casts none in it.
                    if (!r->castShadows || !((mask >> r->GetGameObject()->Layer()) & 1)) return;
                    if (lightFrustum.Intersects(b) && !rule.TooSmall(b)) r->CollectDraws(shadowQueue_);
                });
                // Renderers may add quads as well, but only meshes go into the shadow pass.
                shadowQueue_.quads.clear();
            }
        }
        view.pointLights = PickPointLights(frustum, view.position);
        auto submitted = Clock::now();
        times.traversal += Ms(submitted - start);
        device->DrawView(view, queue_, shadowQueue_);
        times.submission += Ms(Clock::now() - submitted);
    }
    lastFrame_ = times;
}

}  // namespace gn
