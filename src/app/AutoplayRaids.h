// The bot's base skills: while a raid is on it holds the yard behind the sandbags, facing
// the gate, and shoots the raid's zombies as they come (it goes after them if they stay
// away too long); at home with the night still running it lies down on the bed to end the
// night; and it passes by the world's doors, ladders and locked pieces it did not mean to
// use, so a walk never ends on a tower deck or in a cellar.
#pragma once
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

class AutoplayRaids {
public:
    // One frame: true when this skill chose the frame's keys (then the caller holds them
    // and does nothing else this frame); false leaves the frame to the rest of the bot.
    bool Steer(game::TPPlayer* player, bool home, std::set<std::string>& keys);

    bool IsDefending() const { return defending_; }
    int RaidsSeen() const { return raidsSeen_; }
    int BedsUsed() const { return bedsUsed_; }

    // Where the bot holds during a raid: inside the gate, behind the sandbags.
    Vector3 post{-38.0f, 0.0f, 160.0f};
    // Beside the farmhouse bed, inside its volume.
    Vector3 bedside{-51.5f, 0.0f, 181.9f};
    // Seconds without a raid zombie in reach before the bot goes after them.
    float huntAfter = 30.0f;
    // The bed is used only while this much of the night is left (no use ending a night
    // that is about to end anyway).
    int bedWhenSecondsLeft = 20;

private:
    bool Walk(const Vector3& me, const Vector3& forward, const Vector3& target, std::set<std::string>& keys);
    GameObject* NearestRaidZombie(const Vector3& me, float range) const;

    bool defending_ = false;
    bool raiding_ = false;
    Ref<GameObject> seen_;
    int raidsSeen_ = 0;
    int bedsUsed_ = 0;
    float lastInReach_ = 0.0f;
    int frame_ = 0;
    AutoplayPath path_{{.retarget = 1.0f, .repathFrames = 45, .reach = 0.6f}};
    bool tapped_ = false;
    int bedNight_ = -1;
    int bedWait_ = 0;
};

}  // namespace gn::app
