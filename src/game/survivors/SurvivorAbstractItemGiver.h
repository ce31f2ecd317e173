// A survivor who hands over a key item once per adventure (the policeman's station key).
// What was given is kept in the adventure record, so it survives saves.
#pragma once
#include <string>

#include "game/survivors/SurvivorController.h"

namespace gn::game {

class SurvivorAbstractItemGiver : public SurvivorController {
    GN_COMPONENT(SurvivorAbstractItemGiver, SurvivorController)
public:
    static void Fields(FieldList& f);

    void Interact() override;

    std::string giveItemString;
    std::string noGiveItemString;
    AbstractItems itemToGive = AbstractItems::PoliceStationKey;
};

}  // namespace gn::game
