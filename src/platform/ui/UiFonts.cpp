/*
 * Picks a face and size from the shared atlas by scanning its fonts on each call, telling bold
 * from regular by the name in the font's config.
 */
#include "platform/ui/UiFonts.h"

#include <imgui.h>

#include <algorithm>
#include <cstring>

#include "platform/Files.h"
#include "platform/render/ImGuiSupport.h"

namespace gn {

namespace {

bool IsBoldFace(const ImFont* f) { return f->ConfigData && std::strstr(f->ConfigData->Name, "Bold") != nullptr; }

}  // namespace

ImFontAtlas& UiFonts::Atlas() {
    EnsureImGuiContext();
    return *ImGui::GetIO().Fonts;
}

ImFont* UiFonts::For(FontStyle style, float pixelSize) {
    ImFontAtlas& atlas = Atlas();
    bool wantBold = style == FontStyle::Bold && HasBoldFace();
    ImFont* best = nullptr;
    ImFont* largest = nullptr;
    for (ImFont* f : atlas.Fonts) {
        if (IsBoldFace(f) != wantBold) continue;
        if (!largest || f->FontSize > largest->FontSize) largest = f;
        // Half a pixel of slack lets a 20 px font serve 20.4 px. With 16, 24 and 32 loaded, a
        // request for 20 takes 24, and one for 40 finds no match and falls back to the largest,
        // 32.
        if (f->FontSize >= pixelSize - 0.5f && (!best || f->FontSize < best->FontSize)) best = f;
    }
    if (!largest) return atlas.Fonts.empty() ? nullptr : atlas.Fonts[0];
    return best ? best : largest;
}

bool UiFonts::HasBoldFace() {
    for (ImFont* f : Atlas().Fonts)
        if (IsBoldFace(f)) return true;
    return false;
}

bool UiFonts::HasDejaVu() { return Files::FileExists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"); }

float UiFonts::BoldOffset(float pixelSize) {
    if (HasBoldFace()) return 0.0f;
    return std::max(1.0f, std::round(pixelSize / 24.0f));
}

}  // namespace gn
