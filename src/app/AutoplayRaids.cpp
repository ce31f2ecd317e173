/*
 * Chooses the bot's keys while it is at the base, by a fixed order of concerns. Steer first
 * refreshes whether a raid is on, then deals with whatever is offered for interaction, then fights
 * or holds the post, and only without a raid walks to the bed. Walking for all of these goes
 * through one shared path, which is cleared when a raid starts or ends so that old corners are not
 * followed to a new goal. Scene searches run on some frames only, and their results are kept in
 * members between them.
 */
#include "app/AutoplayRaids.h"

#include <cmath>

#include "game/adventure/Entrance.h"
#include "game/adventure/PlayerBedController.h"
#include "game/adventure/RPGameController.h"
#include "game/adventure/UsableEnviroPiece.h"
#include "game/adventure/ZombieRaidSpawner.h"
#include "game/player/Player.h"
#include "game/player/PlayerInputController.h"
#include "game/player/TPPlayer.h"
#include "game/zombies/ZombieHealth.h"
#include "platform/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMesh.h"

namespace gn::app {
namespace {

using namespace gn::game;

constexpr float kShootRange = 18.0f;
constexpr float kAimTolerance = 10.0f;
constexpr float kTurnDeadBand = 5.0f;
constexpr float kCloseIn = 1.4f;       // near enough for any weapon
constexpr float kStepInRange = 6.0f;   // closer than this, the bot steps in



}  // namespace

// Distances are taken on the ground plane, so height does not count. The range itself is excluded,
// and null means no living raid zombie is nearer than that.
GameObject* AutoplayRaids::NearestRaidZombie(const Vector3& me, float range) const {
    GameObject* best = nullptr;
    float bestD = range;
    for (ZombieRaidSpawner* raid : FindObjectsOfType<ZombieRaidSpawner>()) {
        for (const Ref<GameObject>& z : raid->CurrentlySpawnedZombies()) {
            GameObject* zombie = z.Get();
            auto* health = zombie ? zombie->GetComponent<ZombieHealth>() : nullptr;
            if (!health || !health->IsAlive()) continue;
            float d = Vec3::Distance(Flat(me), Flat(zombie->GetTransform()->Position()));
            if (d < bestD) {
                bestD = d;
                best = zombie;
            }
        }
    }
    return best;
}

// False means there is no corner left or the bot stands on it, and keys is then untouched; callers
// take that as having arrived or having no way.
bool AutoplayRaids::Walk(const Vector3& me, const Vector3& forward, const Vector3& target, std::set<std::string>& keys) {
    const Vector3* corner = path_.Next(me, target);
    if (!corner) return false;
    Vector3 towards = Flat(*corner - me);
    if (Vec3::Magnitude(towards) < 1e-3f) return false;
    float yaw = YawTo(forward, towards);
    if (std::abs(yaw) > kTurnDeadBand) keys.insert(yaw > 0 ? "right" : "left");
    // Turning and walking overlap: at a yaw of 30 degrees the bot does both, at 70 it turns on the
    // spot until it faces the corner better.
    if (std::abs(yaw) < 50.0f) keys.insert("w");
    return true;
}

bool AutoplayRaids::Steer(TPPlayer* player, bool home, std::set<std::string>& keys) {
    if (!player) return false;
    ++frame_;
    const Vector3 me = player->GetTransform()->Position();
    const Vector3 forward = Flat(player->GetTransform()->Forward());
    PlayerInputController* input = PlayerInputController::Instance();
    IInteractable* offer = input ? input->Interaction() : nullptr;
    RPGameController* night = RPGameController::Instance();

    // Looking for raids walks the scene: a few times a second is enough.
    if (frame_ % 10 == 1) {
        // frame_ was raised above, so the very first call already searches.
        raiding_ = false;
        for (ZombieRaidSpawner* r : FindObjectsOfType<ZombieRaidSpawner>()) raiding_ = raiding_ || r->IsRaiding();
    }
    bool raid = raiding_;
    if (raid != defending_) {
        defending_ = raid;
        // Starts the hunting delay at the change, so a raid does not begin with a hunt because the
        // last zombie was met long ago.
        lastInReach_ = Time::time;
        path_.Clear();
        if (raid) ++raidsSeen_;
        if (raid)
            Log::Info("autoplay: a raid on the base; holding the gate");
        else
            Log::Info("autoplay: the raid is beaten");
    }

    // The bed, at home with enough of the night left: walk in and lie down, once a night.
    bool wantBed = !raid && home && night && !night->IsBetweenNights() &&
                   night->CurrentNightTimeLeft() > bedWhenSecondsLeft && bedNight_ != night->NightsPassed();
    // A bed that is not wanted falls through to the clearing of offers below.
    if (offer && dynamic_cast<PlayerBedController*>(offer) && wantBed) {
        if (tapped_) {
            tapped_ = false;
            return true;
        }
        keys.insert("f");
        tapped_ = true;
        // Marks tonight as used, which makes wantBed false from the next frame on, so the key is
        // not pressed again this night.
        bedNight_ = night->NightsPassed();
        ++bedsUsed_;
        Log::Info("autoplay: to bed with {} s of the night left", night->CurrentNightTimeLeft());
        return true;
    }
    tapped_ = false;
    // Doors, ladders and locked pieces the bot walks past are not for it.
    if (offer && (dynamic_cast<Entrance*>(offer) || dynamic_cast<UsableEnviroPiece*>(offer) ||
                  dynamic_cast<PlayerBedController*>(offer)))
        if (Player* p = Player::Instance()) p->SetInteraction(nullptr);

    if (raid) {
        // Between searches the same zombie stays the target; one that went inactive is replaced at
        // once instead of after up to six frames.
        if (frame_ % 6 == 1 || (seen_ && !seen_->ActiveInHierarchy())) seen_ = Ref<GameObject>(NearestRaidZombie(me, kShootRange));
        GameObject* zombie = seen_.Get();
        // The kept target may have died since the last search, so its health is asked again each
        // frame.
        if (auto* h = zombie ? zombie->GetComponent<ZombieHealth>() : nullptr; !h || !h->IsAlive()) zombie = nullptr;
        if (zombie) lastInReach_ = Time::time;
        bool hunt = !zombie && Time::time - lastInReach_ > huntAfter;
        if (zombie) {
            Vector3 towards = Flat(zombie->GetTransform()->Position() - me);
            float yaw = YawTo(forward, towards);
            // The firing tolerance is wider than the turning dead band: at a yaw of 7 degrees the
            // bot fires and still corrects its aim, at 4 it only fires.
            if (std::abs(yaw) < kAimTolerance) keys.insert("space");
            if (std::abs(yaw) > kTurnDeadBand) keys.insert(yaw > 0 ? "right" : "left");
            // One that halts short of the player is met (a blade only reaches so far).
            float dist = Vec3::Magnitude(towards);
            // With a zombie 4 units away and nearly ahead the bot steps in; at 10 it stands and
            // shoots, and at 1 it stops closing.
            if (std::abs(yaw) < 25.0f && dist > kCloseIn && dist < kStepInRange) keys.insert("w");
            return true;
        }
        if (hunt) {
            // The range is practically unlimited here, as the zombies hunted are those outside
            // shooting range. The frame is claimed even when none is found.
            if (GameObject* far = NearestRaidZombie(me, 1e6f)) Walk(me, forward, far->GetTransform()->Position(), keys);
            return true;
        }
        // The margin of 1.5 keeps the bot from shuffling around the exact spot. When no step can
        // be made, it falls through and faces the gate from where it is.
        if (Vec3::Distance(Flat(me), Flat(post)) > 1.5f && Walk(me, forward, post, keys)) return true;
        // At the post: face the gate and wait.
        float yaw = YawTo(forward, {0.0f, 0.0f, -1.0f});
        // The gate lies towards negative z: a bot facing positive x gets a yaw of 180 - 90 = 90
        // and turns right.
        if (std::abs(yaw) > kTurnDeadBand) keys.insert(yaw > 0 ? "right" : "left");
        return true;
    }
    if (wantBed) {
        if (Walk(me, forward, bedside, keys)) {
            // A walking step restarts the count, so short stops on the way do not add up to giving
            // up.
            bedWait_ = 0;
            return true;
        }
        // Beside the bed and not offered it (the way was blocked): the night ends as usual.
        if (++bedWait_ > 90) {
            bedNight_ = night->NightsPassed();
            Log::Info("autoplay: could not reach the bed tonight");
        }
        // Holds the frame without keys, which gives the bed time to be offered.
        return true;
    }
    return false;
}

}  // namespace gn::app
