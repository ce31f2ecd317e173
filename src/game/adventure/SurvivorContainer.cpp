/*
 * Makes the four private values of a survivor entry reachable by name, so an entry can be filled
 * without its constructor.
 */
#include "game/adventure/SurvivorContainer.h"

#include "platform/core/FieldTraits.h"

namespace gn::game {

void SurvivorContainer::Fields(FieldList& f) {
    f.Add("survivor", &SurvivorContainer::survivor)
        .Add("survivorObject", &SurvivorContainer::survivorObject)
        .Add("thingsToEnable", &SurvivorContainer::thingsToEnable)
        .Add("thingsToDisable", &SurvivorContainer::thingsToDisable);
}

}  // namespace gn::game
