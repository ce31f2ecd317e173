// The groans of one zombie kind: assets/data/voices/<Kind>.json. The kind's prefab gives
// them to its voice; a kind without a record groans only its own groanSound.
#pragma once
#include <string>
#include <vector>

#include "platform/core/DataAsset.h"

namespace gn {
class AudioClip;
}

namespace gn::game {

class ZombieVoice : public DataAsset {
    GN_TYPE(ZombieVoice, DataAsset)
public:
    static void Fields(FieldList& f);
    void OnValidate() override;

    const std::vector<const AudioClip*>& Groans() const { return groans; }
    // The sound names a kind's voice plays: its record's groans, or its one groan.
    static std::vector<std::string> GroansFor(const std::string& kindName, const std::string& groanSound);

private:
    std::vector<const AudioClip*> groans;
};

}  // namespace gn::game
