// Marks the button that Escape and a controller's B press in its window (FocusNavigator),
// where the button's name does not already say so ("Close", "Back", "Cancel", "No").
#pragma once
#include "platform/core/Behaviour.h"

namespace gn {

class BackButton : public Behaviour {
    GN_COMPONENT(BackButton, Behaviour)
public:
    static void Fields(FieldList&) {}
};

}  // namespace gn
