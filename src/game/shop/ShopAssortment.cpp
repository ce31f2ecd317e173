/*
 * Ties a trade's type and its pool of goods to the field names used in authored data.
 */
#include "game/shop/ShopAssortment.h"

#include "game/frame/Item.h"
#include "platform/core/DataAssetTraits.h"
#include "platform/core/FieldTraits.h"

namespace gn::game {

void ShopAssortment::Fields(FieldList& f) {
    f.Add("assortmentType", &ShopAssortment::assortmentType).Add("availableItemPool", &ShopAssortment::availableItemPool);
}

}  // namespace gn::game
