/*
 * Runs the life of the SDL window: opens it with its GL context and render device, passes events
 * on, shows frames and takes everything down in reverse order. One file-level state holds these
 * objects, and a null window pointer is how the methods know that it is closed. PollEvents
 * refreshes the Screen size that the following Present uses for the frame and the overlay. Open,
 * Present and Close make GL calls, so they belong on the thread where the context is current.
 */
#include "platform/window/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <stb/stb_image_write.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/Settings.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/ImGuiSupport.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderHooks.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiTextures.h"
#include "platform/window/SdlLibrary.h"
#include "platform/window/StoredOptions.h"

namespace gn {

namespace {

// Between calls, window, context and device are either all set or all null: a failing Open undoes
// what it had already made.
struct State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<RenderDevice> device;
    bool imguiBackend = false;
    // The font atlas version that the backend's texture was built from; Present compares it with
    // the current one.
    unsigned long long backendFontVersion = 0;
    std::chrono::steady_clock::time_point lastPresent = std::chrono::steady_clock::now();
};
State state;

void UpdateScreenSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(state.window, &w, &h);
    // A drawable of 0 by 0 counts as 1 by 1, so no frame is requested with an empty side.
    Screen::width = std::max(1, w);
    Screen::height = std::max(1, h);
    Uint32 flags = SDL_GetWindowFlags(state.window);
    // SDL's desktop flag includes the plain fullscreen bit, so this is true for either fullscreen
    // mode.
    Screen::fullScreen = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

}  // namespace

bool Window::IsOpen() { return state.window != nullptr; }
SDL_Window* Window::SdlWindow() { return state.window; }

