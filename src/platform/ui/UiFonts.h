// The UI's fonts: DejaVu Sans regular and bold in the shared ImGui font atlas
// (render/ImGuiSupport, with the Latin Extended-A glyphs Polish needs). A text picks the
// smallest loaded size at or above what it draws and scales it down. Without a bold face
// in the atlas, bold is drawn by doubling the strokes a pixel apart.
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
    static bool HasBoldFace();
    // Horizontal offset of the second stroke of bold text at this size (0 with a bold face).
    static float BoldOffset(float pixelSize);
};

}  // namespace gn
