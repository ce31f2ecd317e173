#include "app/AutoplayAdventure.h"

#include <cmath>
#include <limits>

#include "game/adventure/AmmoPickup.h"
#include "game/adventure/CashPickup.h"
#include "game/adventure/ItemPickup.h"
#include "game/adventure/NightSummaryController.h"
#include "game/adventure/RPGameController.h"
#include "game/arena/CanvasController.h"
#include "game/arena/GameOverScreenController.h"
#include "game/frame/MiscItemResource.h"
#include "game/frame/RPGPlayerData.h"
#include "game/frontend/MainMenuController.h"
#include "game/player/EasyStats.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerInputController.h"
#include "game/player/TPPlayer.h"
#include "game/zombies/ZombieHealth.h"
#include "platform/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"

namespace gn::app {
namespace {

using namespace gn::game;

// Places a first night's walk may go to: near ones, as the map plan advises a new player.
struct Place {
    const char* name;
    Vector3 at;
};
const Place kPlaces[] = {
    {"town square", {15, 0, 25}}, {"town west", {-30, 0, 40}}, {"town north", {0, 0, 62}}, {"police station", {72, 0, 96}}};

constexpr float kShootRange = 16.0f;
constexpr float kAimTolerance = 12.0f;  // degrees either side
constexpr float kTurnDeadBand = 6.0f;
constexpr float kPickupRange = 22.0f;
constexpr float kCloseRange = 6.0f;
constexpr int kHomeBeforeEnd = 75;  // seconds of the night left when the walk back starts
constexpr int kGiveUpFrames = 60 * 5;
// Frames spent reading a window before pressing on, as a person would.
constexpr int kReadFrames = 120;
// Frames of time standing still, with no window the bot knows, before it goes back.
constexpr int kStillFrames = 300;
constexpr int kMenuFrames = 45;

// Signed yaw in degrees from the player's facing to a direction, both flat.


}  // namespace

AutoplayAdventure::AutoplayAdventure(uint64_t seed) : seed_(seed) {
    const Place& p = kPlaces[seed % (sizeof kPlaces / sizeof kPlaces[0])];
    goal_ = p.at;
    goalName_ = p.name;
}

void AutoplayAdventure::StartNight(int nightsPassed) {
    night_ = nightsPassed;
    const Place& p = kPlaces[(seed_ + static_cast<uint64_t>(nightsPassed)) % (sizeof kPlaces / sizeof kPlaces[0])];
    goal_ = p.at;
    goalName_ = p.name;
    leg_ = Leg::Out;
    legStarted_ = Time::time;
    heartsAtStart_ = -1;
    refused_.clear();
    ignoredZombies_.clear();
    path_.Clear();
    // Every third seed now and then stays out past the end of the night, to take the
    // penalty a late player takes.
    stayOut_ = seed_ % 3 == 0 && nightsPassed % 4 == 1;
    if (stayOut_) Log::Info("autoplay: night {}: staying out past the end to take the penalty", nightsPassed + 1);
}

bool AutoplayAdventure::Windows(TPPlayer* player, const Tap& tap) {
    CanvasController* hub = CanvasController::Instance();
    if (!hub) return false;
    auto open = [](const Ref<GameObject>& g) {
        GameObject* o = g.Get();
        return o && o->ActiveInHierarchy();
    };
    if (escapeDown_) {
        Input::ReleaseKey("escape");
        escapeDown_ = false;
    }
    // A message over the summary or the game-over window is read and dismissed first
    // (AutoplayMessages): the buttons under it wait. Over the night the walk goes on.
    GameObject* info = hub->InfoWindow();
    if (info && info->ActiveInHierarchy()) {
        if (open(hub->gameOverWindow) || open(hub->nightSummaryWindow)) {
            ReleaseKeys();
            return true;
        }
        return false;
    }
    if (open(hub->gameOverWindow)) {
        ReleaseKeys();
        if (windowFrames_++ == 0) {
            ++deaths_;
            Log::Info("autoplay: died on night {}; giving up to the menu to continue the saved adventure", night_ + 1);
        }
        auto* over = hub->gameOverWindow->GetComponent<GameOverScreenController>();
        if (tap && over && windowFrames_ % kReadFrames == 0) tap(over->giveUp.Get());
        return true;
    }
    if (open(hub->nightSummaryWindow)) {
        Summary(player, tap);
        return true;
    }
    summaryLogged_ = false;
    windowFrames_ = 0;
    // Time held by something the bot does not know (a window another skill left open):
    // after a few seconds it goes back, as a person presses Escape.
    if (Time::timeScale == 0.0f) {
        ReleaseKeys();
        if (++stillFrames_ >= kStillFrames) {
            stillFrames_ = 0;
            Log::Info("autoplay: time has stood still for {} s with no window it knows; going back", kStillFrames / 60);
            Input::PressKey("escape");
            escapeDown_ = true;
        }
        return true;
    }
    stillFrames_ = 0;
    return false;
}

void AutoplayAdventure::Summary(TPPlayer* player, const Tap& tap) {
    ReleaseKeys();
    if (!summaryLogged_) {
        summaryLogged_ = true;
        windowFrames_ = 0;
        ++nightsEnded_;
        bool home = leg_ == Leg::Home;
        if (!home) ++nightsOut_;
        EasyStats* stats = player->Stats();
        PlayerHealth* health = player->GetPlayerHealth();
        const RPGPlayerData* record = RPGPlayerData::Instance();
        Log::Info("autoplay: night {} ended {}: {} pickups, {} shots, level {}, {} money, {} hearts", night_ + 1,
                  home ? "in the base" : "outside the base", collected_, shots_, record ? record->Level() : 0,
                  stats ? stats->Money() : 0, health ? health->HealthPoints() : 0);
        if (Finished())
            Log::Info("autoplay: adventure: {} nights played, {} ended outside the base, {} deaths, level {}, {} pickups",
                      nightsEnded_, nightsOut_, deaths_, record ? record->Level() : 0, collected_);
    }
    if (Finished() || !tap || ++windowFrames_ % kReadFrames != 0) return;
    CanvasController* hub = CanvasController::Instance();
    auto* summary = hub ? hub->nightSummaryWindow->GetComponent<NightSummaryController>() : nullptr;
    if (summary) tap(summary->continueButton.Get());
}

Button* AutoplayAdventure::MenuButton(int& framesInMenu) {
    MainMenuController* menu = MainMenuController::Instance();
    if (!menu) {
        framesInMenu = 0;
        return nullptr;
    }
    if (menu->IsLoading() || ++framesInMenu < kMenuFrames) return nullptr;
    framesInMenu = 0;
    auto shown = [](const Ref<Button>& b) -> Button* {
        Button* button = b.Get();
        return button && button->GetGameObject()->ActiveInHierarchy() && button->IsInteractable() ? button : nullptr;
    };
    GameObject* sub = menu->survivalModeSubWindow.Get();
    if (!sub || !sub->ActiveInHierarchy()) return shown(menu->survivalModeButton);
    if (Button* load = shown(menu->survivalModeLoadGame)) return load;
    if (Button* yes = shown(menu->newAdventureYesButton)) return yes;
    return shown(menu->survivalModeNewGame);
}

void AutoplayAdventure::Hold(const std::set<std::string>& keys) {
    for (const std::string& k : held_)
        if (!keys.count(k)) Input::ReleaseKey(k);
    for (const std::string& k : keys)
        if (!held_.count(k)) Input::PressKey(k);
    held_ = keys;
}

void AutoplayAdventure::ReleaseKeys() { Hold({}); }

bool AutoplayAdventure::InBase(const Vector3& me) {
    if (!baseKnown_) {
        baseKnown_ = true;
        GameObject* trigger = GameObject::Find("BaseTrigger");
        Collider* volume = trigger ? trigger->GetComponent<Collider>() : nullptr;
        base_ = volume ? volume->GetBounds() : Bounds(home_, {6.0f, 4.0f, 6.0f});
        // Well inside, not just over the fence line.
        base_.extents -= Vector3{3.0f, 0.0f, 3.0f};
    }
    return base_.Contains({me.x, base_.center.y, me.z});
}

GameObject* AutoplayAdventure::NearestZombie(const Vector3& me, float range) const {
    GameObject* best = nullptr;
    float bestD = range;
    for (ZombieHealth* z : FindObjectsOfType<ZombieHealth>()) {
        if (!z->IsAlive() || z->IsDespawning()) continue;
        float d = Vec3::Distance(Flat(me), Flat(z->GetTransform()->Position()));
        if (d < bestD) {
            bestD = d;
            best = z->GetGameObject();
        }
    }
    return best;
}

GameObject* AutoplayAdventure::NearestPickup(const Vector3& me, float range) const {
    GameObject* best = nullptr;
    float bestD = range;
    auto consider = [&](GameObject* g) {
        // What the bag could not take is walked past.
        for (const Ref<GameObject>& r : refused_)
            if (r.Get() == g) return;
        float d = Vec3::Distance(Flat(me), Flat(g->GetTransform()->Position()));
        if (d < bestD) {
            bestD = d;
            best = g;
        }
    };
    for (AmmoPickup* p : FindObjectsOfType<AmmoPickup>()) consider(p->GetGameObject());
    for (CashPickup* p : FindObjectsOfType<CashPickup>()) consider(p->GetGameObject());
    AutoplayCrafting::ForEachResourcePickup(me, consider);
    // Food and the like too: food is what heals between nights.
    for (ItemPickup* p : FindObjectsOfType<ItemPickup>())
        if (p->itemData && !p->itemData->Type().IsA(MiscItemResource::StaticType())) consider(p->GetGameObject());
    return best;
}

// The direction to walk this frame along a path to the target; false when there is none.
bool AutoplayAdventure::Follow(const Vector3& me, const Vector3& target, Vector3& towards) {
    const Vector3* corner = path_.Next(me, target);
    if (!corner) return false;
    towards = Flat(*corner - me);
    return Vec3::Magnitude(towards) > 1e-3f;
}

bool AutoplayAdventure::Fight(const Vector3& me, const Vector3& forward, float range, std::set<std::string>& keys) {
    ++frame_;
    if (frame_ % 6 == 0 || (seenZombie_ && !seenZombie_->ActiveInHierarchy())) seenZombie_ = Ref<GameObject>(NearestZombie(me, kShootRange));
    GameObject* zombie = seenZombie_.Get();
    if (zombie) {
        auto* health = zombie->GetComponent<ZombieHealth>();
        float dist = Vec3::Distance(Flat(me), Flat(zombie->GetTransform()->Position()));
        if (!health || !health->IsAlive() || health->IsDespawning() || dist > range) zombie = nullptr;
    }
    // One that does not fall to a few seconds of fire is out of reach (behind a fence):
    // leave it be.
    if (zombie && zombie == fightingZombie_.Get()) {
        if (++fightFrames_ > kGiveUpFrames) {
            ignoredZombies_.emplace_back(zombie);
            zombie = nullptr;
            seenZombie_ = {};
        }
    } else {
        fightingZombie_ = Ref<GameObject>(zombie);
        fightFrames_ = 0;
    }
    for (const Ref<GameObject>& z : ignoredZombies_)
        if (zombie && z.Get() == zombie) zombie = nullptr;
    if (!zombie) return false;
    // Face it and shoot; keep walking only while it is not yet close.
    Vector3 towards = Flat(zombie->GetTransform()->Position() - me);
    float yaw = YawTo(forward, towards);
    if (std::abs(yaw) < kAimTolerance) {
        if (!held_.count("space")) ++shots_;
        keys.insert("space");
    }
    if (std::abs(yaw) > kTurnDeadBand) keys.insert(yaw > 0 ? "right" : "left");
    return true;
}

void AutoplayAdventure::Steer(TPPlayer* player, const Tap& tap) {
    messages_.Read();
    if (!player) {
        ReleaseKeys();
        return;
    }
    if (Windows(player, tap)) return;
    const Vector3 me = player->GetTransform()->Position();
    const Vector3 forward = Flat(player->GetTransform()->Forward());
    if (legStarted_ < 0.0f) legStarted_ = Time::time;
    PlayerHealth* health = player->GetPlayerHealth();
    if (heartsAtStart_ < 0 && health) heartsAtStart_ = health->HealthPoints();

    // Count what was taken: an offer that went away while being used.
    if (GameObject* o = offered_.Get(); offered_ && (!o || !o->ActiveInHierarchy())) {
        ++collected_;
        offered_ = {};
    }
    if (offered_ && !offered_.Get()) offered_ = {};

    // With the night controller there, each night is a walk of its own, and the walk back
    // starts while a minute of the night is left.
    RPGameController* nights = RPGameController::Instance();
    // A night count of its own, or a scene of its own (the adventure continued from the
    // menu after a death, at the same count): a new walk.
    if (nights && (nights->NightsPassed() != night_ || nights != nightController_.Get())) {
        nightController_ = Ref<RPGameController>(nights);
        StartNight(nights->NightsPassed());
    }
    bool late = nights ? nights->CurrentNightTimeLeft() > 0 && nights->CurrentNightTimeLeft() < kHomeBeforeEnd
                       : Time::time - legStarted_ > timeOut;
    if (stayOut_) late = false;
    // Hurt tonight (two hearts lost since the walk began, or down to the last one): home.
    // Hearts lost on earlier nights do not keep it in (nothing heals between nights by
    // itself, and without food it would never go out again): it goes out with what it has.
    int hearts = health ? health->HealthPoints() : 0;
    bool hurt = health && (heartsAtStart_ - hearts >= 2 || (hearts <= 1 && hearts < heartsAtStart_));
    if (leg_ == Leg::Out && (late || hurt)) {
        leg_ = Leg::Back;
        Log::Info("autoplay: heading back to the base from the {} after {:.0f} s, {} pickups", goalName_,
                  Time::time - legStarted_, collected_);
    }
    if (leg_ == Leg::Back && InBase(me)) {
        leg_ = Leg::Home;
        Log::Info("autoplay: back in the base after {:.0f} s out, {} pickups, {} shots", Time::time - legStarted_, collected_,
                  shots_);
    }
    // A raid on the base comes before any walk to a survivor or chore at home; the bed
    // comes after them.
    auto survivorKeys = survivors_.Steer(player, leg_ == Leg::Out, leg_ == Leg::Home);
    if (survivorKeys && !raids_.IsDefending()) return Hold(*survivorKeys);
    if (std::set<std::string> chores; !raids_.IsDefending() && crafting_.Steer(player, leg_ == Leg::Home, chores))
        return Hold(chores);
    if (std::set<std::string> base; raids_.Steer(player, leg_ == Leg::Home, base)) return Hold(base);
    if (leg_ == Leg::Home) {
        // What comes over the fence (a raid) is shot from where the bot stands.
        std::set<std::string> keys;
        if (Fight(me, forward, kShootRange, keys)) return Hold(keys);
        ReleaseKeys();
        if (healing_.Step(player, tap)) return;
        // Safe at home: the points of the night's levels go into the skills.
        progression_.SpendTrainingPoints();
        return;
    }

    std::set<std::string> keys;
    // Picking up: F takes what is offered (the key is let go the next frame).
    PlayerInputController* input = PlayerInputController::Instance();
    IInteractable* offer = input ? input->Interaction() : nullptr;
    auto* offerComponent = dynamic_cast<Component*>(offer);
    GameObject* offerObject = offerComponent ? offerComponent->GetGameObject() : nullptr;
    if (tappedUse_ && offerObject && offerObject == offered_.Get()) {
        // Still offered after the tap: it cannot be taken now.
        refused_.emplace_back(offerObject);
        offered_ = {};
    }
    bool refused = false;
    for (const Ref<GameObject>& r : refused_) refused = refused || r.Get() == offerObject;
    if (offerObject && !refused && !tappedUse_) {
        offered_ = Ref<GameObject>(offerObject);
        keys.insert("f");
        tappedUse_ = true;
        Hold(keys);
        return;
    }
    tappedUse_ = false;

    // On the way home only what is about to bite is worth stopping for.
    if (Fight(me, forward, leg_ == Leg::Back ? kCloseRange : kShootRange, keys)) return Hold(keys);
    Vector3 towards{0.0f};
    Vector3 target = leg_ == Leg::Back ? home_ : goal_;
    if (leg_ == Leg::Out) {
        if (frame_ % 15 == 0 || (seenPickup_ && !seenPickup_->ActiveInHierarchy())) seenPickup_ = Ref<GameObject>(NearestPickup(me, kPickupRange));
        if (GameObject* pickup = seenPickup_.Get(); pickup && pickup->ActiveInHierarchy()) {
            // One not reached in a while lies where no one can stand (on a table, behind a
            // wall): walked past from then on.
            if (pickup != chasedPickup_.Get()) {
                chasedPickup_ = Ref<GameObject>(pickup);
                chaseFrames_ = 0;
            }
            if (++chaseFrames_ > kGiveUpFrames * 2) {
                refused_.emplace_back(pickup);
                seenPickup_ = {};
            } else {
                target = pickup->GetTransform()->Position();
            }
        }
    }
    target = keepers_.Visit(me, leg_ == Leg::Out, target);
    // At the goal with nothing left to pick up: wait there, turning slowly to look about.
    if (leg_ == Leg::Out && target == goal_ && Vec3::Distance(Flat(me), Flat(goal_)) < 4.0f) {
        keys.insert("right");
        Hold(keys);
        return;
    }
    bool walk = Follow(me, target, towards);
    // A pickup the path ends short of (against a wall) cannot be reached: walked past.
    if (GameObject* pickup = seenPickup_.Get(); !walk && pickup && target == pickup->GetTransform()->Position()) {
        refused_.emplace_back(pickup);
        seenPickup_ = {};
    }
    if (walk) {
        float yaw = YawTo(forward, towards);
        if (std::abs(yaw) > kTurnDeadBand) keys.insert(yaw > 0 ? "right" : "left");
        if (std::abs(yaw) < 50.0f) keys.insert("w");
    }
    Hold(keys);
}

}  // namespace gn::app
