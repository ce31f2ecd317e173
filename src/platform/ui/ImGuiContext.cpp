#include "platform/ui/ImGuiContext.h"

#include <imgui.h>

#include "platform/ui/UiFonts.h"

namespace gn {

ImGuiContext* EnsureImGuiContext() {
    ImGuiContext* context = ImGui::GetCurrentContext();
    if (!context) {
        context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.LogFilename = nullptr;
    }
    // A context made elsewhere (or made again) gets the UI fonts added to its atlas.
    UiFonts::EnsureLoadedInto(*ImGui::GetIO().Fonts);
    return context;
}

}  // namespace gn
