/*
 * Binds and validates a furniture record, and resolves its template name to a prefab through the
 * current world's PrefabLibrary when asked. Validation checks only that the name is not empty, so
 * a wrong name shows up at look-up.
 */
#include "game/frame/CraftableItem.h"

#include "platform/Log.h"
#include "platform/core/AssetError.h"
#include "platform/core/PrefabLibrary.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"

namespace gn::game {

GN_REGISTER(CraftableItem)

void CraftableItem::Fields(FieldList& f) {
    f.Add("itemType", &CraftableItem::itemType)
        .Add("itemTemplate", &CraftableItem::itemTemplate)
        .Add("itemCost", &CraftableItem::itemCost);
}

void CraftableItem::OnValidate() {
    ItemRecord::OnValidate();
    catalogue::RequireMember(itemType, "itemType");
    catalogue::RequireText(itemTemplate, "itemTemplate");
    // An empty list and zero amounts pass; the index in the message tells which entry failed.
    for (size_t i = 0; i < itemCost.size(); ++i)
        if (itemCost[i].RequiredAmount() < 0)
            throw ValidationFailure("itemCost[" + std::to_string(i) + "].requiredAmount: must not be negative");
}

GameObject* CraftableItem::ItemTemplate() const {
    World* world = World::Current();
    if (!world) return nullptr;
    // An AssetError is logged and becomes null, so callers must test the result.
    try {
        return world->GetSystem<PrefabLibrary>().Get(itemTemplate);
    } catch (const AssetError& e) {
        Log::Error("{}", e.what());
        return nullptr;
    }
}

}  // namespace gn::game
