// One trade's goods, for the shopkeepers of the adventure: the shop window keeps one per
// trade in its rpgAssortment list.
#pragma once
#include <vector>

#include "game/frame/Enumerations.h"
#include "platform/core/FieldList.h"

namespace gn::game {

class Item;

class ShopAssortment {
public:
    static void Fields(FieldList& f);

    ShopKeepers AssortmentType() const { return assortmentType; }
    const std::vector<const Item*>& AvailableItemPool() const { return availableItemPool; }

    ShopKeepers assortmentType = ShopKeepers::Ammunition;
    std::vector<const Item*> availableItemPool;
};

}  // namespace gn::game
