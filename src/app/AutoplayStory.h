// The bot reads the story: it taps on through the panels at a reading pace, and on after
// the last one, so a run started at the story goes on into the adventure.
#pragma once
#include "platform/Math.h"

namespace gn::app {

class AutoplayStory {
public:
    // Frames spent on a panel before the next tap: long enough to read a caption.
    static constexpr int kReadingFrames = 150;

    // Taps when it is time; true on the frames its tap goes down or comes up.
    bool Step();

private:
    int frames_ = 0;
    bool fingerDown_ = false;
    Vector2 at_{0.0f};
};

}  // namespace gn::app
