/*
 * Awake takes the authored light intensity and crackle volume as the full-strength values. Update
 * then scales both by one strength, which starts at 1 and only falls once the flames stop
 * emitting; the light is also multiplied by Waver.
 */
#include "game/adventure/FirePlaceFlicker.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Light.h"

namespace gn::game {

GN_REGISTER(FirePlaceFlicker)

void FirePlaceFlicker::Fields(FieldList& f) {
    f.Add("fireLight", &FirePlaceFlicker::fireLight)
        .Add("flames", &FirePlaceFlicker::flames)
        .Add("crackle", &FirePlaceFlicker::crackle)
        .Add("fadeSeconds", &FirePlaceFlicker::fadeSeconds);
}

float FirePlaceFlicker::Waver(float t, float phase) {
    // Three unrelated waves: slow breathing, a faster lick and a quick shiver, between
    // about 0.75 and 1.15 of the authored strength.
    float w = 0.18f * std::sin(t * 2.3f + phase) + 0.1f * std::sin(t * 7.1f + phase * 1.7f) +
              0.07f * std::sin(t * 17.3f + phase * 2.9f);
    // The three amplitudes add up to 0.35 at most, and 0.35 * 0.57 is about 0.2, which gives 0.95
    // plus or minus 0.2.
    return 0.95f + w * 0.57f;
}

void FirePlaceFlicker::Awake() {
    if (Light* l = fireLight.Get()) baseIntensity_ = l->intensity;
    if (AudioSource* a = crackle.Get()) baseVolume_ = a->volume;
    // Fires side by side must not waver in step.
    Vector3 p = GetTransform()->Position();
    // The phase comes from the position, so a fire wavers alike on each load; the remainder keeps
    // it within one full turn.
    phase_ = std::fmod(std::abs(p.x * 1.37f + p.z * 2.11f), 6.2831853f);
}

void FirePlaceFlicker::Update() {
    time_ += Time::deltaTime;
    ParticleSystem* p = flames.Get();
    // A fire with no flames assigned counts as burning for good.
    bool burning = !p || p->IsEmitting();
    // With fadeSeconds at 2, a frame of 0.02 s takes off 0.01, so the fade lasts 100 such frames.
    // Zero or less skips the division and goes dark at once.
    if (!burning && fadeSeconds > 0.0f) strength_ = std::max(0.0f, strength_ - Time::deltaTime / fadeSeconds);
    else if (!burning) strength_ = 0.0f;
    if (Light* l = fireLight.Get()) l->intensity = baseIntensity_ * strength_ * Waver(time_, phase_);
    if (AudioSource* a = crackle.Get()) {
        a->volume = baseVolume_ * strength_;
        if (strength_ <= 0.0f && a->IsPlaying()) a->Stop();
    }
}

}  // namespace gn::game
