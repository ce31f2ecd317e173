// The drawable area in pixels; the window sets it, headless runs keep 1280 x 720.
#pragma once

namespace gn {

struct Screen {
    static inline int width = 1280;
    static inline int height = 720;
    static inline float dpi = 96.0f;
    static inline bool fullScreen = false;
};

}  // namespace gn
