// Text in the world that always faces the camera (floating damage numbers, labels),
// drawn with the UI's DejaVu Sans glyphs. characterSize is the world height of a line.
#pragma once
#include <string>

#include "platform/TextAnchor.h"
#include "platform/render/Renderer.h"

namespace gn {


class TextMesh : public Renderer {
    GN_COMPONENT(TextMesh, Renderer)
public:
    static void Fields(FieldList& f);

    std::string text;
    float characterSize = 0.5f;
    Color color = Color::White();
    TextAnchor anchor = TextAnchor::MiddleCenter;
    float fontSize = 64.0f;  // glyph resolution in pixels
    bool bold = false;
    // A dark rim keeps numbers readable over bright ground; alpha 0 draws none.
    Color outlineColor{0, 0, 0, 0};
    float outlineWidth = 2.0f;  // in glyph pixels
    // Size in world units (width of the widest line, height of all lines).
    Vector2 WorldSize() const;

    Bounds GetBounds() const override;
    void CollectDraws(RenderQueue& queue) const override;
    TextMesh() { pollsBounds_ = true; }

protected:
    // Measuring builds glyph runs: the box is measured again only when the text, its
    // size, the fonts or the pose changed.
    bool BoundsChanged() const override;

private:
    mutable std::string boundsText_;
    mutable float boundsCharacterSize_ = -1.0f, boundsFontSize_ = -1.0f;
    mutable bool boundsBold_ = false;
    mutable uint32_t boundsPose_ = UINT32_MAX;
    mutable unsigned long long boundsFonts_ = ~0ull;
};

}  // namespace gn
