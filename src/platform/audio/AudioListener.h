// Where sounds are heard from: the enabled listener's transform (usually on the camera).
// Without one, sounds are heard from the origin facing forward.
#pragma once
#include "platform/core/Behaviour.h"

namespace gn {

class AudioListener : public Behaviour {
    GN_COMPONENT(AudioListener, Behaviour)
public:
    static void Fields(FieldList& f) {}
    ~AudioListener() override;
    // Master volume of all sound, 0..1.
    static inline float volume = 1.0f;
    // Pauses all sound (the game's pause, as opposed to losing focus).
    static inline bool pause = false;
    // The player's mix (options): the master level on top of `volume` (which the menu's
    // mute switch sets), and the levels of music (sources playing a "music/" clip) and of
    // every other sound; and whether sound stops while the window is not focused.
    static inline float masterVolume = 1.0f;
    static inline float musicVolume = 1.0f;
    static inline float effectsVolume = 1.0f;
    static inline bool muteWhenUnfocused = true;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace gn
