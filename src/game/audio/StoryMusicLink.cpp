// Registers at start-up: the story's music changes go to the jukebox, which sits above the
// story in the subsystem order and so is reached through the story's seam.
#include <memory>

#include "game/audio/JukeBox.h"
#include "game/frontend/StorySceneController.h"

namespace gn::game {
namespace {

class JukeBoxStoryMusic : public IStoryMusic {
public:
    void PlayExternalSong(const AudioClip* clip) override {
        if (JukeBox* jukeBox = JukeBox::Instance()) jukeBox->PlayExternalSong(clip);
    }
};

const bool installed = [] {
    StorySceneController::Music().Install(std::make_unique<JukeBoxStoryMusic>());
    return true;
}();

}  // namespace
}  // namespace gn::game
