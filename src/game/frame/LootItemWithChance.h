// One line of a zombie's loot table: what may drop and its chance in percent.
#pragma once
#include "game/frame/Enumerations.h"

namespace gn {
class FieldList;
}

namespace gn::game {

class LootItemWithChance {
public:
    static void Fields(FieldList& f);

    LootType ItemType() const { return item; }
    void SetItemType(LootType value) { item = value; }
    float ChanceToGet() const { return chanceToGet; }
    void SetChanceToGet(float value) { chanceToGet = value; }

    // The line drops when its chance beats a draw from 0 to 99: 0 never, 100 always,
    // 0.5 only on a draw of 0.
    bool DropsOn(int draw) const { return chanceToGet > static_cast<float>(draw); }

private:
    LootType item = LootType::Coin;
    float chanceToGet = 0.0f;
};

}  // namespace gn::game
