/*
 * Passes raid changes on to an animator bool for as long as the component is enabled.
 */
#include "game/survivors/SurvivorFrightened.h"

#include "game/adventure/ZombieRaidSpawner.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(SurvivorFrightened)

void SurvivorFrightened::Fields(FieldList& f) { (void)f; }

SurvivorFrightened::SurvivorFrightened() : frightenedAnimationID(Animator::StringToHash(FrightenedParameter)) {}

void SurvivorFrightened::OnEnable() {
    // Looked up at each enabling; without an Animator, raid changes have no effect.
    survivorAnimator.Reset(GetComponent<Animator>());
    raid_ = Connect(ZombieRaidSpawner::OnRaidStateChanged, [this](bool isRaid) { ToggleFrightening(isRaid); });
}

// The event belongs to the class and can outlast this figure, while the handler holds a bare this.
void SurvivorFrightened::OnDisable() { raid_.Disconnect(); }

void SurvivorFrightened::ToggleFrightening(bool isFrightened) {
    if (Animator* a = survivorAnimator.Get()) a->SetBool(frightenedAnimationID, isFrightened);
}

}  // namespace gn::game
