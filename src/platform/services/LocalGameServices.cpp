/*
 * Signs the player in by choosing a name and opening the local score database, then serves reports
 * and boards from it directly on the calling thread. Authenticate() has to come first: until it
 * has opened a store, the other calls answer with failure or do nothing. The name checks and the
 * window handling are static, so the network provider uses them too.
 */
#include "platform/services/LocalGameServices.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/core/PrefabLibrary.h"
#include "platform/core/World.h"

namespace gn {

namespace {

// Number of characters in valid UTF-8 that holds no control character, or -1.
long CountCharacters(std::string_view text) {
    // Counts code points, so a letter followed by a combining accent counts as two.
    long count = 0;
    for (size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        uint32_t code;
        size_t length;
        if (byte < 0x80) {
            code = byte, length = 1;
        } else if ((byte & 0xe0) == 0xc0) {
            code = byte & 0x1f, length = 2;
        } else if ((byte & 0xf0) == 0xe0) {
            code = byte & 0x0f, length = 3;
        } else if ((byte & 0xf8) == 0xf0) {
            code = byte & 0x07, length = 4;
        } else {
            // A continuation byte in leading position, or a byte from 0xf8 up.
            return -1;
        }
        if (i + length > text.size()) return -1;
        for (size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) return -1;
            // Each following byte adds six bits: for C3 A9 the lead gives 3, and (3 << 6) | 0x29
            // is 0xe9, one character from two bytes.
            code = (code << 6) | (next & 0x3f);
        }
        // Overlong forms, surrogates and values past Unicode are not text.
        static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // The table is indexed by sequence length: C0 80 decodes to 0, below the 0x80 that a
        // two-byte form must reach, and is rejected.
        if (code < kSmallest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return -1;
        // C0 and C1 controls, DEL, and the line and paragraph separators.
        if (code < 0x20 || (code >= 0x7f && code <= 0x9f) || code == 0x2028 || code == 0x2029) return -1;
        i += length;
        ++count;
    }
    return count;
}

}  // namespace

LocalGameServices::LocalGameServices(std::string windowPrefab) : windowPrefab_(std::move(windowPrefab)) {}

LocalGameServices::~LocalGameServices() = default;

std::optional<std::string> LocalGameServices::CheckedPlayerName(std::string_view name) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!name.empty() && blank(name.front())) name.remove_prefix(1);
    while (!name.empty() && blank(name.back())) name.remove_suffix(1);
    long characters = CountCharacters(name);
    // Below 1 covers both an empty name and the -1 of invalid text, and is tested before the cast
    // to an unsigned type.
    if (characters < 1 || static_cast<size_t>(characters) > MaxPlayerNameLength) return std::nullopt;
    return std::string(name);
}

std::string LocalGameServices::LoginName() {
    std::string name;
    // The account database comes before the environment variables. The entry lives in storage
    // owned by the C library, so the name is copied out at once.
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_name) name = entry->pw_name;
    if (name.empty())
        for (const char* variable : {"USER", "LOGNAME"})
            if (const char* value = std::getenv(variable); value && *value) {
                name = value;
                break;
            }
    return name;
}

std::string LocalGameServices::ChosenPlayerName() {
    if (Settings::HasKey(PlayerNameKey)) {
        std::string stored = Settings::GetString(PlayerNameKey);
        if (auto checked = CheckedPlayerName(stored)) return *checked;
        Log::Warn("leaderboards: the player name \"{}\" in the settings cannot be shown on a board; using the "
                  "login name",
                  Log::Escape(stored));
    }
    // The login name passes the same check as a stored one, since it could also be too long or not
    // valid UTF-8.
    if (auto login = CheckedPlayerName(LoginName())) return *login;
    return DefaultPlayerName;
}

void LocalGameServices::Authenticate(std::function<void(bool)> done) {
    std::string path = Files::Join(Files::PersistentDataPath(), DatabaseFile);
    // Chosen anew at every sign-in, even if the store is kept, so a changed name takes effect
    // without reopening the database.
    playerName_ = ChosenPlayerName();
    // A new data directory (tests, --data-dir) gets its own database.
    if (!store_ || store_->Path() != path) {
        std::string error;
        // A directory that cannot be made is only logged; the store then fails to open, and `done`
        // hears false.
        if (!Files::DirectoryExists(Files::PersistentDataPath()) &&
            !Files::CreateDirectory(Files::PersistentDataPath(), &error))
            Log::Warn("leaderboards: {}", error);
        store_ = std::make_unique<LeaderboardStore>(path);
    }
    if (done) done(IsAuthenticated());
}

void LocalGameServices::ReportScore(int64_t score, const std::string& leaderboard, std::function<void(bool)> done) {
    // The sign-in test comes first because store_ is null before Authenticate().
    bool ok = IsAuthenticated() && store_->Report(leaderboard, playerName_, score);
    if (done) done(ok);
}

void LocalGameServices::LoadLeaderboard(const std::string& leaderboard, int count,
                                        std::function<void(bool, LeaderboardPage)> done) {
    LeaderboardPage page;
    if (!IsAuthenticated()) {
        if (done) done(false, std::move(page));
        return;
    }
    page.top = store_->Top(leaderboard, count);
    // Looked up separately, since the player may rank below the first `count`: with 10 asked for,
    // a player at 57 is still returned here.
    page.own = store_->Entry(leaderboard, playerName_);
    if (done) done(true, std::move(page));
}

void LocalGameServices::ShowLeaderboards() {
    if (IsAuthenticated()) OpenWindow(windowPrefab_, window_);
}

void LocalGameServices::OpenWindow(const std::string& prefab, Ref<GameObject>& window) {
    // Each provider passes its own reference. Once the window is gone, Get() gives null and a new
    // one is made.
    if (GameObject* open = window.Get()) {
        // Shown again: enabling it reloads the boards.
        open->SetActive(false);
        open->SetActive(true);
        return;
    }
    World* world = World::Current();
    if (!world) return;
    auto& prefabs = world->GetSystem<PrefabLibrary>();
    if (!prefabs.Exists(prefab)) {
        Log::Warn("leaderboards: no window prefab \"{}\"", Log::Escape(prefab));
        return;
    }
    GameObject* made = Instantiate(prefabs.Get(prefab));
    if (!made) return;
    made->SetActive(true);
    // Remembered so that the next call shows this window again instead of making a second.
    window.Reset(made);
}

}  // namespace gn
