#include "game/adventure/EventAppearSomething.h"

#include "game/adventure/MessagesAggregator.h"
#include "game/adventure/PlayerBaseController.h"
#include "platform/Log.h"
#include "platform/core/Registration.h"
#include "platform/localisation/Localisation.h"

namespace gn::game {

GN_REGISTER(EventAppearSomething)

void EventAppearSomething::Fields(FieldList& f) {
    f.Add("dayRequiredToTriggerEvent", &EventAppearSomething::dayRequiredToTriggerEvent)
        .Add("isRepeatingEvent", &EventAppearSomething::isRepeatingEvent)
        .Add("disappearNextNight", &EventAppearSomething::disappearNextNight)
        .Add("hasInformation", &EventAppearSomething::hasInformation)
        .Add("informationString", &EventAppearSomething::informationString)
        .Add("infoRequiresBinocularNPC", &EventAppearSomething::infoRequiresBinocularNPC)
        .Add("objectToSpawn", &EventAppearSomething::objectToSpawn)
        .Add("isSurvivorEvent", &EventAppearSomething::isSurvivorEvent)
        .Add("survivorID", &EventAppearSomething::survivorID);
}

namespace {

bool AtBase(Survivors who) {
    PlayerBaseController* base = PlayerBaseController::Instance();
    return base && base->CurrentSurvivorsAtBase().IndexOf(who) >= 0;
}

}  // namespace

bool EventAppearSomething::HasRescuedSurvivor() const { return AtBase(survivorID); }
bool EventAppearSomething::HasRescuedBinocularsNPC() const { return AtBase(Survivors::BinocularsMan); }

bool EventAppearSomething::EventConditionMet(int day) {
    int t = dayRequiredToTriggerEvent;
    if (!isRepeatingEvent) return day == t;
    // A period of 0 never comes round (and must not be divided by).
    if (t == 0) return false;
    return day % t == 0;
}

void EventAppearSomething::HandleEvent(int day) {
    // Only a survivor event asks whether its survivor already lives at the base; any
    // other event (a hint, a fire, a raid) happens whoever has been rescued.
    bool rescued = isSurvivorEvent && HasRescuedSurvivor();
    if (EventConditionMet(day)) {
        if (!rescued)
            if (GameObject* o = objectToSpawn.Get()) o->SetActive(true);
        if (hasInformation && (!infoRequiresBinocularNPC || (HasRescuedBinocularsNPC() && !rescued))) Tell();
        lastDayEventHappened = day;
    } else if (isSurvivorEvent && !isRepeatingEvent && !disappearNextNight && dayRequiredToTriggerEvent > 0 &&
               day > dayRequiredToTriggerEvent && !rescued) {
        // A survivor waits until found: after a reload on a later day the figure is there
        // again (told about only on its own day), or the service would be lost for good.
        if (GameObject* o = objectToSpawn.Get()) o->SetActive(true);
    }
    // Off the day after it happened — and only after it happened in this scene, so an
    // object authored on is not switched off on day 1 by an event still to come.
    if (disappearNextNight && lastDayEventHappened > 0 && day == lastDayEventHappened + 1)
        if (GameObject* o = objectToSpawn.Get()) o->SetActive(false);
}

void EventAppearSomething::Tell() const {
    MessagesAggregator* queue = MessagesAggregator::Instance();
    if (!queue) {
        Log::Warn("World event {} has a message but the scene has no message queue", GetGameObject()->Name());
        return;
    }
    queue->EnqueueMessage(Localisation::Translate(informationString));
}

}  // namespace gn::game
