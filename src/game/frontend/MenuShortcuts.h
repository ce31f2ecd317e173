// The start screen's two buttons until the full main menu exists: start an arena game
// behind the loading routine, or quit.
#pragma once
#include <memory>

#include "platform/core/Behaviour.h"

namespace gn {
class AsyncOperation;
}

namespace gn::game {

class MenuShortcuts : public Behaviour {
    GN_COMPONENT(MenuShortcuts, Behaviour)
public:
    static void Fields(FieldList& f);
    void PlayArena();
    void Quit();

    Ref<GameObject> loadingScreen;  // shown while the arena loads, may be absent

private:
    Routine LoadArenaRoutine();
    bool loading_ = false;
};

}  // namespace gn::game
