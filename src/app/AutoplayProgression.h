// The bot's training: back in the base it spends its training points in the skills
// window as a person would (opens it through the window hub, presses the raise buttons,
// closes it), taking turns over endurance, agility, strength and luck while each is below
// its cap.
#pragma once

namespace gn::app {

class AutoplayProgression {
public:
    // Returns the points spent (0 without an adventure, a hub or points).
    int SpendTrainingPoints();
    int Spent() const { return spent_; }

private:
    int turn_ = 0;
    int spent_ = 0;
};

}  // namespace gn::app
