/*
 * Requests arrive as direct calls, through the voices seam or through the request event, and each
 * turns an enum value into a clip index before meeting in Play. Awake hooks up the seam and the
 * event for the claimed instance only, and OnDestroy takes the seam back before giving up the
 * instance.
 */
#include "game/audio/MiscSounds.h"

#include "game/frame/MiscSoundRequests.h"
#include "platform/Log.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"

namespace gn::game {

GN_REGISTER(MiscSounds)

void MiscSounds::Fields(FieldList& f) {
    f.Add("peopleSounds", &MiscSounds::peopleSounds)
        .Add("miscSounds", &MiscSounds::miscSounds)
        .Add("audioSource", &MiscSounds::audioSource);
}

void MiscSounds::OnValidate() {
    // Only the lengths are checked; an empty entry is accepted and stays silent when played.
    if (peopleSounds.size() != static_cast<size_t>(EnumCount<PeopleSounds>()))
        throw ValidationFailure("peopleSounds needs one clip for each of the " + std::to_string(EnumCount<PeopleSounds>()) + " sounds");
    if (miscSounds.size() != static_cast<size_t>(EnumCount<MiscellanousSounds>()))
        throw ValidationFailure("miscSounds needs one clip for each of the " + std::to_string(EnumCount<MiscellanousSounds>()) + " sounds");
}

void MiscSounds::Awake() {
    instance.ClaimOrDestroyObject(this);
    // A copy that lost the claim must not connect, or one request would be played twice.
    if (instance.Get() == this) {
        // Figures below the audio subsystem speak through the seam, world objects ask for
        // their sounds through the request event.
        PeopleVoices::player.Install(this);
        requests_ = Connect(MiscSoundRequests::OnMiscSoundRequested, [this](MiscellanousSounds s) { PlayMiscSound(s); });
    }
}

void MiscSounds::OnDestroy() {
    PeopleVoices::player.Uninstall(this);
    instance.Release(this);
}

void MiscSounds::Play(const AudioClip* clip, float pitch) {
    AudioSource* s = audioSource.Get();
    // Leaves before touching the source, so a missing clip does not cut off the current sound.
    if (!s || !clip) return;
    // Keeps the pitch within 0.05 to 3: a request for 0 plays at 0.05, one for 5 at 3.
    s->pitch = std::clamp(pitch, 0.05f, 3.0f);
    s->clip = clip;
    s->Play();
}

void MiscSounds::PlayMiscSound(MiscellanousSounds sound) {
    size_t i = static_cast<size_t>(sound);
    if (i >= miscSounds.size()) {
        Log::Warn("no clip for the sound {}", static_cast<int>(sound));
        return;
    }
    // Sets the pitch explicitly, because the shared source still holds that of the last voice.
    Play(miscSounds[i], 1.0f);
}

void MiscSounds::PlayPeopleSound(PeopleSounds sound, float pitch) {
    size_t i = static_cast<size_t>(sound);
    if (i >= peopleSounds.size()) {
        Log::Warn("no clip for the voice {}", static_cast<int>(sound));
        return;
    }
    Play(peopleSounds[i], pitch);
}

}  // namespace gn::game
