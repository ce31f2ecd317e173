// Pulls an object straight at the player while enabled: it turns to face the player and
// moves forward at magnetStrength units a second, until whoever owns it switches it off.
#pragma once
#include "platform/core/Behaviour.h"

namespace gn::game {

class ItemMagnet : public Behaviour {
    GN_COMPONENT(ItemMagnet, Behaviour)
public:
    static void Fields(FieldList& f);

    void Update() override;

    float magnetStrength = 6.0f;
};

}  // namespace gn::game
