// The bot in the adventure: with the third-person player it walks out of the base
// through the gate to a place chosen by the seed, picks up what lies on the way and
// around it, turns to shoot the zombies that come close (at home too), and walks back
// into the base when its time out is up or its hearts run low; some seeds stay out on
// some nights to take the penalty. Between nights it reads the summary and continues;
// a message is read and dismissed; after a death it gives up to the menu and continues
// the saved adventure from there. It plays with the keys a person would press (W to
// walk, the arrows to turn, Space to fire, F to pick up) and taps the windows' buttons.
#pragma once
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/AutoplayCrafting.h"
#include "app/AutoplayPath.h"
#include "app/AutoplayHealing.h"
#include "app/AutoplayKeepers.h"
#include "app/AutoplayMessages.h"
#include "app/AutoplayProgression.h"
#include "app/AutoplayRaids.h"
#include "app/AutoplaySurvivors.h"
#include "platform/Bounds.h"
#include "platform/Math.h"
#include "platform/core/GameObject.h"

namespace gn {
class Button;
}

namespace gn::game {
class RPGameController;
class TPPlayer;
}

namespace gn::app {

class AutoplayAdventure {
public:
    enum class Leg { Out, Back, Home };
    // Taps a button as a finger would; false when it cannot be tapped now.
    using Tap = std::function<bool(Button*)>;

    // Chooses where tonight's walk goes; the same seed picks the same place.
    explicit AutoplayAdventure(uint64_t seed = 1);
    // A new night starts a new walk, to the place the seed picks for that night.
    void StartNight(int nightsPassed);
    // One frame of play. Without a tap the windows are left alone.
    void Steer(game::TPPlayer* player, const Tap& tap = {});
    void ReleaseKeys();
    // In the main menu of an adventure run: the button that continues the saved
    // adventure (or starts one when there is none), or null this frame.
    Button* MenuButton(int& framesInMenu);
    // Whether the nights asked for have all been played.
    bool Finished() const { return nightsEnded_ >= nightsToPlay; }
    int NightsEnded() const { return nightsEnded_; }
    int NightsOut() const { return nightsOut_; }
    int Deaths() const { return deaths_; }
    // Whether tonight's walk ends outside the base on purpose.
    bool StaysOut() const { return stayOut_; }

    Leg CurrentLeg() const { return leg_; }
    const std::string& Goal() const { return goalName_; }
    int Collected() const { return collected_; }
    int ShotsStarted() const { return shots_; }
    // Seconds of game time out of the base before the walk back starts.
    float timeOut = 110.0f;
    int nightsToPlay = 14;

private:
    // The windows between the bot and the night; true when one took this frame.
    bool Windows(game::TPPlayer* player, const Tap& tap);
    void Summary(game::TPPlayer* player, const Tap& tap);
    // Faces and shoots the nearest zombie in range; true when one took this frame.
    bool Fight(const Vector3& me, const Vector3& forward, float range, std::set<std::string>& keys);
    void Hold(const std::set<std::string>& keys);
    bool Follow(const Vector3& me, const Vector3& target, Vector3& towards);
    GameObject* NearestZombie(const Vector3& me, float range) const;
    GameObject* NearestPickup(const Vector3& me, float range) const;
    bool InBase(const Vector3& me);

    AutoplayProgression progression_;
    AutoplayCrafting crafting_;
    AutoplayKeepers keepers_;
    AutoplayMessages messages_;
    AutoplayHealing healing_;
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
    AutoplayPath path_{{.retarget = 1.0f, .repathFrames = 45, .reach = 1.2f}};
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
    Ref<GameObject> chasedPickup_;
    int chaseFrames_ = 0;
    bool baseKnown_ = false;
    Ref<GameObject> fightingZombie_;
    int fightFrames_ = 0;
    std::vector<Ref<GameObject>> ignoredZombies_;
    Bounds base_;
    Ref<game::RPGameController> nightController_;
    bool stayOut_ = false;
    int heartsAtStart_ = -1;
    // Frames a window has been open (reading time), and frames time has stood still.
    int windowFrames_ = 0;
    int stillFrames_ = 0;
    bool summaryLogged_ = false;
    bool escapeDown_ = false;
    int nightsEnded_ = 0;
    int nightsOut_ = 0;
    int deaths_ = 0;
};

}  // namespace gn::app
