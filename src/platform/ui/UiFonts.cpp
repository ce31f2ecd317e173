#include "platform/ui/UiFonts.h"

#include <imgui.h>
#include <imgui_freetype.h>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/ui/ImGuiContext.h"

namespace gn {

namespace {

const char* const kFontFiles[2] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                   "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};

// Basic Latin, Latin-1, Latin Extended-A (ą ć ę ł ń ó ś ź ż), general punctuation.
const ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2010, 0x205E, 0x20AC, 0x20AC, 0};

}  // namespace

void UiFonts::EnsureLoadedInto(ImFontAtlas& atlas) {
    if (atlas_ == &atlas && fonts_[0][0] && atlas.Fonts.contains(fonts_[0][0])) return;
    atlas_ = &atlas;
    atlas.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    dejaVu_ = Files::FileExists(kFontFiles[0]) && Files::FileExists(kFontFiles[1]);
    if (!dejaVu_) Log::Error("DejaVu Sans not found (install fonts-dejavu-core); using the built-in font");
    for (int style = 0; style < 2; ++style) {
        for (int i = 0; i < kSizeCount; ++i) {
            ImFontConfig config;
            config.OversampleH = 1;
            config.OversampleV = 1;
            config.PixelSnapH = true;
            ImFont* font = nullptr;
            if (dejaVu_) {
                font = atlas.AddFontFromFileTTF(kFontFiles[style], kSizes[i], &config, kGlyphRanges);
            } else {
                config.SizePixels = kSizes[i];
                font = atlas.AddFontDefault(&config);
            }
            fonts_[style][i] = font;
        }
    }
    // Built here on the CPU; a GL backend uploads the finished atlas as its font texture.
    atlas.Build();
}

ImFontAtlas& UiFonts::Atlas() {
    EnsureImGuiContext();
    return *atlas_;
}


ImFont* UiFonts::For(FontStyle style, float pixelSize) {
    EnsureImGuiContext();
    int s = style == FontStyle::Bold ? 1 : 0;
    for (int i = 0; i < kSizeCount; ++i)
        if (kSizes[i] >= pixelSize - 0.5f) return fonts_[s][i];
    return fonts_[s][kSizeCount - 1];
}

bool UiFonts::HasDejaVu() {
    EnsureImGuiContext();
    return dejaVu_;
}

}  // namespace gn
