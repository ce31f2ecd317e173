/*
 * Awake hides all the listed looks, shows a random one and fires a random dance trigger, with the
 * two picks independent of each other.
 */
#include "game/frontend/RandomizedDancer.h"

#include "platform/animation/Animator.h"
#include "platform/core/Random.h"
#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(RandomizedDancer)

void RandomizedDancer::Fields(FieldList& f) {
    f.Add("models", &RandomizedDancer::models)
        .Add("danceAnimator", &RandomizedDancer::danceAnimator)
        .Add("availableDances", &RandomizedDancer::availableDances);
}

void RandomizedDancer::Awake() {
    for (auto& m : models)
        if (GameObject* g = m.Get()) g->SetActive(false);
    // An empty list has no valid index to draw, so it is skipped; the dance below is guarded
    // likewise.
    if (!models.empty())
        if (GameObject* g = models[Random::Range(0, static_cast<int>(models.size()))].Get()) g->SetActive(true);
    if (Animator* a = danceAnimator.Get(); a && !availableDances.empty())
        a->SetTrigger(availableDances[Random::Range(0, static_cast<int>(availableDances.size()))]);
}

}  // namespace gn::game
