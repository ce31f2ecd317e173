// The bot's first adventure skill: with the third-person player it walks out of the base
// through the gate to a place chosen by the seed, picks up what lies on the way and
// around it, turns to shoot the zombies that come close, and walks back into the base
// when its time out is up or its hearts run low. It plays with the keys a person would
// press (W to walk, the arrows to turn, Space to fire, F to pick up).
#pragma once
#include <set>
#include <string>
#include <vector>

#include "app/AutoplayCrafting.h"
#include "app/AutoplayKeepers.h"
#include "app/AutoplayMessages.h"
#include "app/AutoplayProgression.h"
#include "app/AutoplayRaids.h"
#include "app/AutoplaySurvivors.h"
#include "platform/Bounds.h"
#include "platform/Math.h"
#include "platform/core/GameObject.h"

namespace gn::game {
class TPPlayer;
}

namespace gn::app {

class AutoplayAdventure {
public:
    enum class Leg { Out, Back, Home };

    // Chooses where tonight's walk goes; the same seed picks the same place.
    explicit AutoplayAdventure(uint64_t seed = 1);
    // A new night starts a new walk, to the place the seed picks for that night.
    void StartNight(int nightsPassed);
    // One frame of play.
    void Steer(game::TPPlayer* player);
    void ReleaseKeys();

    Leg CurrentLeg() const { return leg_; }
    const std::string& Goal() const { return goalName_; }
    int Collected() const { return collected_; }
    int ShotsStarted() const { return shots_; }
    // Seconds of game time out of the base before the walk back starts.
    float timeOut = 110.0f;

private:
    void Hold(const std::set<std::string>& keys);
    bool Follow(const Vector3& me, const Vector3& target, Vector3& towards);
    GameObject* NearestZombie(const Vector3& me, float range) const;
    GameObject* NearestPickup(const Vector3& me, float range) const;
    bool InBase(const Vector3& me);

    AutoplayProgression progression_;
    AutoplayCrafting crafting_;
    AutoplayKeepers keepers_;
    AutoplayMessages messages_;
    AutoplayRaids raids_;
    AutoplaySurvivors survivors_;
    uint64_t seed_ = 1;
    int night_ = -1;
    Leg leg_ = Leg::Out;
    Vector3 goal_{0.0f};
    std::string goalName_;
    Vector3 home_{-38.0f, 0.0f, 170.0f};
    float legStarted_ = -1.0f;
    std::set<std::string> held_;
    std::vector<Vector3> path_;
    size_t corner_ = 0;
    Vector3 pathTarget_{1e9f};
    int repath_ = 0;
    Ref<GameObject> offered_;
    int collected_ = 0;
    int shots_ = 0;
    bool tappedUse_ = false;
    // Offers a tap did not take (a full bag): walked past from then on.
    std::vector<Ref<GameObject>> refused_;
    // Looking about costs a walk over the whole scene, so the bot looks a few times a
    // second, as a person glances, not every frame.
    int frame_ = 0;
    Ref<GameObject> seenZombie_, seenPickup_;
    bool baseKnown_ = false;
    Ref<GameObject> fightingZombie_;
    int fightFrames_ = 0;
    std::vector<Ref<GameObject>> ignoredZombies_;
    Bounds base_;
};

}  // namespace gn::app
