// Draws LineRenderer data (kept by the input service) as camera-facing strips.
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderQueue.h"

namespace gn {

namespace {

void DrawLine(const Renderer& renderer, RenderQueue& queue) {
    const auto& line = static_cast<const LineRenderer&>(renderer);
    int count = line.PositionCount();
    // A single point has no direction to stretch a strip along.
    if (count < 2) return;
    std::vector<Vector3> points;
    points.reserve(count + 1);
    for (int i = 0; i < count; ++i) points.push_back(line.WorldPosition(i));
    // Repeating the first point closes the loop: three points become four entries and three
    // segments, and the extra reserved slot holds the fourth.
    if (line.loop) points.push_back(points.front());
    queue.AddLine(points, line.WidthAt(0.0f), line.WidthAt(1.0f), line.ColorAt(0.0f), line.ColorAt(1.0f));
}

// The constant exists for its initialiser, which registers the drawer during static
// initialisation.
const bool registered = [] {
    Renderer::RegisterDrawer(LineRenderer::StaticType(), &DrawLine);
    return true;
}();

}  // namespace

}  // namespace gn
