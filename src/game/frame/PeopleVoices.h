// The voice player every talking figure (survivors, shopkeepers) speaks through. The
// sound player lives in the audio subsystem, above everyone who talks, so it installs
// itself here; with none installed (a scene without sound players) figures stay silent.
#pragma once
#include "game/frame/Enumerations.h"
#include "game/frame/Installed.h"

namespace gn::game {

class IPeopleVoices {
public:
    virtual ~IPeopleVoices() = default;
    virtual void PlayPeopleSound(PeopleSounds sound, float pitch) = 0;
};

struct PeopleVoices {
    static inline Installed<IPeopleVoices> player;
    // Plays through whatever is installed; nothing without one.
    static void Play(PeopleSounds sound, float pitch) {
        if (IPeopleVoices* p = player.Get()) p->PlayPeopleSound(sound, pitch);
    }
};

}  // namespace gn::game
