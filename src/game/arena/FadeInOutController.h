// The full-screen fade overlay: covers the screen before scene changes and around short
// scripted moments. The fade-out animation deactivates the overlay when it ends.
#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace gn {
class Animator;
}

namespace gn::game {

class FadeInOutController : public Behaviour {
    GN_COMPONENT(FadeInOutController, Behaviour)
public:
    static void Fields(FieldList& f);

    void FadeIn();
    void FadeOut();
    void DeactivateObject();
    // Whether the overlay is up (its object is active).
    bool Covering() const { return GetGameObject()->ActiveSelf(); }

    Ref<Animator> animator;
    std::string fadeIn = "FadeIn";
    std::string fadeOut = "FadeOut";
};

}  // namespace gn::game
