// The bot's survivor skill: walking out, it goes to a survivor waiting near its way and
// rescues them (F, as a person would); at home in the base it walks up to one of the
// rescued survivors each night and uses their service (the ones that hand something
// over, not the windows). It steers only while it has one of
// these to do, and leaves the frame to the rest of the bot otherwise.
#pragma once
#include <optional>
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

class AutoplaySurvivors {
public:
    // The keys to hold this frame, or none when the skill has nothing to do now.
    std::optional<std::set<std::string>> Steer(game::TPPlayer* player, bool outbound, bool home);

    int Rescued() const { return rescued_; }
    int ServicesUsed() const { return used_; }

private:
    GameObject* NearestWaiting(const Vector3& me) const;
    GameObject* ServiceToUse(const Vector3& me) const;
    // The nearest of `candidates` the bot has not given up on, nearer than `range`.
    GameObject* NearestNotGivenUp(const Vector3& me, const std::vector<GameObject*>& candidates, float range) const;
    bool ZombieClose(const Vector3& me) const;
    std::optional<std::set<std::string>> WalkTo(const Vector3& me, const Vector3& forward, GameObject* target);

    Ref<GameObject> target_;
    bool targetIsService_ = false;
    float targetSince_ = 0.0f;
    bool tapped_ = false;
    std::vector<Ref<GameObject>> givenUp_;
    AutoplayPath path_{{.retarget = 0.0f, .repathFrames = 45, .reach = 1.0f}};
    int frame_ = 0;
    bool zombieClose_ = false;
    int usedNight_ = -1;
    int night_ = -1;
    int rescued_ = 0;
    int used_ = 0;
};

}  // namespace gn::app
