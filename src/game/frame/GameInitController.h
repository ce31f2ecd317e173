// Start-up: makes sure a player profile is in memory before anything reads it, loading
// the profile file or creating, saving and reading back a new one.
#pragma once
#include "platform/core/Behaviour.h"

namespace gn::game {

class GameInitController : public Behaviour {
    GN_COMPONENT(GameInitController, Behaviour)
public:
    void Awake() override;

    // Does nothing when the process already has a profile: loading again on every return
    // to the menu would drop the counts made since the last save.
    static void LoadOrCreateProfile();

private:
    static void LoadSaveFile();
    static void InitiateNewSaveFile();
    static void RecoverFromUnreadableSave(const std::string& problem);
};

}  // namespace gn::game
