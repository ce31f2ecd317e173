// A pooled object that carries on-hit effects (the player's bullets): the list that
// applying an item appends to, and that a pool copies onto the copies it makes later.
#pragma once
#include <vector>

#include "game/frame/Enumerations.h"

namespace gn::game {

class IOnHitEffectCarrier {
public:
    virtual ~IOnHitEffectCarrier() = default;
    virtual std::vector<OnHitEffects>& CarriedOnHitEffects() = 0;
};

}  // namespace gn::game
