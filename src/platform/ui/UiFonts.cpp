#include "platform/ui/UiFonts.h"

#include <imgui.h>

#include <algorithm>

#include "platform/Files.h"
#include "platform/render/ImGuiSupport.h"

namespace gn {

ImFontAtlas& UiFonts::Atlas() {
    EnsureImGuiContext();
    return *ImGui::GetIO().Fonts;
}

ImFont* UiFonts::For(FontStyle, float pixelSize) {
    ImFontAtlas& atlas = Atlas();
    ImFont* best = nullptr;
    ImFont* largest = nullptr;
    for (ImFont* f : atlas.Fonts) {
        if (!largest || f->FontSize > largest->FontSize) largest = f;
        if (f->FontSize >= pixelSize - 0.5f && (!best || f->FontSize < best->FontSize)) best = f;
    }
    return best ? best : largest;
}

bool UiFonts::HasDejaVu() { return Files::FileExists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"); }

float UiFonts::BoldOffset(float pixelSize) { return std::max(1.0f, std::round(pixelSize / 24.0f)); }

}  // namespace gn
