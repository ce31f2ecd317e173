#include "platform/render/ImGuiSupport.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <cmath>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/render/RenderDevice.h"

namespace gn {

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kFontSizes[] = {16.0f, 24.0f, 32.0f, 64.0f};

const ImWchar* GlyphRanges() {
    // Basic Latin, Latin-1, Latin Extended-A (Polish), punctuation, arrows and the degree sign.
    static const ImWchar ranges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2000, 0x206F, 0x2190, 0x21FF, 0};
    return ranges;
}

}  // namespace

ImGuiContext* EnsureImGuiContext() {
    if (ImGuiContext* existing = ImGui::GetCurrentContext()) return existing;
    ImGuiContext* context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.DisplaySize = ImVec2(static_cast<float>(Screen::width), static_cast<float>(Screen::height));
    io.DeltaTime = 1.0f / 60.0f;
    bool haveFont = Files::FileExists(kFontPath);
    if (!haveFont) Log::Warn("font {} not found (install fonts-dejavu-core); using the built-in font", kFontPath);
    for (float size : kFontSizes) {
        ImFontConfig config;
        config.OversampleH = 2;
        config.OversampleV = 1;
        if (haveFont)
            io.Fonts->AddFontFromFileTTF(kFontPath, size, &config, GlyphRanges());
        else {
            config.SizePixels = size;
            io.Fonts->AddFontDefault(&config);
        }
    }
    unsigned char* pixels;
    int w, h;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    return context;
}

void DestroyImGuiContext() {
    if (ImGui::GetCurrentContext()) ImGui::DestroyContext();
}

ImFont* GetImGuiFont(float pixelSize) {
    EnsureImGuiContext();
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    ImFont* best = atlas->Fonts.empty() ? nullptr : atlas->Fonts[0];
    for (ImFont* f : atlas->Fonts)
        if (std::fabs(f->FontSize - pixelSize) < std::fabs(best->FontSize - pixelSize)) best = f;
    return best;
}

void RenderImGuiDrawData(ImDrawData* data) {
    if (!data || !RenderDevice::Current()) return;
    ImGui_ImplOpenGL3_RenderDrawData(data);
}

}  // namespace gn
