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
    // Whether sound stops while the window is not focused (options); the levels of the
    // player's mix are AudioMixer's.
    static inline bool muteWhenUnfocused = true;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace gn
