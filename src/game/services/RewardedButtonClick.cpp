/*
 * Turns a press of the button on the same object into an OnRewardedButtonClicked event carrying
 * the reward set at that moment, while the component is enabled.
 */
#include "game/services/RewardedButtonClick.h"

#include "platform/core/Registration.h"
#include "platform/ui/Button.h"

namespace gn::game {

GN_REGISTER(RewardedButtonClick)

void RewardedButtonClick::Fields(FieldList& f) { f.Add("reward", &RewardedButtonClick::reward); }

void RewardedButtonClick::OnEnable() {
    button.Reset(GetComponent<Button>());
    // With no Button on the object, nothing is connected.
    if (Button* b = button.Get()) click_ = Connect(b->onClick, [this] { ButtonClicked(); });
}

void RewardedButtonClick::OnDisable() { click_.Disconnect(); }

void RewardedButtonClick::ButtonClicked() { OnRewardedButtonClicked(reward); }

}  // namespace gn::game
