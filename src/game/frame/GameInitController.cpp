#include "game/frame/GameInitController.h"

#include <memory>

#include "game/frame/PlayerData.h"
#include "game/frame/PlayerDataSerializer.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(GameInitController)

void GameInitController::Awake() { LoadOrCreateProfile(); }

void GameInitController::LoadOrCreateProfile() {
    if (PlayerData::Instance()) return;
    if (PlayerDataSerializer::SaveExists())
        LoadSaveFile();
    else
        InitiateNewSaveFile();
}

void GameInitController::LoadSaveFile() {
    PlayerData::SetInstance(std::make_unique<PlayerData>());
    std::string problem;
    if (!PlayerDataSerializer::LoadFromFile(&problem)) RecoverFromUnreadableSave(problem);
}

namespace {
// Zero counters and keys, LauraCraft unlocked and selected.
std::unique_ptr<PlayerData> NewProfile() {
    auto profile = std::make_unique<PlayerData>();
    profile->SetArenaGamesPlayed(0);
    profile->SetArenaHighscore(0);
    profile->SetArenaWavesCleared(0);
    profile->SetArenaZombiesKilled(0);
    profile->SetUnlockedCharacters(PlayerData::CharacterList());
    profile->UnlockedCharacters()->Add(PlayableCharacters::LauraCraft);
    profile->SetSelectedCharacter(PlayableCharacters::LauraCraft);
    return profile;
}
}  // namespace

void GameInitController::InitiateNewSaveFile() {
    PlayerData::SetInstance(NewProfile());
    // On failure the profile just built stays current and the next save tries again.
    if (!PlayerDataSerializer::SaveToFile()) {
        Log::Warn("The new profile is kept in memory only until a later save succeeds");
        return;
    }
    std::string problem;
    if (!PlayerDataSerializer::LoadFromFile(&problem))
        Log::Warn("The new profile {} could not be read back ({}); the one built is kept", PlayerDataSerializer::SaveFile(), problem);
}

// The unreadable file is kept for whoever wants to look at it, and the game starts as on
// a first start, so everything after start-up has a profile with unlocked characters.
void GameInitController::RecoverFromUnreadableSave(const std::string& problem) {
    std::string path = PlayerDataSerializer::SaveFile();
    std::string aside = Files::KeepAside(path, true);
    if (aside.empty()) {
        // Writing a new file now would overwrite the only copy.
        Log::Warn("The profile {} could not be read ({}) nor moved aside; a new profile is used", path, problem);
        PlayerData::SetInstance(NewProfile());
        return;
    }
    Log::Warn("The profile {} could not be read ({}); it was kept as {} and a new profile was started", path, problem, aside);
    InitiateNewSaveFile();
}

}  // namespace gn::game
