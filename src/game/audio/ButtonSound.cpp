/*
 * Forwards presses of one button to an event shared by all instances, connected only between
 * OnEnable and OnDisable.
 */
#include "game/audio/ButtonSound.h"

#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"
#include "platform/ui/Button.h"

namespace gn::game {

GN_REGISTER(ButtonSound)

void ButtonSound::Fields(FieldList& f) { f.Add("button", &ButtonSound::button).Add("type", &ButtonSound::type); }

void ButtonSound::OnEnable() {
    // The button found is kept, so later enables skip the search.
    if (!button) button.Reset(GetComponent<Button>());
    if (Button* b = button.Get()) clicked_ = Connect(b->onClick, [this] { OnButtonClicked.Invoke(type); });
}

void ButtonSound::OnDisable() { clicked_.Disconnect(); }

}  // namespace gn::game
