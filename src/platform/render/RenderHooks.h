// Points where other platform services draw into the renderer's frame.
#pragma once
#include <functional>

namespace gn {

struct RenderHooks {
    // Called once per frame after every camera has drawn, inside the GL context and
    // before the frame is shown: the user interface draws itself here (for example with
    // RenderImGuiDrawData). Screen::width/height are the frame's size.
    static inline std::function<void()> drawOverlay;
};

}  // namespace gn