bool Window::Open(const WindowOptions& options) {
    if (state.window) return true;
    // Must come before any SDL call, because a forwarded call aborts the program when the library
    // cannot be opened.
    if (std::string error; !SdlLibrary::Load(&error)) {
        Log::Error("cannot start the video system: {}", error);
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("cannot start the video system: {}", SDL_GetError());
        return false;
    }
    // SDL reads these attributes while creating the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the scene draws into its own frame
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    // A hidden window starts windowed whatever the setting says.
    bool fullScreen = Settings::GetInt("Fullscreen", 0) != 0 && !options.hidden;
    if (fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    state.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height, flags);
    if (!state.window) {
        Log::Error("cannot open a window: {}", SDL_GetError());
        // SDL counts subsystem starts, so each failure after the successful init gives its own
        // start back.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    state.context = SDL_GL_CreateContext(state.window);
    if (!state.context) {
        Log::Error("cannot create an OpenGL 3.3 context: {}", SDL_GetError());
        SDL_DestroyWindow(state.window);
        state.window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    SDL_GL_MakeCurrent(state.window, state.context);
    // The swap interval applies to the current context, so this follows SDL_GL_MakeCurrent.
    SetVSync(Settings::GetInt("VSync", 1) != 0);
    UpdateScreenSize();
    float dpi = 0.0f;
    // When the display reports no usable value, Screen::dpi keeps the one it had.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(state.window), &dpi, nullptr, nullptr) == 0 && dpi > 0.0f)
        Screen::dpi = dpi;
    Application::isFocused = true;

    // Multisampling and big shadow maps cost a software rasteriser dearly; so the defaults
    // ("MSAA" samples, "ShadowMapSize" texels) are smaller there.
    std::string rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // These are the names of Mesa's software rasterisers, matched anywhere in the renderer string.
    bool software = rendererName.find("llvmpipe") != std::string::npos ||
                    rendererName.find("softpipe") != std::string::npos;
    // Built only once the context is current. A stored setting wins over the default chosen for
    // the renderer.
    state.device = std::make_unique<RenderDevice>(Settings::GetInt("MSAA", software ? 0 : 4),
                                                  Settings::GetInt("ShadowMapSize", software ? 1024 : 2048));
    EnsureImGuiContext();
    state.imguiBackend = ImGui_ImplOpenGL3_Init("#version 330");
    if (state.imguiBackend) {
        // Creates the font texture now instead of at the first draw, so the version recorded next
        // describes what was uploaded.
        ImGui_ImplOpenGL3_CreateDeviceObjects();
        state.backendFontVersion = ImGuiFontAtlasVersion();
    }
    Log::Info("window {}x{}, {} ({}x multisampling)", Screen::width, Screen::height, rendererName,
              state.device->MsaaSamples());
    // Frame pacing counts from here, not from program start or an earlier window.
    state.lastPresent = std::chrono::steady_clock::now();
    return true;
}

void Window::Close() {
    if (!state.window) return;
    // The backend and the device release GL objects, so both go while the context still exists.
    if (state.imguiBackend) ImGui_ImplOpenGL3_Shutdown();
    state.imguiBackend = false;
    state.device.reset();
    // The cached ids name textures of the context about to be deleted; a later window must not
    // draw with them.
    UiTextures::ForgetUploads();
    SDL_GL_DeleteContext(state.context);
    SDL_DestroyWindow(state.window);
    state.context = nullptr;
    state.window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::SetVSync(bool on) {
    if (!state.window) return;
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::SetFullScreen(bool fullScreen) {
    // Remembered for the next start, as a player expects of a display choice.
    Settings::SetInt("Fullscreen", fullScreen ? 1 : 0);
    Settings::Save();
    // With no window the choice is still saved, and the next Open reads it.
    if (!state.window) return;
    SDL_SetWindowFullscreen(state.window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    UpdateScreenSize();
}

bool Window::IsFullScreen() {
    return state.window && (SDL_GetWindowFlags(state.window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::ToggleFullScreen() {
    // No window counts as windowed, so toggling then stores fullscreen for the next start.
    bool now = state.window && (SDL_GetWindowFlags(state.window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    SetFullScreen(!now);
}

bool Window::PollEvents() {
    if (!state.window) return false;
    // A close request only clears this flag; the loop still drains the queue, so later events
    // reach Input too.
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        Input::FeedSdlEvent(e);
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_KEYDOWN:
                // Key repeats are skipped, or holding F11 would keep flipping the mode.
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullScreen();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    Application::isFocused = true;
                    StoredOptions::FocusChanged(true);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    Application::isFocused = false;
                    StoredOptions::FocusChanged(false);
                }
                else if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
                break;
            default:
                break;
        }
    }
    // Once after the queue is empty covers every resize in it, so size events need no case of
    // their own.
    UpdateScreenSize();
    return open;
}

void Window::Present() {
    if (!state.window) return;
    RenderDevice& device = *state.device;
    device.BeginFrame(Screen::width, Screen::height);
    device.FinishScene();
    if (RenderHooks::drawOverlay) {
        EnsureImGuiContext();
        if (state.imguiBackend) {
            // Fonts added since the backend uploaded the atlas need a new texture.
            unsigned char* pixels;
            int aw, ah;
            // Asking for the pixels builds the atlas if that is still due; the pixels themselves
            // are not used here.
            ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &aw, &ah);
            if (ImGuiFontAtlasVersion() != state.backendFontVersion) {
                ImGui_ImplOpenGL3_DestroyFontsTexture();
                ImGui_ImplOpenGL3_CreateFontsTexture();
                state.backendFontVersion = ImGuiFontAtlasVersion();
            }
        }
        // Set by hand because no ImGui frame is begun here; it matches the size given to
        // BeginFrame.
        ImGui::GetIO().DisplaySize = ImVec2(static_cast<float>(Screen::width), static_cast<float>(Screen::height));
        RenderHooks::drawOverlay();
    }
    // Asked afresh, without the lower limit of 1 that Screen applies.
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(state.window, &w, &h);
    device.Present(w, h);
    SDL_GL_SwapWindow(state.window);

    if (Time::targetFrameRate > 0) {
        auto frame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(1.0 / Time::targetFrameRate));
        // At a target of 50 a frame lasts 20 ms. If the last one was due at 0 and it is now 12,
        // this sleeps 8 and records 20; if it is now 30, it does not sleep and records 30, making
        // the next due at 50.
        auto due = state.lastPresent + frame;
        auto now = std::chrono::steady_clock::now();
        if (due > now) std::this_thread::sleep_for(due - now);
        // Late frames do not pile up a debt of shorter ones.
        state.lastPresent = std::max(due, now);
    } else {
        // Kept up to date without a cap too, so one switched on later counts from the latest
        // frame.
        state.lastPresent = std::chrono::steady_clock::now();
    }
}

bool Window::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    // False without a window, since the device exists only while one is open.
    return state.device && state.device->ReadPixels(rgba, width, height);
}

bool Window::SaveScreenshot(const std::string& file) {
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    if (!ReadPixels(pixels, w, h)) return false;
    // The last argument is the row length in bytes: rows are packed, so 1280 pixels take 5120.
    if (!stbi_write_png(file.c_str(), w, h, 4, pixels.data(), w * 4)) {
        Log::Error("cannot write screenshot {}", file);
        return false;
    }
    Log::Info("screenshot {} ({}x{})", file, w, h);
    return true;
}


}  // namespace gn
