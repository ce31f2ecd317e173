/*
 * Keeps the audio system's registration in step with the enabled state; the destructor unregisters
 * too, so no pointer to a dead listener stays behind. Without a current world nothing happens.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Registration.h"

namespace gn {

GN_REGISTER(AudioListener)

AudioListener::~AudioListener() {
    if (World::Current())
        if (auto* system = World::Current()->FindSystem<AudioSystem>()) system->UnregisterListener(this);
}

void AudioListener::OnEnable() {
    if (World::Current()) World::Current()->GetSystem<AudioSystem>().RegisterListener(this);
}

void AudioListener::OnDisable() {
    if (World::Current())
        if (auto* system = World::Current()->FindSystem<AudioSystem>()) system->UnregisterListener(this);
}

}  // namespace gn
