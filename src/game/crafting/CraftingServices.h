// What crafting asks of the layers above it: the adventure's save (its loaded-save event,
// found on the object the crafting controller names), the base's ground, the information
// window and the short effect sounds. Each is filled in by the layer that owns it; with
// nothing installed (the arena, a bare test world) furniture is never rebuilt from a
// save, may stand anywhere, and makes no sound or message.
#pragma once
#include <string>

#include "game/frame/Enumerations.h"
#include "game/frame/Installed.h"
#include "platform/Math.h"
#include "platform/core/Event.h"

namespace gn {
class GameObject;
}

namespace gn::game {

class ICraftingAdventure {
public:
    virtual ~ICraftingAdventure() = default;
    // The loaded-save event of the adventure save on this object; null when it has none.
    virtual Event<>* GameLoadedEvent(GameObject* saveObject) = 0;
    // Whether a piece may stand here: on the base's own ground. True without a base.
    virtual bool IsOnBaseGround(const Vector3& position) = 0;
    // Shows a message (already a phrase key) without stopping time.
    virtual void DisplayInfo(const std::string& phraseKey) = 0;
};

class ICraftingSounds {
public:
    virtual ~ICraftingSounds() = default;
    virtual void PlayMiscSound(MiscellanousSounds sound) = 0;
};

class CraftingServices {
public:
    static Installed<ICraftingAdventure>& Adventure() {
        static Installed<ICraftingAdventure> installed;
        return installed;
    }
    static Installed<ICraftingSounds>& Sounds() {
        static Installed<ICraftingSounds> installed;
        return installed;
    }
    static void PlayMiscSound(MiscellanousSounds sound) {
        if (ICraftingSounds* s = Sounds().Get()) s->PlayMiscSound(sound);
    }
    static void DisplayInfo(const std::string& phraseKey) {
        if (ICraftingAdventure* a = Adventure().Get()) a->DisplayInfo(phraseKey);
    }
    static bool IsOnBaseGround(const Vector3& position) {
        ICraftingAdventure* a = Adventure().Get();
        return !a || a->IsOnBaseGround(position);
    }
};

}  // namespace gn::game
