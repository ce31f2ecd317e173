/*
 * Every ButtonSound press arrives through one static event, and the type it carries selects the
 * clip. The instance is claimed in Awake, which must run before OnEnable because listening depends
 * on that claim.
 */
#include "game/audio/UiSoundPlayer.h"

#include "game/audio/ButtonSound.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"

namespace gn::game {

GN_REGISTER(UiSoundPlayer)

void UiSoundPlayer::Fields(FieldList& f) {
    f.Add("sounds", &UiSoundPlayer::sounds).Add("audioSource", &UiSoundPlayer::audioSource);
}

void UiSoundPlayer::OnValidate() {
    // The sound type is used directly as an index, so the list needs one entry per type.
    if (sounds.size() != static_cast<size_t>(EnumCount<SoundTypes>()))
        throw ValidationFailure("sounds needs one clip for each of the " + std::to_string(EnumCount<SoundTypes>()) + " sound types");
}

void UiSoundPlayer::Awake() {
    if (!instance.ClaimOrDestroyObject(this)) return;
    DontDestroyOnLoad(GetGameObject());
}

void UiSoundPlayer::OnEnable() {
    // The copy that gave way in Awake must not listen in the moment before it goes.
    if (instance.Get() != this) return;
    clicked_ = Connect(ButtonSound::OnButtonClicked, [this](SoundTypes type) { PlaySound(type); });
}

// Also harmless for a copy that never connected.
void UiSoundPlayer::OnDisable() { clicked_.Disconnect(); }

void UiSoundPlayer::OnDestroy() { instance.Release(this); }

void UiSoundPlayer::PlaySound(SoundTypes type) {
    size_t i = static_cast<size_t>(type);
    AudioSource* s = audioSource.Get();
    // Unlike a wrong list length, an empty entry is no error: that type is silent and the sound
    // already playing continues.
    if (!s || i >= sounds.size() || !sounds[i]) return;
    s->clip = sounds[i];
    s->Play();
}

}  // namespace gn::game
