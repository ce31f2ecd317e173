// The one Dear ImGui context of the program and its fonts (DejaVu Sans with the Latin
// Extended-A glyphs Polish needs). Creating it needs no GL, so headless runs can lay out
// and measure text; the window adds the GL backend when it opens.
#pragma once

struct ImDrawData;
struct ImFont;
struct ImGuiContext;

namespace gn {

// Creates the context and builds the font atlas on first call; later calls return it.
ImGuiContext* EnsureImGuiContext();
void DestroyImGuiContext();
// The loaded DejaVu Sans closest to this pixel height (regular and bold are built at
// 16, 24, 32 and 64 pixels; regular ones first in the atlas).
ImFont* GetImGuiFont(float pixelSize, bool bold = false);
// Changes whenever fonts are added to the atlas and it is built again, so GPU copies
// of the atlas know to upload it anew.
unsigned long long ImGuiFontAtlasVersion();
// Draws ImGui draw data over the current frame (the GL3 backend); nothing when headless.
void RenderImGuiDrawData(ImDrawData* data);

}  // namespace gn
