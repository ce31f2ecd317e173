// The player profile: keys, lifetime arena statistics, unlocked characters and the
// character for the next game. One current profile per process; the save code replaces
// it whole on load, so callers look it up each time instead of keeping the pointer.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "game/frame/Enumerations.h"
#include "game/frame/SavedList.h"

namespace gn::game {

// Stored counts stop at the largest value an int holds instead of wrapping (and at the
// smallest, going down).
constexpr int32_t AddSaturating(int32_t a, int32_t b) {
    int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > INT32_MAX) return INT32_MAX;
    if (sum < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(sum);
}

class PlayerData {
public:
    using CharacterList = SavedList<PlayableCharacters>;

    // Null until start-up has created or loaded a profile.
    static PlayerData* Instance() { return instance_.get(); }
    static void SetInstance(std::unique_ptr<PlayerData> profile) { instance_ = std::move(profile); }

    int32_t Keys() const { return keys; }
    void SetKeys(int32_t value) { keys = value; }
    int32_t ArenaGamesPlayed() const { return arenaGamesPlayed; }
    void SetArenaGamesPlayed(int32_t value) { arenaGamesPlayed = value; }
    int32_t ArenaWavesCleared() const { return arenaWavesCleared; }
    void SetArenaWavesCleared(int32_t value) { arenaWavesCleared = value; }
    int32_t ArenaHighscore() const { return arenaHighscore; }
    void SetArenaHighscore(int32_t value) { arenaHighscore = value; }
    int32_t ArenaZombiesKilled() const { return arenaZombiesKilled; }
    void SetArenaZombiesKilled(int32_t value) { arenaZombiesKilled = value; }
    // No list until one is set.
    const std::optional<CharacterList>& UnlockedCharacters() const { return unlockedCharacters; }
    std::optional<CharacterList>& UnlockedCharacters() { return unlockedCharacters; }
    void SetUnlockedCharacters(std::optional<CharacterList> value) { unlockedCharacters = std::move(value); }
    PlayableCharacters SelectedCharacter() const { return selectedCharacter; }
    void SetSelectedCharacter(PlayableCharacters value) { selectedCharacter = value; }

    bool operator==(const PlayerData&) const = default;

private:
    // Saved in this order.
    int32_t keys = 0;
    int32_t arenaGamesPlayed = 0;
    int32_t arenaWavesCleared = 0;
    int32_t arenaHighscore = 0;
    int32_t arenaZombiesKilled = 0;
    std::optional<CharacterList> unlockedCharacters;
    PlayableCharacters selectedCharacter = PlayableCharacters::LauraCraft;

    static inline std::unique_ptr<PlayerData> instance_;
};

}  // namespace gn::game
