// The online game-services client the game talks to: sign-in, score reports and the
// leaderboards screen. The game never depends on the outcome: a client that is not
// signed in reports nothing. Until a provider is installed the client is one that is
// never signed in, so menus and game over work without any service at all.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gn {

struct LeaderboardEntry {
    std::string player;
    int64_t score = 0;
    int64_t rank = 0;  // 1 is the best
};

// What a score service may ask to see how a score came about.
struct ScoreSummary {
    int64_t waves = 0;    // arena waves started; adventure nights passed
    int64_t bosses = 0;   // arena bosses slain
    int64_t seconds = 0;  // length of the game
};

struct LeaderboardPage {
    std::vector<LeaderboardEntry> top;
    std::optional<LeaderboardEntry> own;  // the signed-in player's entry, if any
};

class GameServicesClient {
public:
    virtual ~GameServicesClient() = default;
    virtual bool IsAuthenticated() const = 0;
    // Interactive sign-in; done(success) is called later on the main thread.
    virtual void Authenticate(std::function<void(bool)> done) = 0;
    virtual void ReportScore(int64_t score, const std::string& leaderboard, std::function<void(bool)> done) = 0;
    // Opens the leaderboards screen for all boards.
    virtual void ShowLeaderboards() = 0;
    // One board's best entries and the player's own; done(ok, page) on the main thread.
    virtual void LoadLeaderboard(const std::string& leaderboard, int count,
                                 std::function<void(bool, LeaderboardPage)> done) = 0;
    // The name the player is signed in under; empty while signed out.
    virtual std::string PlayerName() const { return {}; }
    // A report with the summary of the game that made it (an online service checks it).
    virtual void ReportGame(int64_t score, const std::string& leaderboard, const ScoreSummary& summary,
                            std::function<void(bool)> done) {
        ReportScore(score, leaderboard, std::move(done));
    }
    // Whether the boards turned the player's name down at the last sign-in.
    enum class NameProblem { None, Taken, Refused };
    virtual NameProblem PlayerNameProblem() const { return NameProblem::None; }
    // The name the player asked for at the last sign-in (also when it was turned down).
    virtual std::string RequestedPlayerName() const { return PlayerName(); }
    // Keeps `name` in the settings as the player's choice and signs in again under it.
    virtual void ChangePlayerName(const std::string& name, std::function<void(bool)> done);
    // Hands answers that came in the background to their callbacks, on the calling (main)
    // thread; the frame loop calls it once a frame (GameServicesPump).
    virtual void Poll() {}
};

class GameServices {
public:
    // The installed provider, or the never-signed-in stand-in.
    static GameServicesClient& Current();
    static void Install(std::unique_ptr<GameServicesClient> client);
    // The provider the settings choose: the online one when a score service address is
    // set (NetworkGameServices::AddressKey), else the local one.
    static std::unique_ptr<GameServicesClient> FromSettings();
};

}  // namespace gn
