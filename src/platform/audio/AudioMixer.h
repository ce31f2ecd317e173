// The volume groups a player adjusts apart (the options window): the master level of all
// sound and, under it, music and effects. A source says which group it belongs to. The
// menu's sound switch (AudioListener::volume) is apart from these and sits on top.
#pragma once

namespace gn {

enum class AudioGroup { Effects, Music };

class AudioMixer {
public:
    // Each 0..1; values outside are clamped.
    static float MasterVolume() { return masterVolume_; }
    static void SetMasterVolume(float value);
    static float MusicVolume() { return musicVolume_; }
    static void SetMusicVolume(float value);
    static float EffectsVolume() { return effectsVolume_; }
    static void SetEffectsVolume(float value);
    static float GroupVolume(AudioGroup group) { return group == AudioGroup::Music ? musicVolume_ : effectsVolume_; }

private:
    static inline float masterVolume_ = 1.0f;
    static inline float musicVolume_ = 1.0f;
    static inline float effectsVolume_ = 1.0f;
};

}  // namespace gn
