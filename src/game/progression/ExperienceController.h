// One in the adventure scene: turns every experience announcement of a zombie into
// experience on the adventure record and levels the player up while enough is collected.
// Every use reads the current record, which the adventure save may have replaced.
#pragma once
#include "game/frame/Installed.h"
#include "game/frame/SingleInstance.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace gn::game {

class RPGPlayerData;

// What the experience needs from the adventure's night controller, which installs itself.
class IAdventureNights {
public:
    virtual ~IAdventureNights() = default;
    virtual int NightsPassed() const = 0;
    // Raised when the player earns the experience bonus for the rest of the night.
    virtual Event<>& ExpMultiplierLaunchedEvent() = 0;
};

class ExperienceController : public Behaviour {
    GN_COMPONENT(ExperienceController, Behaviour)
public:
    static void Fields(FieldList& f);
    static ExperienceController* Instance() { return instance.Get(); }
    static inline Installed<IAdventureNights> nights;

    // Raised after every gain of experience, after any level-ups.
    Event<> OnExperienceGained;

    int LevelUpDifficulty() const { return levelUpDifficulty; }
    int BaseZombieExperience() const { return baseZombieExperience; }
    // The current adventure record (null outside an adventure).
    RPGPlayerData* Save() const;
    // What one kill is worth now: the multiplier times (nights passed + the base).
    int ExperiencePerKill() const;

    void HandleExperienceGain();
    void CheckForLvlUp();
    void LevelUp();
    // The night controller's experience bonus: doubles every gain until the night ends.
    void LaunchExperienceBonus();
    // An experience gate below 1 would never be passed or would divide the bar by zero.
    static void ClampExpGate(RPGPlayerData& record);

    void Awake() override;
    // The night controller installs itself in its Awake; its bonus is listened to from here.
    void Start() override;
    void OnValidate() override;
    void OnDestroy() override;

    int levelUpDifficulty = 4;
    int baseZombieExperience = 2;

private:
    static inline SingleInstance<ExperienceController> instance;
    EventConnection gainConnection_, bonusConnection_;
};

}  // namespace gn::game
