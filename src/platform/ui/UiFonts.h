// The UI's fonts: DejaVu Sans in the shared ImGui font atlas (render/ImGuiSupport, loaded
// once with the Latin Extended-A glyphs Polish needs, before any GL texture is made from
// it). A text picks the smallest loaded size at or above what it draws and scales it down.
// Bold is drawn by doubling the strokes a pixel apart, so the atlas needs no second face.
#pragma once

struct ImFont;
struct ImFontAtlas;

namespace gn {

enum class FontStyle { Normal, Bold };

class UiFonts {
public:
    // The font to draw pixelSize with (creates the ImGui context on first use).
    static ImFont* For(FontStyle style, float pixelSize);
    static ImFontAtlas& Atlas();
    // True when DejaVu Sans was found; false when ImGui's built-in font stands in.
    static bool HasDejaVu();
    // Horizontal offset of the second stroke of bold text at this size, in pixels.
    static float BoldOffset(float pixelSize);
};

}  // namespace gn
