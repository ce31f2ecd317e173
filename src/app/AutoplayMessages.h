// The bot reads the world's messages as a person would: an information window that has
// been up for a couple of seconds is read (written to the log) and dismissed with OK, so
// queued news follows news night after night.
#pragma once
#include <string>

namespace gn::app {

class AutoplayMessages {
public:
    // Returns true when it dismissed a message this frame.
    bool Read();
    int ReadCount() const { return read_; }

private:
    std::string shown_;
    float shownSince_ = -1.0f;
    int read_ = 0;
};

}  // namespace gn::app
