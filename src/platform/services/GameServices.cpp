/*
 * Holds the process-wide game-services client in a function-local static that starts out as one
 * that is never signed in. Install() swaps it, and null puts the signed-out client back, so
 * Current() can always dereference the slot. A reference from Current() must not be kept across
 * Install(), which destroys the old client.
 */
#include "platform/services/GameServices.h"

#include "platform/Settings.h"
#include "platform/services/LocalGameServices.h"

namespace gn {

namespace {

class SignedOutClient : public GameServicesClient {
public:
    bool IsAuthenticated() const override { return false; }
    void Authenticate(std::function<void(bool)> done) override {
        if (done) done(false);
    }
    void ReportScore(int64_t, const std::string&, std::function<void(bool)> done) override {
        if (done) done(false);
    }
    void ShowLeaderboards() override {}
    void LoadLeaderboard(const std::string&, int, std::function<void(bool, LeaderboardPage)> done) override {
        if (done) done(false, {});
    }
};

std::unique_ptr<GameServicesClient>& Slot() {
    static std::unique_ptr<GameServicesClient> client = std::make_unique<SignedOutClient>();
    return client;
}

}  // namespace

void GameServicesClient::ChangePlayerName(const std::string& name, std::function<void(bool)> done) {
    // Stored first, because both providers read the chosen name from the settings in
    // Authenticate().
    Settings::SetString(LocalGameServices::PlayerNameKey, name);
    Authenticate(std::move(done));
}

GameServicesClient& GameServices::Current() { return *Slot(); }

void GameServices::Install(std::unique_ptr<GameServicesClient> client) {
    Slot() = client ? std::move(client) : std::make_unique<SignedOutClient>();
}

}  // namespace gn
