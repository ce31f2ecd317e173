// Windows that hold the adventure still (the night summary, the pause window) count
// themselves here, so that whoever would restart game time can ask first.
#pragma once

namespace gn::game {

struct AdventurePause {
    static bool IsAnyOpen() { return openWindows > 0; }
    // Called from a holding window's enable and disable.
    static void Opened() { ++openWindows; }
    static void Closed() {
        if (openWindows > 0) --openWindows;
    }
    static inline int openWindows = 0;
};

}  // namespace gn::game
