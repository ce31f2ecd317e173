#include "platform/ui/ImGuiContext.h"

#include <imgui.h>

#include "platform/ui/UiFonts.h"

namespace gn {

ImGuiContext* EnsureImGuiContext() {
    static ImGuiContext* context = nullptr;
    if (context) {
        ImGui::SetCurrentContext(context);
        return context;
    }
    context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    UiFonts::LoadInto(*io.Fonts);
    return context;
}

}  // namespace gn
