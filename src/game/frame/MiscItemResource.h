// A crafting resource carried home: each one adds one unit of its resource to the
// resources chest, which recognises it by this record type, not by its item kind.
#pragma once
#include "game/frame/MiscItem.h"

namespace gn::game {

class MiscItemResource : public MiscItem {
    GN_TYPE(MiscItemResource, MiscItem)
public:
    static void Fields(FieldList& f);
    void OnValidate() override;

    CraftingResources Resource() const { return resource; }

private:
    CraftingResources resource = static_cast<CraftingResources>(catalogue::NotAuthored);
};

}  // namespace gn::game
