// The bot's shopping: out on a night's walk with money in its pocket, it turns aside to a
// shopkeeper close by that has not traded today and whose cheapest good it can pay for,
// walks to the counter (the walk's own pick-up key asks to trade), buys in the window what
// its money covers, shelf by shelf with the window's buttons, closes the window and
// dismisses the keeper's greeting.
#pragma once
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/core/GameObject.h"

namespace gn::app {

class AutoplayKeepers {
public:
    // Where to walk this frame: `target` as it was, or the counter of a keeper worth the
    // detour. An open shop window is traded in first, on any leg of the walk.
    Vector3 Visit(const Vector3& me, bool walkingOut, const Vector3& target);
    int Purchases() const { return purchases_; }

private:
    bool TradeInOpenWindow();
    void PickKeeper(const Vector3& me);
    Ref<GameObject> heading_;
    int headingFrames_ = 0;
    int frame_ = 0;
    int purchases_ = 0;
    // Keepers given up on tonight (out of reach), and the night they were given up on.
    std::vector<Ref<GameObject>> skipped_;
    int skippedNight_ = -1;
    std::string lastKeeper_;
};

}  // namespace gn::app
