// Short effect sounds (pickups, crafting, traps, doors) and people's voices (survivors,
// shopkeepers), one scene's worth: each scene brings its own player, which becomes the
// instance once the previous scene's is gone. One audio source, so a new sound cuts off
// the one playing.
#pragma once
#include <vector>

#include "game/frame/Enumerations.h"
#include "game/frame/PeopleVoices.h"
#include "game/frame/SingleInstance.h"
#include "platform/audio/AudioClipTraits.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace gn {
class AudioSource;
}

namespace gn::game {

class MiscSounds : public Behaviour, public IPeopleVoices {
    GN_COMPONENT(MiscSounds, Behaviour)
public:
    static void Fields(FieldList& f);
    static MiscSounds* Instance() { return instance.Get(); }

    std::vector<const AudioClip*> peopleSounds;  // indexed by PeopleSounds
    std::vector<const AudioClip*> miscSounds;    // indexed by MiscellanousSounds
    Ref<AudioSource> audioSource;

    void PlayMiscSound(MiscellanousSounds sound);
    void PlayPeopleSound(PeopleSounds sound, float pitch) override;

    void Awake() override;
    void OnDestroy() override;
    void OnValidate() override;

private:
    void Play(const AudioClip* clip, float pitch);
    static inline SingleInstance<MiscSounds> instance;
    EventConnection requests_;
};

}  // namespace gn::game
