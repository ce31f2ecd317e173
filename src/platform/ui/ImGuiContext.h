// The one Dear ImGui context of the process, shared by the UI (draw lists and the font
// atlas) and the window code (the SDL2 and OpenGL3 backends). Whoever needs it first
// creates it; the UI's fonts are in its atlas from the start, so a backend that builds
// the font texture afterwards uploads them.
#pragma once

struct ImGuiContext;

namespace gn {

// Creates the context (no .ini file, no log file) and builds the font atlas on the CPU.
// Works without a window or GL.
ImGuiContext* EnsureImGuiContext();

}  // namespace gn
