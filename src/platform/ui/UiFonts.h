// DejaVu Sans (regular and bold) in the ImGui font atlas at a few pixel sizes, with the
// Latin Extended-A glyphs Polish needs. Texts pick the nearest size at or above what they
// draw and scale it; a missing font file falls back to ImGui's built-in font (logged).
#pragma once

struct ImFont;
struct ImFontAtlas;

namespace gn {

enum class FontStyle { Normal, Bold };

class UiFonts {
public:
    static constexpr int kSizeCount = 4;
    static constexpr float kSizes[kSizeCount] = {16.0f, 24.0f, 36.0f, 54.0f};

    // The font to draw pixelSize with (creates the ImGui context on first use).
    static ImFont* For(FontStyle style, float pixelSize);
    static ImFontAtlas& Atlas();
    // Adds the fonts to this atlas and builds it, unless they are already in it
    // (EnsureImGuiContext calls it).
    static void EnsureLoadedInto(ImFontAtlas& atlas);
    // True when DejaVu Sans was found; false when the fallback font is used.
    static bool HasDejaVu();

private:
    static inline ImFont* fonts_[2][kSizeCount] = {};
    static inline ImFontAtlas* atlas_ = nullptr;
    static inline bool dejaVu_ = false;
};

}  // namespace gn
