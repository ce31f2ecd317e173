/*
 * Starts the light on a random colour from the list, then blends it towards a target that is
 * replaced at intervals.
 */
#include "game/frontend/Discotheque.h"

#include "platform/core/Random.h"
#include "platform/core/Registration.h"
#include "platform/core/Time.h"
#include "platform/render/Light.h"

namespace gn::game {

GN_REGISTER(Discotheque)

void Discotheque::Fields(FieldList& f) {
    f.Add("light", &Discotheque::light)
        .Add("colors", &Discotheque::colors)
        .Add("nextColor", &Discotheque::nextColor)
        .Add("duration", &Discotheque::duration)
        .Add("timer", &Discotheque::timer);
}

void Discotheque::Start() {
    Light* l = light.Get();
    if (l && !colors.empty()) l->color = colors[Random::Range(0, static_cast<int>(colors.size()))];
}

void Discotheque::Update() {
    Light* l = light.Get();
    if (!l) return;
    // The step is a share of the remaining distance: a frame of 0.02 seconds covers 2% of it.
    l->color = Color::Lerp(l->color, nextColor, Time::deltaTime);
    if (Time::time > timer && !colors.empty()) {
        // Holds the time of the next pick: 10.5 after one at 10 with duration 0.5.
        timer = static_cast<float>(Time::time) + duration;
        nextColor = colors[Random::Range(0, static_cast<int>(colors.size()))];
    }
}

}  // namespace gn::game
