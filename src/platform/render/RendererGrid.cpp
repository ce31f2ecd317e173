#include "platform/render/RendererGrid.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"

namespace gn {

namespace {
bool SameBox(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }

// Rounding in a cell's min/max could leave a member's corner a hair outside it.
constexpr float kPad = 0.01f;

uint64_t CellKey(const Vector3& centre) {
    auto index = [](float v) {
        return static_cast<uint32_t>(static_cast<int32_t>(std::floor(v / RendererGrid::kCellSize)));
    };
    return (static_cast<uint64_t>(index(centre.x)) << 32) | index(centre.z);
}
}  // namespace

ScreenSizeRule ScreenSizeRule::For(const Vector3& eye, float verticalFovDegrees, float screenFraction) {
    ScreenSizeRule rule;
    rule.eye = eye;
    if (screenFraction > 0.0f && verticalFovDegrees > 0.0f)
        rule.minRatio = screenFraction * std::tan(glm::radians(std::min(verticalFovDegrees, 179.0f)) * 0.5f);
    return rule;
}

ScreenSizeRule ScreenSizeRule::For(const Camera& camera) {
    // Through an orthographic camera a box's size on screen does not shrink with distance.
    if (camera.orthographic) return ScreenSizeRule{};
    return For(camera.GetTransform()->Position(), camera.fieldOfView, RenderSettings::smallRendererScreenFraction);
}

RendererGrid& RendererGrid::Get() {
    static RendererGrid grid;
    return grid;
}

size_t RendererGrid::FiledCount() const {
    size_t n = 0;
    for (const Cell& c : cells_) n += c.members.size();
    return n;
}

bool RendererGrid::Fits(const Bounds& b) {
    // Up to two cells wide: a wider box would make its cell's box, and so every test of
    // the cell, as large as itself.
    const float limit = kCellSize;
    return std::isfinite(b.center.x) && std::isfinite(b.center.y) && std::isfinite(b.center.z) &&
           std::isfinite(b.extents.x) && std::isfinite(b.extents.y) && std::isfinite(b.extents.z) &&
           b.extents.x <= limit && b.extents.z <= limit && std::fabs(b.center.x) < 1e6f && std::fabs(b.center.z) < 1e6f;
}

void RendererGrid::Add(Renderer* r) {
    if (r->gridSlot_ != UINT32_MAX) TakeOut(r);
    // Its box is left to the next refresh: a box can be dear (text measures its glyphs,
    // which builds the fonts) and headless runs never cull.
    PutLoose(r, Bounds());
    loose_.back().still = kUnknown;
}

void RendererGrid::Remove(Renderer* r) {
    if (r->gridSlot_ != UINT32_MAX) TakeOut(r);
}

void RendererGrid::Changed(Renderer* r) { Unsettle(r); }

// Its box is no longer the one it was filed or counted under.
void RendererGrid::Unsettle(Renderer* r) {
    if (r->gridSlot_ == UINT32_MAX) return;
    if (r->gridCell_ < 0) {
        if (r->gridSlot_ < loose_.size()) loose_[r->gridSlot_].still = kUnknown;
        return;
    }
    TakeOut(r);
    PutLoose(r, Bounds());
    loose_.back().still = kUnknown;
}

void RendererGrid::PutLoose(Renderer* r, const Bounds& bounds) {
    r->gridCell_ = -1;
    r->gridSlot_ = static_cast<uint32_t>(loose_.size());
    loose_.push_back({r, bounds, 0});
}

void RendererGrid::PutInCell(Renderer* r, const Bounds& bounds) {
    auto [it, added] = cellIndex_.try_emplace(CellKey(bounds.center), static_cast<int32_t>(cells_.size()));
    if (added) cells_.emplace_back();
    Cell& cell = cells_[it->second];
    Bounds padded = bounds;
    padded.extents += Vector3(kPad);
    if (cell.members.empty()) {
        cell.box = padded;
        cell.maxRadiusSquared = 0.0f;
        cell.stale = false;
    } else {
        cell.box.Encapsulate(padded);
    }
    cell.maxRadiusSquared = std::max(cell.maxRadiusSquared, glm::dot(bounds.extents, bounds.extents));
    r->gridCell_ = it->second;
    r->gridSlot_ = static_cast<uint32_t>(cell.members.size());
    cell.members.push_back({r, bounds, 0});
}

void RendererGrid::TakeOut(Renderer* r) {
    std::vector<Entry>* list = &loose_;
    if (r->gridCell_ >= 0) {
        Cell& cell = cells_[r->gridCell_];
        list = &cell.members;
        cell.stale = true;
    }
    const uint32_t slot = r->gridSlot_;
    if (slot < list->size() && (*list)[slot].renderer == r) {
        (*list)[slot] = list->back();
        (*list)[slot].renderer->gridSlot_ = slot;
        list->pop_back();
    }
    r->gridCell_ = -1;
    r->gridSlot_ = UINT32_MAX;
}

void RendererGrid::Refresh() {
    // Filed renderers whose transform moved go back to the loose list; the others are
    // not looked at.
    Transform::TakeMoved(moved_);
    for (Transform* t : moved_)
        for (const auto& c : t->GetGameObject()->Components())
            if (auto* r = dynamic_cast<Renderer*>(c.get())) Unsettle(r);
    // Loose renderers that have kept their box long enough are filed. A box is read
    // again only after a notice (or every time, for renderers that are asked), so a
    // settled renderer too wide for a cell costs a count too.
    for (size_t i = 0; i < loose_.size();) {
        Entry& e = loose_[i];
        Renderer* r = e.renderer;
        if (e.still == kUnknown || r->pollsBounds_) {
            const Bounds& now = r->WorldBounds();
            if (e.still == kUnknown || !SameBox(now, e.bounds)) {
                e.bounds = now;
                e.still = 0;
                ++i;
                continue;
            }
        }
        if (e.still < kFramesStill) ++e.still;
        if (e.still < kFramesStill || r->pollsBounds_ || !Fits(e.bounds)) {
            ++i;
            continue;
        }
        Bounds bounds = e.bounds;
        TakeOut(r);  // the last entry moves into slot i, which is looked at next
        PutInCell(r, bounds);
    }
    // Cells that lost members shrink back around the ones left.
    for (Cell& cell : cells_) {
        if (!cell.stale) continue;
        cell.stale = false;
        cell.maxRadiusSquared = 0.0f;
        for (size_t i = 0; i < cell.members.size(); ++i) {
            Bounds padded = cell.members[i].bounds;
            padded.extents += Vector3(kPad);
            if (i == 0)
                cell.box = padded;
            else
                cell.box.Encapsulate(padded);
            cell.maxRadiusSquared = std::max(cell.maxRadiusSquared, glm::dot(cell.members[i].bounds.extents, cell.members[i].bounds.extents));
        }
    }
}

}  // namespace gn
