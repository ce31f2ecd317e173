// The game-services provider that needs no network: the player signs in under a name from
// the settings (the user's login name until one is set), scores go to the leaderboard
// database in the data directory, and the leaderboards screen is an in-game window made
// from a prefab on demand. Every answer comes at once, on the calling (main) thread.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/services/GameServices.h"
#include "platform/services/LeaderboardStore.h"

namespace gn {

class GameObject;

class LocalGameServices : public GameServicesClient {
public:
    static inline const std::string PlayerNameKey = "PlayerName";
    static inline const std::string DatabaseFile = "leaderboards.db";
    static inline const std::string DefaultPlayerName = "Survivor";
    static inline const std::string WindowPrefab = "ui/LeaderboardsWindow";
    // Longest player name, in characters.
    static constexpr size_t MaxPlayerNameLength = 24;

    // `windowPrefab` is made (once per scene) when the leaderboards are shown.
    explicit LocalGameServices(std::string windowPrefab = WindowPrefab);
    ~LocalGameServices() override;

    bool IsAuthenticated() const override { return store_ && store_->IsOpen(); }
    void Authenticate(std::function<void(bool)> done) override;
    void ReportScore(int64_t score, const std::string& leaderboard, std::function<void(bool)> done) override;
    void ShowLeaderboards() override;
    void LoadLeaderboard(const std::string& leaderboard, int count,
                         std::function<void(bool, LeaderboardPage)> done) override;
    std::string PlayerName() const override { return IsAuthenticated() ? playerName_ : std::string(); }

    // The name trimmed of surrounding blanks when it is one a board can show: valid UTF-8,
    // 1 to MaxPlayerNameLength characters, no control characters; otherwise nothing.
    static std::optional<std::string> CheckedPlayerName(std::string_view name);
    // The name to sign in under: the stored setting, else the login name, else the default.
    static std::string ChosenPlayerName();
    // The user's login name, or empty.
    static std::string LoginName();
    // Shows the leaderboards window kept in `window`, made from `prefab` when there is none.
    static void OpenWindow(const std::string& prefab, Ref<GameObject>& window);

private:
    std::string windowPrefab_;
    std::string playerName_;
    std::unique_ptr<LeaderboardStore> store_;
    Ref<GameObject> window_;
};

}  // namespace gn
