// The full-screen cover any part of the game may draw over the view for a moment (a boss's
// entry, a scene change): the HUD hub of the running game scene fills this in with its
// fade overlay. With none installed (a test world, a scene without a HUD) nothing covers.
#pragma once
#include "game/frame/Installed.h"

namespace gn::game {

class IScreenCover {
public:
    virtual ~IScreenCover() = default;
    // Covers the screen (it is dark within the fade's authored time).
    virtual void FadeIn() = 0;
    // Uncovers it again.
    virtual void FadeOut() = 0;
};

class ScreenCover {
public:
    static Installed<IScreenCover>& Installation() {
        static Installed<IScreenCover> installed;
        return installed;
    }
    static void FadeIn() {
        if (IScreenCover* c = Installation().Get()) c->FadeIn();
    }
    static void FadeOut() {
        if (IScreenCover* c = Installation().Get()) c->FadeOut();
    }
};

}  // namespace gn::game
