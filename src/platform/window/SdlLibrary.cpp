// The game's own definitions of the windowing library's functions it calls: each finds the
// library's function on first use and hands the call on, so the program is not linked
// against the library and the dynamic loader does not map it (and its dependencies) at
// start. The declarations come from the library's own header, so every signature here is
// checked against it.
#include "platform/window/SdlLibrary.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace gn::SdlLibrary {

namespace {
constexpr const char* kLibrary = "libSDL2-2.0.so.0";

struct Handle {
    void* library = nullptr;
    std::string error;
};

Handle& Opened() {
    static Handle handle;
    static std::once_flag once;
    std::call_once(once, [] {
        handle.library = ::dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!handle.library) {
            const char* why = ::dlerror();
            handle.error = why ? why : std::string("cannot open ") + kLibrary;
        }
    });
    return handle;
}
}  // namespace

bool Load(std::string* error) {
    Handle& h = Opened();
    if (!h.library && error) *error = h.error;
    return h.library != nullptr;
}

bool IsLoaded() { return Opened().library != nullptr; }

// A call that cannot be handed on has no sensible result: the game says why and stops
// (the window opens through Load() first, which fails politely instead).
void* Resolve(const char* name) {
    Handle& h = Opened();
    void* fn = h.library ? ::dlsym(h.library, name) : nullptr;
    if (!fn) {
        std::fprintf(stderr, "gravenight: %s: %s\n", name, h.library ? "not in the windowing library" : h.error.c_str());
        std::abort();
    }
    return fn;
}

}  // namespace gn::SdlLibrary

// Each forwarder looks its function up once (thread-safe static) and calls it.
#define GN_SDL_FORWARD(ret, name, params, args)                                                    \
    extern "C" ret SDLCALL name params {                                                           \
        static const auto fn = reinterpret_cast<decltype(&name)>(gn::SdlLibrary::Resolve(#name)); \
        return fn args;                                                                            \
    }

GN_SDL_FORWARD(int, SDL_Init, (Uint32 flags), (flags))
GN_SDL_FORWARD(int, SDL_InitSubSystem, (Uint32 flags), (flags))
GN_SDL_FORWARD(void, SDL_QuitSubSystem, (Uint32 flags), (flags))
GN_SDL_FORWARD(Uint32, SDL_WasInit, (Uint32 flags), (flags))
GN_SDL_FORWARD(void, SDL_Quit, (void), ())
GN_SDL_FORWARD(const char*, SDL_GetError, (void), ())
GN_SDL_FORWARD(void, SDL_free, (void* mem), (mem))
GN_SDL_FORWARD(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value))
GN_SDL_FORWARD(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
               (title, x, y, w, h, flags))
GN_SDL_FORWARD(void, SDL_DestroyWindow, (SDL_Window * window), (window))
GN_SDL_FORWARD(Uint32, SDL_GetWindowID, (SDL_Window * window), (window))
GN_SDL_FORWARD(SDL_Window*, SDL_GetWindowFromID, (Uint32 id), (id))
GN_SDL_FORWARD(Uint32, SDL_GetWindowFlags, (SDL_Window * window), (window))
GN_SDL_FORWARD(void, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))
GN_SDL_FORWARD(void, SDL_SetWindowSize, (SDL_Window * window, int w, int h), (window, w, h))
GN_SDL_FORWARD(int, SDL_SetWindowFullscreen, (SDL_Window * window, Uint32 flags), (window, flags))
GN_SDL_FORWARD(int, SDL_GetWindowDisplayIndex, (SDL_Window * window), (window))
GN_SDL_FORWARD(int, SDL_GetDisplayDPI, (int displayIndex, float* ddpi, float* hdpi, float* vdpi),
               (displayIndex, ddpi, hdpi, vdpi))
GN_SDL_FORWARD(int, SDL_GL_SetAttribute, (SDL_GLattr attr, int value), (attr, value))
GN_SDL_FORWARD(SDL_GLContext, SDL_GL_CreateContext, (SDL_Window * window), (window))
GN_SDL_FORWARD(void, SDL_GL_DeleteContext, (SDL_GLContext context), (context))
GN_SDL_FORWARD(int, SDL_GL_MakeCurrent, (SDL_Window * window, SDL_GLContext context), (window, context))
GN_SDL_FORWARD(void, SDL_GL_GetDrawableSize, (SDL_Window * window, int* w, int* h), (window, w, h))
GN_SDL_FORWARD(int, SDL_GL_SetSwapInterval, (int interval), (interval))
GN_SDL_FORWARD(int, SDL_GL_GetSwapInterval, (void), ())
GN_SDL_FORWARD(void, SDL_GL_SwapWindow, (SDL_Window * window), (window))
GN_SDL_FORWARD(int, SDL_PollEvent, (SDL_Event * event), (event))
GN_SDL_FORWARD(int, SDL_PushEvent, (SDL_Event * event), (event))
GN_SDL_FORWARD(SDL_RWops*, SDL_RWFromConstMem, (const void* mem, int size), (mem, size))
GN_SDL_FORWARD(int, SDL_GameControllerAddMappingsFromRW, (SDL_RWops * rw, int freerw), (rw, freerw))
GN_SDL_FORWARD(char*, SDL_GameControllerMappingForGUID, (SDL_JoystickGUID guid), (guid))
GN_SDL_FORWARD(SDL_bool, SDL_IsGameController, (int joystickIndex), (joystickIndex))
GN_SDL_FORWARD(SDL_GameController*, SDL_GameControllerOpen, (int joystickIndex), (joystickIndex))
GN_SDL_FORWARD(void, SDL_GameControllerClose, (SDL_GameController * controller), (controller))
GN_SDL_FORWARD(const char*, SDL_GameControllerName, (SDL_GameController * controller), (controller))
GN_SDL_FORWARD(SDL_Joystick*, SDL_GameControllerGetJoystick, (SDL_GameController * controller), (controller))
GN_SDL_FORWARD(SDL_JoystickID, SDL_JoystickInstanceID, (SDL_Joystick * joystick), (joystick))
GN_SDL_FORWARD(SDL_JoystickID, SDL_JoystickGetDeviceInstanceID, (int deviceIndex), (deviceIndex))
GN_SDL_FORWARD(SDL_JoystickGUID, SDL_JoystickGetGUIDFromString, (const char* pchGUID), (pchGUID))
