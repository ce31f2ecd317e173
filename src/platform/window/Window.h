// The game window (SDL2 + an OpenGL 3.3 core context): resizable, windowed or
// fullscreen-desktop (F11, or the "Fullscreen" setting), vsync ("VSync" setting),
// multisampling ("MSAA" setting, samples; dropped silently where unsupported), focus
// tracking, and pacing to Time::targetFrameRate. Every SDL event also goes to Input.
// The program reaches it through the app hooks registered in Window.cpp.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;

namespace gn {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool hidden = false;  // tests draw off-screen
    std::string title = "Gravenight";
};

class Window {
public:
    // Opens the window, the GL context and the render device; false (logged) on failure.
    static bool Open(const WindowOptions& options = {});
    static void Close();
    static bool IsOpen();
    // Handles pending events; false once the window was asked to close.
    static bool PollEvents();
    // Draws the overlay (UI), shows the frame, then waits for the target frame rate.
    static void Present();
    // The last shown frame, rows from the top, RGBA.
    static bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);
    static bool SaveScreenshot(const std::string& file);

    static void SetFullScreen(bool fullScreen);
    static bool IsFullScreen();
    static void ToggleFullScreen();
    static void SetVSync(bool on);
    static SDL_Window* SdlWindow();
};

}  // namespace gn
