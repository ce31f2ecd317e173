// A world event: on its day (or every multiple of its period) it switches a scene object
// on — a survivor waiting to be found, a raid, a fire, a supply cache — tells the player
// about it through the message queue, and may switch the object off again the next day.
#pragma once
#include <string>

#include "game/adventure/RPGameController.h"
#include "game/frame/Enumerations.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace gn::game {

class EventAppearSomething : public Behaviour, public IEvent {
    GN_COMPONENT(EventAppearSomething, Behaviour)
public:
    static void Fields(FieldList& f);

    void HandleEvent(int day) override;
    // The day test alone: the event's day, or a multiple of its period when it repeats
    // (a period of 0 never comes, -1 comes every day).
    bool EventConditionMet(int day) override;
    bool HasRescuedSurvivor() const;
    bool HasRescuedBinocularsNPC() const;
    int LastDayEventHappened() const { return lastDayEventHappened; }

    int dayRequiredToTriggerEvent = 0;
    bool isRepeatingEvent = false;
    bool disappearNextNight = false;
    bool hasInformation = false;
    std::string informationString;
    bool infoRequiresBinocularNPC = false;
    Ref<GameObject> objectToSpawn;
    bool isSurvivorEvent = false;
    Survivors survivorID = Survivors::Trainer;
    int lastDayEventHappened = 0;

private:
    void Tell() const;
};

}  // namespace gn::game
