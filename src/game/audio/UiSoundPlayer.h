// Plays the confirm or cancel sound whenever a button that carries a ButtonSound is
// pressed. Lives across scene changes; a copy that comes with a scene loaded again gives
// way, so no click is heard twice.
#pragma once
#include <vector>

#include "game/frame/Enumerations.h"
#include "game/frame/SingleInstance.h"
#include "platform/audio/AudioClipTraits.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace gn {
class AudioSource;
}

namespace gn::game {

class UiSoundPlayer : public Behaviour {
    GN_COMPONENT(UiSoundPlayer, Behaviour)
public:
    static void Fields(FieldList& f);
    static UiSoundPlayer* Instance() { return instance.Get(); }

    std::vector<const AudioClip*> sounds;  // indexed by SoundTypes
    Ref<AudioSource> audioSource;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnValidate() override;

private:
    void PlaySound(SoundTypes type);
    static inline SingleInstance<UiSoundPlayer> instance;
    EventConnection clicked_;
};

}  // namespace gn::game
