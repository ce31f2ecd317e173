// The adventure's nights: counts the running night down second by second, lays the
// map's pickups out at its start and lets the day's world events happen, and at its end
// clears the map, shows the night summary, punishes a player caught outside the base,
// brings the player home, counts the night, saves and stops game time until the summary
// is left. Also hands out the adventure's rewarded-video rewards.
#pragma once
#include <string>
#include <vector>

#include "game/frame/Enumerations.h"
#include "game/frame/SingleInstance.h"
#include "platform/Math.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace gn::game {

class PlayerBaseController;
class RPGLeaderboardsController;
class RPGSaveFileController;
class ZombieSpawner;

// What a night asks of each item spawner in its containers.
class IItemsSpawner {
public:
    virtual ~IItemsSpawner() = default;
    virtual void SpawnItemsRandomly() = 0;
    virtual void DespawnAllItems() = 0;
};

// A world event or a survivor that does something on given days (day = nights passed + 1).
class IEvent {
public:
    virtual ~IEvent() = default;
    virtual void HandleEvent(int day) = 0;
    // Whether the event's day test passes on this day; one that does not say comes every day.
    virtual bool EventConditionMet(int day) { return day > 0; }
};

// A component known by one of its interfaces, kept across frames: reads as null once
// its object is gone.
template <class I>
class InterfaceRef {
public:
    InterfaceRef() = default;
    template <class C>
    InterfaceRef(C* component, I* face) : owner_(component), face_(face) {}
    I* Get() const { return owner_ ? face_ : nullptr; }

private:
    Ref<Object> owner_;
    I* face_ = nullptr;
};

using ItemsSpawnerList = std::vector<InterfaceRef<IItemsSpawner>>;

class RPGameController : public Behaviour {
    GN_COMPONENT(RPGameController, Behaviour)
public:
    static void Fields(FieldList& f);
    static RPGameController* Instance() { return instance.Get(); }
    static void SetInstance(RPGameController* value) { instance.Set(value); }

    Event<> OnExpMultiplierLaunched;
    Event<int> OnTimeLeftUpdated;
    Event<> OnNightEnded;

    int NightsPassed() const { return nightsPassed; }
    void SetNightsPassed(int value) { nightsPassed = value < 0 ? 0 : value; }
    RPGSaveFileController* SaveController() const { return saveController.Get(); }
    bool IsDeathPermanent() const { return isDeathPermanent; }
    RPGLeaderboardsController* LeaderboardsController() const { return leaderboardsController.Get(); }
    int CurrentNightTimeLeft() const { return currentNightTimeLeft; }
    bool IsPlayerInBase() const { return isPlayerInBase; }
    AdRewards Reward() const { return reward; }
    // Whether the end-of-night sequence has run and the next night has not begun.
    bool IsBetweenNights() const { return betweenNights_; }

    void StartNewNight();
    void EndNight();
    void EndNightNow();
    int CurrentNight() const { return nightsPassed + 1; }
    void UpdateNightTimer();
    void HandleItemSpawners(bool spawn);
    static void ActivateSpawners(const ItemsSpawnerList& list);
    static void DespawnItems(const ItemsSpawnerList& list);
    void HandleEventsChange();
    void DespawnAllZombies();
    void ChangePlayerPresenceInBase(bool isPresent) { isPlayerInBase = isPresent; }
    void ApplyOutOfBasePenalty();
    static void ResetAllBuffs();
    void GrantReward(AdRewards value) { reward = value; }
    void ConsumeReward();
    void MovePlayerToPosition(const Vector3& position);
    void MovePlayerToBaseWithFade();
    // A quit to the main menu has begun (from the summary or the pause window): the
    // running night stops where it is, so it can neither end nor save behind the black
    // screen, and the player ignores damage, so nothing still about (a raid lasts into
    // the next night) can kill it and bring the death penalty on a save already made.
    static void PrepareToLeave();
    bool IsLeaving() const { return leaving_; }
    // Game time runs again, the screen goes dark, and after 1.1 s the main menu loads.
    static Routine LeaveForMainMenuRoutine();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    int nightsPassed = 0;
    int singleNightLength = 300;
    Ref<PlayerBaseController> playerBase;
    bool isDeathPermanent = false;
    Ref<RPGLeaderboardsController> leaderboardsController;
    Ref<GameObject> ammoSpawnersT, foodCanSpawnersT, cashSpawnersT, zombieSpawnersT, resourcesSpawnersJunkT,
        resourcesSpawnersClothT, resourcesSpawnersWoodT, resourcesSpawnersStoneT, resourcesSpawnersElectronicPartsT;
    Ref<GameObject> eventsInGameContainer, survivorsContainer;
    std::vector<InterfaceRef<IEvent>> eventsInGame;
    ItemsSpawnerList ammoSpawners, foodCanSpawners, cashSpawners;
    std::vector<Ref<ZombieSpawner>> zombieSpawners;
    ItemsSpawnerList resourcesSpawnersJunk, resourcesSpawnersCloth, resourcesSpawnersWood,
        resourcesSpawnersStone, resourcesSpawnersElectronicParts;
    int currentNightTimeLeft = 0;
    bool isPlayerInBase = true;
    Ref<RPGSaveFileController> saveController;
    Vector3 respawnBasePosition{-38.0f, 0.0f, 170.0f};
    std::string inBaseNightSummary =
        "You have managed to get to your base safely. You spend the day recovering for the next night.";
    std::string outsideBaseNightSummary =
        "You have not managed to get to your base in time. You were running for your life, and lost some of your "
        "inventory.";
    AdRewards reward = AdRewards::ShopMoney;

private:
    Routine NightRountine();
    Routine EndNightRoutine();
    Routine PlayerToBaseRoutine();
    // The component of every direct child of container that is an item spawner, in child order.
    static ItemsSpawnerList ItemSpawnersIn(GameObject* container);
    static void AddEventsIn(GameObject* container, std::vector<InterfaceRef<IEvent>>& out);

    static inline SingleInstance<RPGameController> instance;
    EventConnection presence_, rewardClick_;
    RoutineHandle night_;
    bool betweenNights_ = false;
    bool leaving_ = false;
};

}  // namespace gn::game
