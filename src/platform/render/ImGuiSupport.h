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
// The loaded font closest to this pixel height (fonts are built at 16, 24, 32 and 64).
ImFont* GetImGuiFont(float pixelSize);
// Draws ImGui draw data over the current frame (the GL3 backend); nothing when headless.
void RenderImGuiDrawData(ImDrawData* data);

}  // namespace gn
