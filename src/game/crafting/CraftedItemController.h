// A piece of base furniture: sits on every furniture template and so on every piece the
// player crafts, carries and places. Its kind is authored on the template.
#pragma once
#include "game/frame/Enumerations.h"
#include "platform/core/Behaviour.h"

namespace gn::game {

class CraftedItemController : public Behaviour {
    GN_COMPONENT(CraftedItemController, Behaviour)
public:
    static void Fields(FieldList& f);

    CraftableItems ItemType() const { return itemType; }
    bool IsPickedUp() const { return isPickedUp; }

    CraftableItems itemType{};

private:
    bool isPickedUp = false;
};

}  // namespace gn::game
