// A line through a list of points with a width and colour running from its start to its
// end (laser sights, trails). This is the data; the window's renderer draws it.
#pragma once
#include <vector>

#include "platform/render/Renderer.h"

namespace gn {

class LineRenderer : public Renderer {
    GN_COMPONENT(LineRenderer, Renderer)
public:
    static void Fields(FieldList& f);

    // World points when useWorldSpace, else points in this object's local space.
    std::vector<Vector3> positions{Vector3(0.0f), Vector3(0.0f, 0.0f, 1.0f)};
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool useWorldSpace = true;
    bool loop = false;  // joins the last point back to the first
    int numCornerVertices = 0;
    int numCapVertices = 0;

    int PositionCount() const { return static_cast<int>(positions.size()); }
    // New points are at the origin; fewer drops the last ones.
    void SetPositionCount(int count);
    // Out-of-range indices are reported and ignored.
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& points);
    int GetPositions(std::vector<Vector3>& out) const;
    void SetWidth(float start, float end);
    void SetColors(const Color& start, const Color& end);

    // Point i in world space, as it is drawn.
    Vector3 WorldPosition(int index) const;
    // Width and colour at t in 0..1 along the line.
    float WidthAt(float t) const;
    Color ColorAt(float t) const;

    // Around every point, grown by half the widest width.
    Bounds GetBounds() const override;
    LineRenderer() { pollsBounds_ = true; }

protected:
    // The box is made again only when the points, the widths or (for local points) the
    // pose changed.
    bool BoundsChanged() const override;

private:
    mutable std::vector<Vector3> boundsPositions_;
    mutable Vector3 boundsWidths_{-1.0f};  // start, end, multiplier
    mutable bool boundsWorldSpace_ = true;
    mutable uint32_t boundsPose_ = UINT32_MAX;
};

}  // namespace gn
