/*
 * Runs the adventure as a chain of nights. NightRountine fills the item spawners, starts the
 * night's events and counts the seconds down; at zero, EndNight hands over to EndNightRoutine,
 * which shows the summary, settles the penalty, saves and stops game time. The next night then
 * waits for StartNewNight. betweenNights_ and leaving_ guard these steps, so that nights do not
 * overlap or end twice. A single claimed instance is in charge, and its Start builds the spawner
 * and event lists from the children of authored containers.
 */
#include "game/adventure/RPGameController.h"

#include "game/adventure/PlayerBaseController.h"
#include "game/adventure/RPGLeaderboardsController.h"
#include "game/adventure/RPGSaveFileController.h"
#include "game/arena/ArenaServices.h"
#include "game/arena/CanvasController.h"
#include "game/arena/FadeInOutController.h"
#include "game/frame/GlobalVariables.h"
#include "game/player/EasyStats.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "game/player/TPPlayer.h"
#include "game/spawning/ZombieSpawner.h"
#include "platform/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/localisation/Localisation.h"
#include "platform/navigation/NavMeshAgent.h"

namespace gn::game {

GN_REGISTER(RPGameController)

void RPGameController::Fields(FieldList& f) {
    f.Add("nightsPassed", &RPGameController::nightsPassed)
        .Add("singleNightLength", &RPGameController::singleNightLength)
        .Add("playerBase", &RPGameController::playerBase)
        .Add("isDeathPermanent", &RPGameController::isDeathPermanent)
        .Add("leaderboardsController", &RPGameController::leaderboardsController)
        .Add("ammoSpawnersT", &RPGameController::ammoSpawnersT)
        .Add("foodCanSpawnersT", &RPGameController::foodCanSpawnersT)
        .Add("cashSpawnersT", &RPGameController::cashSpawnersT)
        .Add("zombieSpawnersT", &RPGameController::zombieSpawnersT)
        .Add("resourcesSpawnersJunkT", &RPGameController::resourcesSpawnersJunkT)
        .Add("resourcesSpawnersClothT", &RPGameController::resourcesSpawnersClothT)
        .Add("resourcesSpawnersWoodT", &RPGameController::resourcesSpawnersWoodT)
        .Add("resourcesSpawnersStoneT", &RPGameController::resourcesSpawnersStoneT)
        .Add("resourcesSpawnersElectronicPartsT", &RPGameController::resourcesSpawnersElectronicPartsT)
        .Add("eventsInGameContainer", &RPGameController::eventsInGameContainer)
        .Add("survivorsContainer", &RPGameController::survivorsContainer)
        .Add("respawnBasePosition", &RPGameController::respawnBasePosition)
        .Add("inBaseNightSummary", &RPGameController::inBaseNightSummary)
        .Add("outsideBaseNightSummary", &RPGameController::outsideBaseNightSummary)
        .Method("StartNewNight", &RPGameController::StartNewNight)
        .Method("EndNightNow", &RPGameController::EndNightNow)
        .Method("MovePlayerToBaseWithFade", &RPGameController::MovePlayerToBaseWithFade);
}

namespace {

// The direct children of a container, in child order.
template <class Visit>
void ForEachChild(GameObject* container, Visit visit) {
    // An unset container simply yields no children, so its list stays empty.
    if (!container) return;
    Transform* t = container->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) visit(t->GetChild(i)->GetGameObject());
}

// Searches by interface, since spawners and events are known here only through IItemsSpawner and
// IEvent. The first matching component wins; without one the reference is empty and the callers
// skip the child.
template <class I>
InterfaceRef<I> FirstOf(GameObject* object) {
    for (const auto& c : object->Components())
        if (I* face = dynamic_cast<I*>(c.get())) return InterfaceRef<I>(c.get(), face);
    return {};
}

// An existing player's answer is final, even if null; the scene is searched only when there is no
// player.
PlayerHealth* ThePlayerHealth() {
    if (Player* p = Player::Instance()) return p->GetPlayerHealth();
    return FindObjectOfType<PlayerHealth>();
}

EasyStats* TheStats() {
    if (Player* p = Player::Instance())
        if (EasyStats* s = p->Stats()) return s;
    return FindObjectOfType<EasyStats>();
}

// True covers the picture at a night's end or before the player is moved, false uncovers it.
// Without a canvas or fader nothing happens.
void Fade(bool in) {
    if (CanvasController* hub = CanvasController::Instance())
        if (FadeInOutController* fade = hub->FadeInOut()) in ? fade->FadeIn() : fade->FadeOut();
}

}  // namespace

