/*
 * Owns the program's ImGui context and a table of eight fonts, regular and bold in four sizes.
 * EnsureImGuiContext creates the context if there is none and fills the table whenever the current
 * atlas is not the one it was loaded from. GetImGuiFont goes through it first, so text can be
 * measured without any earlier setup.
 */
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
constexpr const char* kBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr float kFontSizes[] = {16.0f, 24.0f, 32.0f, 64.0f};
ImFont* fonts[2][4] = {};
ImFontAtlas* fontsAtlas = nullptr;

const ImWchar* GlyphRanges() {
    // Basic Latin, Latin-1, Latin Extended-A (Polish), punctuation, arrows and the degree sign.
    static const ImWchar ranges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2000, 0x206F, 0x2190, 0x21FF, 0};
    return ranges;
}

void LoadFonts(ImFontAtlas& atlas) {
    bool haveFont = Files::FileExists(kFontPath) && Files::FileExists(kBoldFontPath);
    if (!haveFont) Log::Warn("font {} not found (install fonts-dejavu-core); using the built-in font", kFontPath);
    // The outer loop is the style, so the four regular fonts enter the atlas before the bold ones.
    for (int style = 0; style < 2; ++style)
        for (int i = 0; i < 4; ++i) {
            ImFontConfig config;
            config.OversampleH = 2;
            config.OversampleV = 1;
            if (haveFont) {
                fonts[style][i] = atlas.AddFontFromFileTTF(style ? kBoldFontPath : kFontPath, kFontSizes[i], &config,
                                                           GlyphRanges());
            } else {
                config.SizePixels = kFontSizes[i];
                fonts[style][i] = atlas.AddFontDefault(&config);
            }
        }
    unsigned char* pixels;
    int w, h;
    // Called for its side effect: it builds the atlas, which fills in glyph metrics and texture
    // size without a GPU.
    atlas.GetTexDataAsRGBA32(&pixels, &w, &h);
    fontsAtlas = &atlas;
}

}  // namespace

ImGuiContext* EnsureImGuiContext() {
    ImGuiContext* context = ImGui::GetCurrentContext();
    if (!context) {
        context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // Null file names stop ImGui from writing its settings and log files to the working
        // directory.
        io.IniFilename = nullptr;
        io.LogFilename = nullptr;
        // Starting values that let a frame be laid out before any window has supplied its own.
        io.DisplaySize = ImVec2(static_cast<float>(Screen::width), static_cast<float>(Screen::height));
        io.DeltaTime = 1.0f / 60.0f;
    }
    // A context made elsewhere, or made again, gets the fonts in its atlas.
    if (fontsAtlas != ImGui::GetIO().Fonts) LoadFonts(*ImGui::GetIO().Fonts);
    return context;
}

void DestroyImGuiContext() {
    if (ImGui::GetCurrentContext()) ImGui::DestroyContext();
    for (auto& style : fonts)
        for (ImFont*& f : style) f = nullptr;
    // Clearing this makes the next EnsureImGuiContext load the fonts again, even if a new atlas
    // lands at the same address.
    fontsAtlas = nullptr;
}

ImFont* GetImGuiFont(float pixelSize, bool bold) {
    EnsureImGuiContext();
    ImFont* const* set = fonts[bold ? 1 : 0];
    ImFont* best = set[0];
    // On a tie the smaller font stays, since the comparison is strict: 20 is 4 away from both 16
    // and 24 and gives 16.
    for (int i = 1; i < 4; ++i)
        if (std::fabs(set[i]->FontSize - pixelSize) < std::fabs(best->FontSize - pixelSize)) best = set[i];
    return best;
}

unsigned long long ImGuiFontAtlasVersion() {
    if (!ImGui::GetCurrentContext()) return 0;
    const ImFontAtlas& a = *ImGui::GetIO().Fonts;
    // Font count, config count, width and height each get their own 16 bits, so values below 65536
    // do not overlap.
    return static_cast<unsigned long long>(a.Fonts.Size) << 48 ^ static_cast<unsigned long long>(a.ConfigData.Size) << 32 ^
           static_cast<unsigned long long>(a.TexWidth) << 16 ^ static_cast<unsigned long long>(a.TexHeight);
}

void RenderImGuiDrawData(ImDrawData* data) {
    if (!data || !RenderDevice::Current()) return;
    ImGui_ImplOpenGL3_RenderDrawData(data);
}

}  // namespace gn
