// Gives the base furniture and the resources (below the audio) the scene's short effect
// sounds. Registered at start-up; without a sound player in the scene nothing plays.
#include <memory>

#include "game/audio/MiscSounds.h"
#include "game/crafting/CraftingServices.h"

namespace gn::game {
namespace {

class SoundsForCrafting : public ICraftingSounds {
public:
    void PlayMiscSound(MiscellanousSounds sound) override {
        if (MiscSounds* sounds = MiscSounds::Instance()) sounds->PlayMiscSound(sound);
    }
};

const bool registered = [] {
    CraftingServices::Sounds().Install(std::make_unique<SoundsForCrafting>());
    return true;
}();

}  // namespace
}  // namespace gn::game