ItemsSpawnerList RPGameController::ItemSpawnersIn(GameObject* container) {
    ItemsSpawnerList out;
    ForEachChild(container, [&](GameObject* child) {
        if (auto spawner = FirstOf<IItemsSpawner>(child); spawner.Get()) out.push_back(spawner);
    });
    return out;
}

// Appends to the list instead of replacing it, because Start gathers two containers into
// eventsInGame.
void RPGameController::AddEventsIn(GameObject* container, std::vector<InterfaceRef<IEvent>>& out) {
    ForEachChild(container, [&](GameObject* child) {
        if (auto event = FirstOf<IEvent>(child); event.Get()) out.push_back(event);
    });
}

// A rejected controller may still get its other callbacks before it is gone. OnEnable and Start
// therefore check the instance again, so it neither connects to events nor starts a second
// countdown.
void RPGameController::Awake() {
    if (!instance.Claim(this)) {
        Log::Warn("A second night controller in the scene removes itself; the first stays in charge");
        Destroy(this);
    }
}

void RPGameController::OnDestroy() { instance.Release(this); }

void RPGameController::OnEnable() {
    if (instance.Get() != this) return;
    if (PlayerBaseController* base = playerBase.Get())
        presence_ = Connect(base->OnPlayerPresenceChanged, [this](bool in) { ChangePlayerPresenceInBase(in); });
    rewardClick_ = Connect(ArenaServices::OnRewardedButtonClicked, [this](AdRewards r) { GrantReward(r); });
}

// Both callbacks hold this object, so they must not stay connected while it is disabled.
void RPGameController::OnDisable() {
    presence_.Disconnect();
    rewardClick_.Disconnect();
}

void RPGameController::Start() {
    if (instance.Get() != this) return;
    // An authored save controller is kept; otherwise the one on the same object is used. If
    // neither exists, nights still run but are not saved.
    if (!saveController) saveController.Reset(GetComponent<RPGSaveFileController>());
    ammoSpawners = ItemSpawnersIn(ammoSpawnersT.Get());
    foodCanSpawners = ItemSpawnersIn(foodCanSpawnersT.Get());
    cashSpawners = ItemSpawnersIn(cashSpawnersT.Get());
    zombieSpawners.clear();
    ForEachChild(zombieSpawnersT.Get(), [&](GameObject* child) {
        if (auto* spawner = child->GetComponent<ZombieSpawner>()) zombieSpawners.emplace_back(spawner);
    });
    resourcesSpawnersJunk = ItemSpawnersIn(resourcesSpawnersJunkT.Get());
    resourcesSpawnersCloth = ItemSpawnersIn(resourcesSpawnersClothT.Get());
    resourcesSpawnersWood = ItemSpawnersIn(resourcesSpawnersWoodT.Get());
    resourcesSpawnersStone = ItemSpawnersIn(resourcesSpawnersStoneT.Get());
    resourcesSpawnersElectronicParts = ItemSpawnersIn(resourcesSpawnersElectronicPartsT.Get());
    eventsInGame.clear();
    AddEventsIn(eventsInGameContainer.Get(), eventsInGame);
    AddEventsIn(survivorsContainer.Get(), eventsInGame);
    isPlayerInBase = true;
    // A game left with a bonus running must not hand it to this one.
    ResetAllBuffs();
    night_ = StartRoutine(NightRountine());
}

void RPGameController::StartNewNight() {
    if (leaving_) return;
    if (!betweenNights_) {
        // Two nights at once would count down twice as fast.
        Log::Warn("A new night was asked for while a night is running; the running night goes on");
        return;
    }
    // Cleared before the routine starts, because EndNight refuses to act while it is set.
    betweenNights_ = false;
    // Whether or not a video brought game time back, the night must run, and be seen.
    Time::timeScale = 1.0f;
    Fade(false);
    night_ = StartRoutine(NightRountine());
}

