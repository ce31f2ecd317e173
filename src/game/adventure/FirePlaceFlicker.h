// The living look of a fire: its light wavers like flames do, and once the fire goes out
// (its flames stop) the light and the crackle fade away over a couple of seconds.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace gn {
class AudioSource;
class Light;
class ParticleSystem;
}  // namespace gn

namespace gn::game {

class FirePlaceFlicker : public Behaviour {
    GN_COMPONENT(FirePlaceFlicker, Behaviour)
public:
    static void Fields(FieldList& f);

    // The light's intensity at time t (seconds) for a fire burning at full strength.
    static float Waver(float t, float phase);

    void Awake() override;
    void Update() override;

    Ref<Light> fireLight;
    Ref<ParticleSystem> flames;
    Ref<AudioSource> crackle;
    float fadeSeconds = 2.0f;

private:
    float baseIntensity_ = 1.0f;
    float baseVolume_ = 1.0f;
    float strength_ = 1.0f;
    float phase_ = 0.0f;
    float time_ = 0.0f;
};

}  // namespace gn::game
