#include "app/AutoplaySurvivors.h"

#include <cmath>

#include "game/adventure/AdventurePause.h"
#include "game/adventure/RPGameController.h"
#include "game/frame/RPGPlayerData.h"
#include "game/player/PlayerInputController.h"
#include "game/player/TPPlayer.h"
#include "game/survivors/SurvivorAbstractItemGiver.h"
#include "game/survivors/SurvivorAmmoMakerController.h"
#include "game/survivors/SurvivorController.h"
#include "game/survivors/SurvivorFireFighterController.h"
#include "game/survivors/SurvivorNurseController.h"
#include "game/survivors/SurvivorPickUp.h"
#include "game/survivors/SurvivorPuffPuffController.h"
#include "game/survivors/SurvivorSavePointController.h"
#include "game/survivors/SurvivorThiefController.h"
#include "game/survivors/SurvivorTrainerController.h"
#include "game/zombies/ZombieHealth.h"
#include "platform/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMesh.h"

namespace gn::app {
namespace {

using namespace gn::game;

constexpr float kNoticeRange = 60.0f;     // a waiting survivor this close is worth the detour
constexpr float kLongestDetour = 90.0f;   // metres of path to them
constexpr float kGiveUpSeconds = 25.0f;
constexpr float kZombieTooClose = 9.0f;
constexpr float kTurnDeadBand = 6.0f;



float PathLength(const std::vector<Vector3>& corners) {
    float sum = 0.0f;
    for (size_t i = 1; i < corners.size(); ++i) sum += Vec3::Distance(corners[i - 1], corners[i]);
    return sum;
}

// The services worth a walk for the bot: those that hand something over or save, and the
// trainer while there are training points to spend (the rest of the bot spends them in
// the window the trainer opens). The other windows (upgrades, crafting, the video offer)
// are left to a person.
bool GivesSomething(const SurvivorController* s) {
    const RPGPlayerData* record = RPGPlayerData::LoadedForScene();
    if (s->Type().IsA(SurvivorTrainerController::StaticType())) return record && record->TrainingPoints() > 0;
    return s->Type().IsA(SurvivorThiefController::StaticType()) || s->Type().IsA(SurvivorAmmoMakerController::StaticType()) ||
           s->Type().IsA(SurvivorNurseController::StaticType()) || s->Type().IsA(SurvivorPuffPuffController::StaticType()) ||
           s->Type().IsA(SurvivorSavePointController::StaticType()) ||
           s->Type().IsA(SurvivorAbstractItemGiver::StaticType()) ||
           s->Type().IsA(SurvivorFireFighterController::StaticType()) || &s->Type() == &SurvivorController::StaticType();
}

GameObject* OfferedObject() {
    PlayerInputController* input = PlayerInputController::Instance();
    auto* offer = dynamic_cast<Component*>(input ? input->Interaction() : nullptr);
    return offer ? offer->GetGameObject() : nullptr;
}

}  // namespace

bool AutoplaySurvivors::ZombieClose(const Vector3& me) const {
    for (ZombieHealth* z : FindObjectsOfType<ZombieHealth>())
        if (z->IsAlive() && !z->IsDespawning() &&
            Vec3::Distance(Flat(me), Flat(z->GetTransform()->Position())) < kZombieTooClose)
            return true;
    return false;
}

GameObject* AutoplaySurvivors::NearestNotGivenUp(const Vector3& me, const std::vector<GameObject*>& candidates,
                                                  float range) const {
    GameObject* best = nullptr;
    float bestD = range;
    for (GameObject* g : candidates) {
        bool skipped = false;
        for (const Ref<GameObject>& r : givenUp_) skipped = skipped || r.Get() == g;
        float d = Vec3::Distance(Flat(me), Flat(g->GetTransform()->Position()));
        if (!skipped && d < bestD) {
            bestD = d;
            best = g;
        }
    }
    return best;
}

GameObject* AutoplaySurvivors::NearestWaiting(const Vector3& me) const {
    std::vector<GameObject*> waiting;
    for (SurvivorPickUp* p : FindObjectsOfType<SurvivorPickUp>()) waiting.push_back(p->GetGameObject());
    return NearestNotGivenUp(me, waiting, kNoticeRange);
}

GameObject* AutoplaySurvivors::ServiceToUse(const Vector3& me) const {
    std::vector<GameObject*> giving;
    for (SurvivorController* s : FindObjectsOfType<SurvivorController>())
        if (GivesSomething(s)) giving.push_back(s->GetGameObject());
    return NearestNotGivenUp(me, giving, 1e9f);
}

std::optional<std::set<std::string>> AutoplaySurvivors::WalkTo(const Vector3& me, const Vector3& forward, GameObject* target) {
    Vector3 at = target->GetTransform()->Position();
    const Vector3* corner = path_.Next(me, at);
    // At the path's end (or on the ground below a survivor on a roof): close enough to be offered.
    Vector3 towards = corner ? Flat(*corner - me) : Flat(at - me);
    std::set<std::string> keys;
    if (Vec3::Magnitude(towards) < 0.3f) return keys;
    float yaw = YawTo(forward, towards);
    if (std::abs(yaw) > kTurnDeadBand) keys.insert(yaw > 0 ? "right" : "left");
    if (std::abs(yaw) < 50.0f) keys.insert("w");
    return keys;
}

std::optional<std::set<std::string>> AutoplaySurvivors::Steer(TPPlayer* player, bool outbound, bool home) {
    if (!player) return std::nullopt;
    const RPGameController* nights = RPGameController::Instance();
    // Between nights, behind a window that holds the night, or with time stopped, the
    // rest of the bot has the frame (the summary's Continue is its business).
    if (Time::timeScale == 0.0f || AdventurePause::IsAnyOpen() || (nights && nights->IsBetweenNights()))
        return std::nullopt;
    const Vector3 me = player->GetTransform()->Position();
    const Vector3 forward = Flat(player->GetTransform()->Forward());
    int night = nights ? nights->NightsPassed() : 0;
    ++frame_;

    // What the last tap did: a rescued survivor's figure goes, a used one's text shows.
    if (tapped_) {
        tapped_ = false;
        GameObject* t = target_.Get();
        if (!targetIsService_ && (!t || !t->ActiveInHierarchy())) {
            ++rescued_;
            Log::Info("autoplay: rescued {}", t ? t->Name() : std::string("a survivor"));
        } else if (targetIsService_) {
            ++used_;
            usedNight_ = night;
            Log::Info("autoplay: used the service of {} at the base", t ? t->Name() : std::string("a survivor"));
        }
        // What they said is read and tapped away with the world's other messages.
        target_ = {};
        return std::set<std::string>{};
    }

    if (frame_ % 6 == 0) zombieClose_ = ZombieClose(me);
    bool wantService = home && usedNight_ != night;
    if (zombieClose_ || (!outbound && !wantService)) {
        if (target_ && !home) target_ = {};
        return std::nullopt;
    }
    if (night != night_) {
        // A new night: whoever could not be reached may be tried again.
        night_ = night;
        givenUp_.clear();
        target_ = {};
    }
    if (GameObject* t = target_.Get(); t && (!t->ActiveInHierarchy() || Time::time - targetSince_ > kGiveUpSeconds)) {
        givenUp_.emplace_back(t);
        target_ = {};
    }
    if (!target_ && frame_ % 20 == 0) {
        GameObject* next = outbound ? NearestWaiting(me) : ServiceToUse(me);
        if (next) {
            NavMeshPath path;
            bool reachable = NavMesh::CalculatePath(me, next->GetTransform()->Position(), NavMesh::AllAreas, path);
            if (reachable && PathLength(path.corners) < kLongestDetour) {
                target_ = Ref<GameObject>(next);
                targetIsService_ = !outbound;
                targetSince_ = static_cast<float>(Time::time);
                path_.Set(path.corners);
            } else {
                givenUp_.emplace_back(next);
            }
        } else if (home) {
            usedNight_ = night;  // nobody to see tonight
        }
    }
    GameObject* target = target_.Get();
    if (!target) return std::nullopt;
    // Something else reached first holds the offer: the rest of the bot takes it.
    if (GameObject* offered = OfferedObject(); offered && offered != target) return std::nullopt;
    if (OfferedObject() == target) {
        tapped_ = true;
        return std::set<std::string>{"f"};
    }
    return WalkTo(me, forward, target);
}

}  // namespace gn::app
