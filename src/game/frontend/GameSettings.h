// The menu's settings piece: the frame rate, the sign-in to the game services and the
// version text, applied once when it is first active.
#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace gn {
class Text;
}

namespace gn::game {

class GameSettings : public Behaviour {
    GN_COMPONENT(GameSettings, Behaviour)
public:
    static void Fields(FieldList& f);
    void Start() override;

    bool forceHighFps = false;
    bool useGooglePlayGames = false;
    Ref<GameObject> leaderBoardsButton;
    std::string gameVersion;  // "{version}" in it shows the build's version
    Ref<Text> gameVersionText;
};

}  // namespace gn::game