void RPGameController::EndNight() {
    // A night ends once: a second end would count, punish and save it again.
    if (betweenNights_ || leaving_) return;
    betweenNights_ = true;
    StartRoutine(EndNightRoutine());
}

// Only the clock is shortened: the next tick takes 1 to 0 and the night ends by the usual path,
// with summary, penalty check and save. Between nights the clock is left alone.
void RPGameController::EndNightNow() {
    if (!betweenNights_) currentNightTimeLeft = 1;
}

void RPGameController::UpdateNightTimer() { OnTimeLeftUpdated(currentNightTimeLeft); }

// With a singleNightLength of 3, listeners get 3 at once, then 2, 1 and 0 at the following ticks,
// and the 0 ends the night.
Routine RPGameController::NightRountine() {
    currentNightTimeLeft = singleNightLength;
    // The clock shows the whole night from its start, not the end of the last one.
    UpdateNightTimer();
    HandleItemSpawners(true);
    // A loaded save sets nightsPassed from another component's Start. Waiting for the frame's end
    // gives it time to do so before the events are handed the night's number.
    co_await WaitEndOfFrame{};
    HandleEventsChange();
    for (;;) {
        co_await WaitSeconds{1.0f};
        // The night must not end behind the game-over window: while the player lies dead
        // the clock stands still.
        while (PlayerHealth* health = ThePlayerHealth()) {
            // Health is looked up again on each pass, so a player who is revived or replaced lets
            // the clock go on. If there is no PlayerHealth at all, the countdown is not held up.
            if (health->HealthPoints() > 0) break;
            co_await WaitFrame{};
        }
        --currentNightTimeLeft;
        UpdateNightTimer();
        if (currentNightTimeLeft <= 0) {
            Log::Info("A NIGHT HAS ENDED");
            EndNight();
            co_return;
        }
    }
}

Routine RPGameController::EndNightRoutine() {
    Fade(true);
    HandleItemSpawners(false);
    co_await WaitSeconds{1.0f};
    // Read after the one-second wait, so a player who reaches the base during the fade counts as
    // home. It is kept in a local because isPlayerInBase is set to true further down.
    bool home = isPlayerInBase;
    if (CanvasController* hub = CanvasController::Instance())
        hub->ShowNightSummaryWindow(Localisation::Translate(home ? inBaseNightSummary : outsideBaseNightSummary));
    if (!home) ApplyOutOfBasePenalty();
    MovePlayerToPosition(respawnBasePosition);
    // Brought home, whatever the base's volume has yet to report.
    isPlayerInBase = true;
    // The penalty and the raised count both come before the save, so the file holds the night as
    // finished and paid for.
    ++nightsPassed;
    if (RPGSaveFileController* save = saveController.Get()) save->SaveGameToFile();
    // Stopped only after the timed wait above, which needs running game time. StartNewNight sets
    // it back to 1.
    Time::timeScale = 0.0f;
    DespawnAllZombies();
    ResetAllBuffs();
    OnNightEnded();
}

// The controller is fetched again after the first wait, as it may have gone in the meantime. The
// player is moved behind the fade, and a further second passes before the picture returns. The
// night's clock is not touched.
Routine RPGameController::PlayerToBaseRoutine() {
    Fade(true);
    co_await WaitSeconds{1.0f};
    if (RPGameController* live = Instance()) live->MovePlayerToPosition(live->respawnBasePosition);
    co_await WaitSeconds{1.0f};
    Fade(false);
}

void RPGameController::MovePlayerToBaseWithFade() { StartRoutine(PlayerToBaseRoutine()); }

// Stopping the countdown alone would not be enough: leaving_ also turns away later calls to
// StartNewNight and EndNight while the scene is being left.
void RPGameController::PrepareToLeave() {
    if (RPGameController* live = Instance()) {
        live->leaving_ = true;
        live->StopRoutine(live->night_);
    }
    if (PlayerHealth* health = ThePlayerHealth()) {
        // The end of a hit's short invulnerability would make the player hittable again.
        health->StopAllRoutines();
        health->isInvincible = true;
    }
}

