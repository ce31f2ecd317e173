// Put on an interface button, it asks for a confirm or cancel sound on every press while
// it is enabled; the interface sound player plays it.
#pragma once
#include "game/frame/Enumerations.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace gn {
class Button;
}

namespace gn::game {

class ButtonSound : public Behaviour {
    GN_COMPONENT(ButtonSound, Behaviour)
public:
    static void Fields(FieldList& f);
    static inline Event<SoundTypes> OnButtonClicked;

    // The button watched; the one on this object when not set.
    Ref<Button> button;
    SoundTypes type = SoundTypes::Confirm;

    void OnEnable() override;
    void OnDisable() override;

private:
    EventConnection clicked_;
};

}  // namespace gn::game
