/*
 * Turns a sprite or plain colour into vertices. Populate fits the screen rectangle with DrawRect,
 * asks FilledPolygon for the visible part in 0..1 coordinates, then maps those points to both
 * screen positions and texture coordinates. Rectangular parts go out as one quad, while radial
 * fills are written as a triangle fan straight into the ImGui draw list.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/core/Registration.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDrawContext.h"
#include "platform/ui/UiTextures.h"

namespace gn {

GN_REGISTER(Image)

const std::vector<std::pair<std::string, ImageType>>& EnumTraits<ImageType>::Values() {
    static const std::vector<std::pair<std::string, ImageType>> v = {{"Simple", ImageType::Simple},
                                                                      {"Filled", ImageType::Filled}};
    return v;
}
const std::vector<std::pair<std::string, FillMethod>>& EnumTraits<FillMethod>::Values() {
    static const std::vector<std::pair<std::string, FillMethod>> v = {
        {"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}, {"Radial360", FillMethod::Radial360}};
    return v;
}

void Image::Fields(FieldList& f) {
    f.Add("sprite", &Image::sprite)
        .Add("imageType", &Image::imageType)
        .Add("fillMethod", &Image::fillMethod)
        .Add("fillAmount", &Image::fillAmount_)
        .Add("fillOrigin", &Image::fillOrigin)
        .Add("fillClockwise", &Image::fillClockwise)
        .Add("preserveAspect", &Image::preserveAspect);
}

void Image::SetFillAmount(float value) { fillAmount_ = Mathf::Clamp01(value); }

Vector2 Image::PreferredSize() const { return sprite ? sprite.Size() : Vector2(-1.0f); }

Rect Image::DrawRect(const Rect& s) const {
    // An empty rectangle returns early, which also keeps the ratio below from dividing by a zero
    // height.
    if (!preserveAspect || !sprite || s.width <= 0.0f || s.height <= 0.0f) return s;
    Vector2 size = sprite.Size();
    float aspect = size.x / size.y;
    Rect r = s;
    // The rectangle is wider than the sprite, so height limits the size: a square sprite in 200 x
    // 100 becomes 100 x 100, moved right by 50.
    if (s.width / s.height > aspect) {
        r.width = s.height * aspect;
        r.x += (s.width - r.width) * 0.5f;
    } else {
        r.height = s.width / aspect;
        r.y += (s.height - r.height) * 0.5f;
    }
    return r;
}

namespace {

Vector2 OnSquare(float degrees) {
    // 0 degrees points up, growing clockwise; the point where that ray leaves the unit square.
    float a = degrees * Mathf::Deg2Rad;
    Vector2 d(std::sin(a), std::cos(a));
    // Scaling by the larger component pushes the ray out to the edge: 45 degrees has equal
    // components and lands on the corner (1, 1).
    float m = std::max(std::abs(d.x), std::abs(d.y));
    return Vector2(0.5f) + d * (0.5f / m);
}

}  // namespace

FillShape Image::FilledPolygon() const {
    FillShape shape;
    // Clamped again here because the field list binds fillAmount_ directly, without going through
    // SetFillAmount.
    float amount = imageType == ImageType::Filled ? Mathf::Clamp01(fillAmount_) : 1.0f;
    if (amount <= 0.0f) return shape;
    // A completely filled radial image is a plain quad too, so the fan code below only sees
    // amounts strictly between 0 and 1.
    if (imageType != ImageType::Filled || fillMethod != FillMethod::Radial360 || amount >= 1.0f) {
        float x0 = 0, x1 = 1, y0 = 0, y1 = 1;
        if (imageType == ImageType::Filled && fillMethod == FillMethod::Horizontal) {
            if (fillOrigin == 1) x0 = 1.0f - amount; else x1 = amount;
        } else if (imageType == ImageType::Filled && fillMethod == FillMethod::Vertical) {
            if (fillOrigin == 1) y0 = 1.0f - amount; else y1 = amount;
        }
        // The order is lower left, upper left, upper right, lower right; Populate relies on points
        // 0 and 2 being opposite corners.
        for (Vector2 p : {Vector2(x0, y0), Vector2(x0, y1), Vector2(x1, y1), Vector2(x1, y0)}) shape.push_back(p);
        return shape;
    }
    // A fan around the centre: the centre first, then the swept edge points in order.
    static const float kStart[4] = {180.0f, 90.0f, 0.0f, 270.0f};
    // Clamping keeps an out-of-range origin from indexing past the table.
    float start = kStart[std::clamp(fillOrigin, 0, 3)];
    float sweep = 360.0f * amount * (fillClockwise ? 1.0f : -1.0f);
    shape.push_back(Vector2(0.5f));
    shape.push_back(OnSquare(start));
    // Corners sit at 45 + 90k degrees; include those strictly inside the sweep (at most four).
    float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
    float corners[4];
    int n = 0;
    // From 180 degrees, a clockwise half sweep spans 180 to 360: the first candidate is ceil(1.5)
    // * 90 + 45 = 225, then 315. With the centre, both ends and at most four corners, the shape
    // needs no more than seven of its eight points.
    for (float c = std::ceil((lo - 45.0f) / 90.0f) * 90.0f + 45.0f; c < hi && n < 4; c += 90.0f)
        if (c > lo) corners[n++] = c;
    // Corners were collected by rising angle, so a counterclockwise sweep reads them backwards to
    // keep the outline in order.
    for (int i = 0; i < n; ++i) shape.push_back(OnSquare(corners[fillClockwise ? i : n - 1 - i]));
    shape.push_back(OnSquare(start + sweep));
    return shape;
}

void Image::Populate(UiDrawContext& ctx, const RectTransform& rt) {
    Rect s = DrawRect(rt.ScreenRect());
    if (s.width <= 0.0f || s.height <= 0.0f) return;
    ImU32 colour = UiDrawContext::Pack(DrawColor(ctx.alpha));
    if ((colour >> IM_COL32_A_SHIFT) == 0) return;
    FillShape poly = FilledPolygon();
    if (poly.empty()) return;
    // Without a sprite, the font texture and its white texel are used, so plain colours need no
    // texture switch.
    ImTextureID texture = sprite ? UiTextures::TextureId(*sprite.texture) : ctx.fontTexture;
    auto uvOf = [&](const Vector2& p) { return sprite ? ImVec2(p.x, 1.0f - p.y) : ctx.whiteUv; };
    auto posOf = [&](const Vector2& p) { return ctx.ToIm(s.x + p.x * s.width, s.y + p.y * s.height); };
    // The point count alone can't decide: a clockwise quarter sweep from the bottom has the
    // centre, two ends and one corner, also four points.
    bool fan = poly.size() != 4 || (imageType == ImageType::Filled && fillMethod == FillMethod::Radial360);
    if (!fan) {
        Rect q{s.x + poly[0].x * s.width, s.y + poly[0].y * s.height, (poly[2].x - poly[0].x) * s.width,
               (poly[2].y - poly[0].y) * s.height};
        ctx.Quad(q, texture, uvOf({poly[0].x, poly[2].y}), uvOf({poly[2].x, poly[0].y}), colour);
        return;
    }
    ImDrawList* list = ctx.list;
    bool otherTexture = texture != ctx.fontTexture;
    if (otherTexture) list->PushTextureID(texture);
    int triangles = static_cast<int>(poly.size()) - 2;
    list->PrimReserve(triangles * 3, static_cast<int>(poly.size()));
    // Read after PrimReserve, which may restart vertex numbering, and before PrimWriteVtx, which
    // advances this index.
    ImDrawIdx base = static_cast<ImDrawIdx>(list->_VtxCurrentIdx);
    for (auto& p : poly) list->PrimWriteVtx(posOf(p), uvOf(p), colour);
    // Every triangle shares point 0, so a shape of five points gives three triangles, matching the
    // reserved index count.
    for (int i = 0; i < triangles; ++i) {
        list->PrimWriteIdx(base);
        list->PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
        list->PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 2));
    }
    if (otherTexture) list->PopTextureID();
}

}  // namespace gn