Routine RPGameController::LeaveForMainMenuRoutine() {
    // A finished night leaves game time at 0, and the timed wait below would not run out.
    Time::timeScale = 1.0f;
    Fade(true);
    co_await WaitSeconds{1.1f};
    SceneManager::LoadScene(GlobalVariables::MainMenuScene);
}

// Handles all eight item lists in one go, so a new kind of spawner has to be added here as well as
// in Start.
void RPGameController::HandleItemSpawners(bool spawn) {
    for (const ItemsSpawnerList* list : {&foodCanSpawners, &ammoSpawners, &cashSpawners, &resourcesSpawnersJunk,
                                         &resourcesSpawnersCloth, &resourcesSpawnersWood,
                                         &resourcesSpawnersElectronicParts, &resourcesSpawnersStone})
        spawn ? ActivateSpawners(*list) : DespawnItems(*list);
}

void RPGameController::ActivateSpawners(const ItemsSpawnerList& list) {
    for (const auto& s : list)
        if (IItemsSpawner* spawner = s.Get()) spawner->SpawnItemsRandomly();
}

void RPGameController::DespawnItems(const ItemsSpawnerList& list) {
    for (const auto& s : list)
        if (IItemsSpawner* spawner = s.Get()) spawner->DespawnAllItems();
}

// nightsPassed counts finished nights, so the running one is one higher: with 0 passed, the events
// get night 1.
void RPGameController::HandleEventsChange() {
    for (const auto& e : eventsInGame)
        if (IEvent* event = e.Get()) event->HandleEvent(nightsPassed + 1);
}

void RPGameController::DespawnAllZombies() {
    for (const auto& s : zombieSpawners)
        if (ZombieSpawner* spawner = s.Get()) spawner->DespawnAllZombies();
}

// Costs one item picked at random and a tenth of each ammunition stock, so 50 rounds become 45. An
// empty inventory is checked first because there is nothing to pick from.
void RPGameController::ApplyOutOfBasePenalty() {
    EasyStats* stats = TheStats();
    if (!stats) return;
    auto& items = stats->Items();
    if (!items.empty()) items.erase(items.begin() + Random::Range(0, static_cast<int>(items.size())));
    for (Ammunition& a : stats->GetAmmunition()) a.SetAmount(a.Amount() - a.Amount() / 10);
}

// The multipliers are global and outlive this controller, so they are reset both at Start and at
// each night's end.
void RPGameController::ResetAllBuffs() {
    GlobalVariables::experienceMultiplier = 1;
    GlobalVariables::movementSpeedMultiplier = 1.0f;
}

// Acts on the kind held in reward, which must be set beforehand. Respawn only lets game time run
// again here, and the experience bonus is just announced, leaving its effect to the listeners of
// OnExpMultiplierLaunched.
void RPGameController::ConsumeReward() {
    switch (reward) {
        case AdRewards::ShopMoney:
            Log::Info("SHOP REWARD ENABLED");
            if (CanvasController* hub = CanvasController::Instance())
                if (IArenaShop* shop = hub->ShopController()) shop->EnableRewardClaim();
            break;
        case AdRewards::Respawn:
            Log::Info("RESPAWN!");
            Time::timeScale = 1.0f;
            break;
        case AdRewards::ExpMultiplierIncrease:
            Log::Info("EXP MULTIPLIER ACTIVATED!");
            OnExpMultiplierLaunched();
            break;
    }
}

// The agent is warped as well as the body, because a navigation agent keeps its own position and
// could pull the body back to the old place. A TPPlayer's own agent is preferred, then one on the
// body; without either, only the transform moves.
void RPGameController::MovePlayerToPosition(const Vector3& position) {
    Player* player = Player::Instance();
    GameObject* body = player ? player->GetGameObject() : nullptr;
    if (!body) return;
    NavMeshAgent* agent = nullptr;
    if (auto* walker = dynamic_cast<TPPlayer*>(player)) agent = walker->agent.Get();
    if (!agent) agent = body->GetComponent<NavMeshAgent>();
    if (agent) agent->Warp(position);
    body->GetTransform()->SetPosition(position);
}

}  // namespace gn::game
