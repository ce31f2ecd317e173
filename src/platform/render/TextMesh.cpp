/*
 * Lays out text glyph by glyph with an ImGui font and queues the visible glyphs as textured quads
 * turned to the camera. WorldSize measures the whole block in font pixels and scales it to world
 * units; the bounds and the layout both start from that size. BoundsChanged remembers what the
 * measure was made from, so the kept box lasts until one of those values differs.
 */
#include "platform/render/TextMesh.h"

#include <imgui.h>
#include <imgui_internal.h>

#include "platform/core/Registration.h"
#include "platform/render/ImGuiSupport.h"
#include "platform/render/RenderQueue.h"

namespace gn {

GN_REGISTER(TextMesh)


void TextMesh::Fields(FieldList& f) {
    f.Add("text", &TextMesh::text)
        .Add("characterSize", &TextMesh::characterSize)
        .Add("color", &TextMesh::color)
        .Add("anchor", &TextMesh::anchor)
        .Add("fontSize", &TextMesh::fontSize)
        .Add("bold", &TextMesh::bold)
        .Add("outlineColor", &TextMesh::outlineColor)
        .Add("outlineWidth", &TextMesh::outlineWidth);
}

Vector2 TextMesh::WorldSize() const {
    ImFont* font = GetImGuiFont(fontSize, bold);
    if (!font || text.empty()) return Vector2(0.0f);
    ImVec2 px = font->CalcTextSizeA(font->FontSize, FLT_MAX, 0.0f, text.c_str());
    // World units per font pixel: characterSize 0.5, a 64 pixel font and a y scale of 2 give
    // 0.015625, so a 64 pixel line is 1 unit high.
    float scale = characterSize / font->FontSize * GetTransform()->LossyScale().y;
    return Vector2(px.x * scale, px.y * scale);
}

Bounds TextMesh::GetBounds() const {
    Vector2 size = WorldSize();
    // With the anchor at a corner the text reaches as far as its diagonal, at most about 1.42 r,
    // which 2 r covers on each axis. The extra 0.01 keeps the box of an empty text from having no
    // size.
    float r = std::max(size.x, size.y);
    // Facing the camera, the text may turn any way around its anchor.
    return Bounds(GetTransform()->Position(), Vector3(2.0f * r + 0.01f));
}

bool TextMesh::BoundsChanged() const {
    const uint32_t pose = GetTransform()->PoseVersion();
    const unsigned long long fonts = ImGuiFontAtlasVersion();
    // Anchor, colours and outline are not compared because GetBounds does not read them.
    if (pose == boundsPose_ && fonts == boundsFonts_ && characterSize == boundsCharacterSize_ &&
        fontSize == boundsFontSize_ && bold == boundsBold_ && text == boundsText_)
        return false;
    boundsPose_ = pose;
    boundsFonts_ = fonts;
    boundsCharacterSize_ = characterSize;
    boundsFontSize_ = fontSize;
    boundsBold_ = bold;
    boundsText_ = text;
    return true;
}

void TextMesh::CollectDraws(RenderQueue& queue) const {
    ImFont* font = GetImGuiFont(fontSize, bold);
    if (!font || text.empty()) return;
    float scale = characterSize / font->FontSize * GetTransform()->LossyScale().y;
    Vector2 size = WorldSize();
    // The anchor counts along rows of three: value 5 is column 2, row 1, so the text ends at the
    // anchor and is centred on its height.
    int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
    // Text-space origin (pixels, y down) relative to the anchor point.
    float originX = column == 0 ? 0.0f : column == 1 ? -size.x * 0.5f : -size.x;
    float originY = row == 0 ? 0.0f : row == 1 ? size.y * 0.5f : size.y;
    Vector3 base = GetTransform()->Position();
    Vector3 right = queue.cameraRight, up = queue.cameraUp;
    // The origin is already in world units, so only the pen's pixels are scaled; y is subtracted
    // because font pixels run down and cameraUp runs up.
    auto at = [&](float x, float y) { return base + right * (originX + x * scale) + up * (originY - y * scale); };

    const char* s = text.c_str();
    const char* end = s + text.size();
    float penX = 0.0f, penY = 0.0f;
    float lineWidth = 0.0f;
    // Lines are centred or right-aligned like the anchor's column.
    auto lineStart = [&](const char* from) {
        const char* e = from;
        while (e < end && *e != '\n') ++e;
        lineWidth = font->CalcTextSizeA(font->FontSize, FLT_MAX, 0.0f, from, e).x;
        // Back to pixels, to compare with lineWidth: in a block 200 wide, a line of 120 starts at
        // 40 when centred and at 80 when right-aligned.
        float full = size.x / scale;
        return column == 0 ? 0.0f : column == 1 ? (full - lineWidth) * 0.5f : full - lineWidth;
    };
    penX = lineStart(s);
    // One depth, taken at the anchor, serves the whole text, so its glyphs do not sort against
    // each other by position.
    float depth = queue.DepthOf(base);
    while (s < end) {
        unsigned int c = 0;
        int len = ImTextCharFromUtf8(&c, s, end);
        // Without a step forward the loop would never reach the end.
        if (len <= 0) break;
        s += len;
        if (c == '\n') {
            penY += font->FontSize;
            penX = lineStart(s);
            continue;
        }
        const ImFontGlyph* g = font->FindGlyph(static_cast<ImWchar>(c));
        if (!g) continue;
        // Blank glyphs such as spaces queue no quad but still move the pen below.
        if (g->Visible) {
            auto glyph = [&](float dx, float dy, const Color& c) {
                SpriteQuad q;
                // Corners run bottom left, bottom right, top right, top left; Y1 is the lower edge
                // since y points down.
                q.corners[0] = {at(penX + g->X0 + dx, penY + g->Y1 + dy), {g->U0, g->V1}, c};
                q.corners[1] = {at(penX + g->X1 + dx, penY + g->Y1 + dy), {g->U1, g->V1}, c};
                q.corners[2] = {at(penX + g->X1 + dx, penY + g->Y0 + dy), {g->U1, g->V0}, c};
                q.corners[3] = {at(penX + g->X0 + dx, penY + g->Y0 + dy), {g->U0, g->V0}, c};
                q.texture = SpriteTexture::Font;
                q.blend = BlendMode::Transparent;
                // The rim a hair behind, so blended sorting keeps it under the letter.
                q.viewDepth = c == color ? depth : depth + 1e-4f;
                queue.AddQuad(q);
            };
            if (outlineColor.a > 0.0f) {
                float w = outlineWidth;
                // The rim is four copies of the glyph shifted left, right, up and down by
                // outlineWidth pixels, so an outlined letter costs five quads.
                for (auto [dx, dy] : {std::pair{-w, 0.0f}, {w, 0.0f}, {0.0f, -w}, {0.0f, w}}) glyph(dx, dy, outlineColor);
            }
            glyph(0.0f, 0.0f, color);
        }
        penX += g->AdvanceX;
    }
}

}  // namespace gn
