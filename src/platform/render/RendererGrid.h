// Where the renderers that stay put are, so a camera tests a few cells of the map instead
// of every renderer in it. A renderer whose world box has not changed for kFramesStill
// refreshes is filed in a cell of a flat grid over the ground (x, z, by the box's centre);
// the others (moving, just switched on, or wider than a cell) stay in a loose list that
// is tested one by one. A filed renderer is never looked at by a refresh: it goes back to
// the loose list when told its box changed, by its transform (Transform::Moved, any pose,
// scale or parent change up its hierarchy) or by itself (Renderer::NoteBoundsChanged, a
// mesh or its offsets), so a camera always culls the boxes the plain per-renderer test
// would while a settled map costs nothing per frame. Renderers whose box follows fields
// written directly (lines, text) are asked every refresh and never filed.
// Each cell keeps the box around its members, padded a little, and their largest radius,
// so a cell out of view or made only of specks is skipped whole without losing a member
// either test would keep.
// One grid for the process, like the list of renderers it follows.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/Bounds.h"
#include "platform/Geometry.h"
#include "platform/render/Renderer.h"

namespace gn {

class Camera;
class Transform;

// The distance rule: a box whose radius, seen from the eye at the distance of the box's
// nearest point, covers less than RenderSettings::smallRendererScreenFraction of the
// view's half height is too small to draw. Large or close boxes never are; an eye inside
// a box is at distance 0.
struct ScreenSizeRule {
    Vector3 eye{0.0f};
    float minRatio = 0.0f;  // radius / distance below which a box is dropped; 0 keeps all

    static ScreenSizeRule For(const Camera& camera);
    static ScreenSizeRule For(const Vector3& eye, float verticalFovDegrees, float screenFraction);
    bool TooSmall(const Bounds& box) const { return TooSmall(box, glm::dot(box.extents, box.extents)); }
    bool TooSmall(const Bounds& box, float radiusSquared) const {
        if (minRatio <= 0.0f) return false;
        Vector3 d = glm::max(glm::abs(eye - box.center) - box.extents, Vector3(0.0f));
        return radiusSquared < minRatio * minRatio * glm::dot(d, d);
    }
};

class RendererGrid {
public:
    static RendererGrid& Get();
    static constexpr float kCellSize = 16.0f;
    static constexpr int kFramesStill = 30;

    // From Renderer::OnEnable and OnDisable.
    void Add(Renderer* renderer);
    void Remove(Renderer* renderer);
    // From Renderer::NoteBoundsChanged: a filed renderer goes back to the loose list.
    void Changed(Renderer* renderer);
    // Once a frame before culling: takes out renderers whose transform moved, follows the
    // loose ones and files those that settled.
    void Refresh();

    // Calls visit(renderer, box) for every enabled renderer except those in cells wholly
    // outside the frustum or wholly too small by the rule; the caller still tests each.
    template <class Visit>
    void ForEachCandidate(const Frustum& frustum, const ScreenSizeRule& rule, Visit&& visit) const {
        for (const Cell& cell : cells_) {
            if (cell.members.empty() || !frustum.Intersects(cell.box) || rule.TooSmall(cell.box, cell.maxRadiusSquared))
                continue;
            for (const Entry& e : cell.members) visit(e.renderer, e.bounds);
        }
        for (const Entry& e : loose_) visit(e.renderer, e.still == kUnknown ? e.renderer->WorldBounds() : e.bounds);
    }

    size_t FiledCount() const;
    size_t LooseCount() const { return loose_.size(); }
    size_t CellCount() const { return cells_.size(); }

private:
    struct Entry {
        Renderer* renderer;
        Bounds bounds;   // the box it was filed under
        int still = 0;   // refreshes with the same box (loose list only); kUnknown before the first
    };
    struct Cell {
        std::vector<Entry> members;
        Bounds box;
        float maxRadiusSquared = 0.0f;
        bool stale = false;  // a member left: box and radius need recomputing
    };
    void PutLoose(Renderer* r, const Bounds& bounds);
    void PutInCell(Renderer* r, const Bounds& bounds);
    void TakeOut(Renderer* r);
    void Unsettle(Renderer* r);
    static bool Fits(const Bounds& b);
    static constexpr int kUnknown = -1;
    std::vector<Transform*> moved_;  // taken from Transform::Moved each refresh
    std::vector<Entry> loose_;
    std::vector<Cell> cells_;
    std::unordered_map<uint64_t, int32_t> cellIndex_;
};

}  // namespace gn
