// The bot's training: in the skills window the trainer at the base has opened, it spends
// its training points as a person would (presses the raise buttons, closes the window),
// taking turns over endurance, agility, strength and luck while each is below its cap.
#pragma once

namespace gn::app {

class AutoplayProgression {
public:
    // Returns the points spent (0 without an adventure, an open skills window or points).
    int SpendTrainingPoints();
    int Spent() const { return spent_; }

private:
    int turn_ = 0;
    int spent_ = 0;
};

}  // namespace gn::app
