// The bot's furniture skill: back in the base it carries the resources in its bag to the
// chest and stores them, and when the chest's stock pays for a piece it may build, it
// opens the workbench from the chest, crafts the first such piece, carries it to a free
// spot on the base's furniture ground and puts it down (another spot when one is
// refused). One piece a night. Out of the base it only closes a piece's inspection
// window that a stray use of the interaction opened.
#pragma once
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/AutoplayPath.h"
#include "platform/Math.h"
#include "platform/core/GameObject.h"

namespace gn::game {
class TPPlayer;
}

namespace gn::app {

class AutoplayCrafting {
public:
    // One frame; true while the skill steers (the keys it wants are filled in).
    bool Steer(game::TPPlayer* player, bool atHome, std::set<std::string>& keys);
    int PiecesPlaced() const { return placed_; }
    // The resource pickups in sight (the chest wants them), while the bag has room for one:
    // with a full bag a detour would win nothing.
    static void ForEachResourcePickup(const Vector3& me, const std::function<void(GameObject*)>& consider);

private:
    bool WalkTo(const Vector3& me, const Vector3& forward, const Vector3& target, std::set<std::string>& keys);
    bool HasResources() const;

    int night_ = -1;
    bool doneTonight_ = false;
    bool craftedTonight_ = false;
    bool tapped_ = false;
    bool usedLastFrame_ = false;
    bool chestSeen_ = false;
    int busyFrames_ = 0;
    int placed_ = 0;
    size_t spot_ = 0;
    // Off the mesh (the last step to a spot by a piece): straight on.
    AutoplayPath path_{{.retarget = 0.5f, .repathFrames = 30, .reach = 0.5f, .straightOffMesh = true}};
};

}  // namespace gn::app
