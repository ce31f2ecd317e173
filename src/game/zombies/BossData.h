// The next arena boss, as the spawner prepares it: size factor, body and hit points.
#pragma once
#include "game/frame/Enumerations.h"

namespace gn::game {

struct BossData {
    float scale = 1.0f;
    ZombieModel bodyType = ZombieModel::Bellhop;
    int maxHp = 0;

    float Scale() const { return scale; }
    ZombieModel BodyType() const { return bodyType; }
    int MaxHp() const { return maxHp; }
};

}  // namespace gn::game
