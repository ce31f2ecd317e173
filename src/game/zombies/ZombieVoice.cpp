/*
 * Checks the groans of a voice record and turns a zombie kind into the sound names its voice
 * plays.
 */
#include "game/zombies/ZombieVoice.h"

#include "platform/audio/AudioClipTraits.h"
#include "platform/core/DataAssets.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"

namespace gn::game {

GN_REGISTER(ZombieVoice)

void ZombieVoice::Fields(FieldList& f) { f.Add("groans", &ZombieVoice::groans); }

void ZombieVoice::OnValidate() {
    if (groans.empty()) throw ValidationFailure("groans: a voice needs at least one groan");
    // GroansFor dereferences each clip for its name, so a null entry has to be refused here.
    for (const AudioClip* clip : groans)
        if (!clip) throw ValidationFailure("groans: null is not a groan");
}

std::vector<std::string> ZombieVoice::GroansFor(const std::string& kindName, const std::string& groanSound) {
    const std::string id = "voices/" + kindName;
    // Without a record the result is a one-entry list holding groanSound as given.
    if (!DataAssets::Exists(id)) return {groanSound};
    std::vector<std::string> names;
    for (const AudioClip* clip : DataAssets::Get<ZombieVoice>(id)->Groans()) names.push_back(clip->Name());
    return names;
}

}  // namespace gn::game
