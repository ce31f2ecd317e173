/*
 * Holds a line's points, widths and colours and turns them into what drawing and culling need.
 * WorldPosition brings a point into world space for both DrawLine and GetBounds, so the box fits
 * what is drawn. Since the fields are public and can change without a setter call, BoundsChanged
 * compares them with remembered copies to tell whether the box is out of date. DrawLine reaches
 * the renderer through the drawer registered at the end.
 */
#include "platform/render/LineRenderer.h"

#include "platform/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"
#include "platform/render/RenderQueue.h"

namespace gn {

GN_REGISTER(LineRenderer)

void LineRenderer::Fields(FieldList& f) {
    f.Add("positions", &LineRenderer::positions)
        .Add("startWidth", &LineRenderer::startWidth)
        .Add("endWidth", &LineRenderer::endWidth)
        .Add("widthMultiplier", &LineRenderer::widthMultiplier)
        .Add("startColor", &LineRenderer::startColor)
        .Add("endColor", &LineRenderer::endColor)
        .Add("useWorldSpace", &LineRenderer::useWorldSpace)
        .Add("loop", &LineRenderer::loop)
        .Add("numCornerVertices", &LineRenderer::numCornerVertices)
        .Add("numCapVertices", &LineRenderer::numCapVertices);
}

// A negative count is treated as 0; without that, the cast to size_t would ask for an enormous
// vector.
void LineRenderer::SetPositionCount(int count) { positions.resize(static_cast<size_t>(std::max(0, count)), Vector3(0.0f)); }

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= PositionCount()) {
        Log::Warn("LineRenderer {}: SetPosition index {} out of bounds (positionCount {})", Name(), index,
                  PositionCount());
        return;
    }
    positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    // Unlike SetPosition, a bad index gives the origin without a warning.
    if (index < 0 || index >= PositionCount()) return Vector3(0.0f);
    return positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(const std::vector<Vector3>& points) { positions = points; }

int LineRenderer::GetPositions(std::vector<Vector3>& out) const {
    // Replaces whatever the caller's vector held, including its size.
    out = positions;
    return PositionCount();
}

void LineRenderer::SetWidth(float start, float end) {
    startWidth = start;
    endWidth = end;
}

void LineRenderer::SetColors(const Color& start, const Color& end) {
    startColor = start;
    endColor = end;
}

Vector3 LineRenderer::WorldPosition(int index) const {
    Vector3 p = GetPosition(index);
    return useWorldSpace ? p : GetTransform()->TransformPoint(p);
}

float LineRenderer::WidthAt(float t) const {
    // Widths 1 to 3 with multiplier 0.5 give 1 at t = 0.5: the blend is 2, then halved. Values of
    // t outside 0..1 use the nearer end.
    return Mathf::Lerp(startWidth, endWidth, Mathf::Clamp01(t)) * widthMultiplier;
}

Color LineRenderer::ColorAt(float t) const { return Color::Lerp(startColor, endColor, Mathf::Clamp01(t)); }

Bounds LineRenderer::GetBounds() const {
    Bounds b;
    // Without points there is no first position to start the box from, so it is centred on the
    // object.
    if (positions.empty()) {
        b.center = GetTransform()->Position();
        return b;
    }
    // Starting from the first point rather than zero keeps the origin out of the box of a distant
    // line.
    Vector3 lo = WorldPosition(0), hi = lo;
    for (int i = 1; i < PositionCount(); ++i) {
        Vector3 p = WorldPosition(i);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Widths 1 and 3 with multiplier 0.5 give 0.75, half of the widest drawn width. The absolute
    // values keep negative widths from shrinking the box.
    float half = 0.5f * std::max(std::fabs(startWidth), std::fabs(endWidth)) * std::fabs(widthMultiplier);
    b.SetMinMax(lo - Vector3(half), hi + Vector3(half));
    return b;
}

// Compares and remembers in one step: after a change it returns true once, then false until the
// next change. A caller that gets true must rebuild the box, because asking again will not repeat
// the answer.
bool LineRenderer::BoundsChanged() const {
    const uint32_t pose = GetTransform()->PoseVersion();
    const Vector3 widths(startWidth, endWidth, widthMultiplier);
    // The pose moves only local points; an empty line sits at the object's position.
    const bool poseMatters = !useWorldSpace || positions.empty();
    // The points are compared last, so cheaper differences settle the matter before the whole
    // vector is walked.
    if ((!poseMatters || pose == boundsPose_) && widths == boundsWidths_ && useWorldSpace == boundsWorldSpace_ &&
        positions == boundsPositions_)
        return false;
    // All four values are stored together, so the next comparison is against one consistent state.
    boundsPose_ = pose;
    boundsWidths_ = widths;
    boundsWorldSpace_ = useWorldSpace;
    boundsPositions_ = positions;
    return true;
}

// ------------------------------------------------------------------ drawing

// Camera-facing strips through the world positions, added to the frame's queue.
namespace {

void DrawLine(const Renderer& renderer, RenderQueue& queue) {
    const auto& line = static_cast<const LineRenderer&>(renderer);
    int count = line.PositionCount();
    if (count < 2) return;
    std::vector<Vector3> points;
    points.reserve(count + 1);
    for (int i = 0; i < count; ++i) points.push_back(line.WorldPosition(i));
    // The first point is added again in world space, after any transform, so the closing segment
    // ends exactly where the line began.
    if (line.loop) points.push_back(points.front());
    queue.AddLine(points, line.WidthAt(0.0f), line.WidthAt(1.0f), line.ColorAt(0.0f), line.ColorAt(1.0f));
}

const bool registered = [] {
    Renderer::RegisterDrawer(LineRenderer::StaticType(), &DrawLine);
    return true;
}();

}  // namespace

}  // namespace gn
