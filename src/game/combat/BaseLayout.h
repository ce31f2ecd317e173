// What a trap asks of the adventure's base when it is spent: to drop it from the base's
// saved layout, so that it is not put back when the adventure is loaded again. The
// crafting controller sits above combat and fills this in; with nothing installed (the
// arena, a test world) there is no saved layout to change.
#pragma once
#include "game/frame/Installed.h"

namespace gn {
class GameObject;
}

namespace gn::game {

class IBaseLayout {
public:
    virtual ~IBaseLayout() = default;
    virtual void RemoveItemFromBaseData(GameObject* placed) = 0;
};

class BaseLayout {
public:
    static Installed<IBaseLayout>& Installation() {
        static Installed<IBaseLayout> installed;
        return installed;
    }
    static void RemoveItemFromBaseData(GameObject* placed) {
        if (IBaseLayout* layout = Installation().Get(); layout && placed) layout->RemoveItemFromBaseData(placed);
    }
};

}  // namespace gn::game
