#include "server/ScoreRules.h"

#include <algorithm>
#include <cmath>

namespace gn::server {

namespace {

// Decodes one UTF-8 character at text[i]; false on a malformed one.
bool NextCharacter(std::string_view text, size_t& i, uint32_t& code) {
    auto byte = static_cast<unsigned char>(text[i]);
    size_t length = byte < 0x80 ? 1 : (byte & 0xe0) == 0xc0 ? 2 : (byte & 0xf0) == 0xe0 ? 3 : (byte & 0xf8) == 0xf0 ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    code = length == 1 ? byte : byte & (0xff >> (length + 1));
    for (size_t k = 1; k < length; ++k) {
        auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xc0) != 0x80) return false;
        code = (code << 6) | (next & 0x3f);
    }
    static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length]) return false;
    i += length;
    return true;
}

bool IsLetter(uint32_t c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    return c >= 0xc0 && c <= 0x17f && c != 0xd7 && c != 0xf7;
}

uint32_t Lower(uint32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xc0 && c <= 0xde && c != 0xd7) return c + 32;
    // Latin Extended-A pairs: upper case even in these ranges, odd in the others.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14a && c <= 0x177)) return c | 1;
    if (((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17e)) && (c & 1)) return c + 1;
    if (c == 0x178) return 0xff;
    return c;
}

void Append(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xc0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        out += static_cast<char>(0xe0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
}

// The arena's scoring, with room to spare: every point comes from a slain zombie. A
// regular wave releases 3 mini-waves of at most 9 zombies (familiars called in may double
// that) worth at most 35 points each today; a boss is one zombie with a boss's worth.
constexpr int64_t kMaxZombiesPerWave = 3 * 9 * 2;
constexpr int64_t kMaxPointsPerZombie = 60;
constexpr int64_t kMaxPointsPerBoss = 600;
// Boss waves alternate with regular ones, so at most every second wave has a boss.
// A regular wave lasts at least the two 6-second pauses between its mini-waves.
constexpr int64_t kMinSecondsPerRegularWave = 12;
// An adventure night is a few minutes at the least; levels and furniture come from what a
// player does in them.
constexpr int64_t kMinSecondsPerNight = 60;
constexpr int64_t kMaxLevelsPerNight = 10;
constexpr int64_t kMaxFurniturePerNight = 30;
constexpr int64_t kMaxGameSeconds = int64_t{60} * 60 * 24 * 365;

}  // namespace

bool IsBoard(std::string_view board) {
    return std::any_of(Boards.begin(), Boards.end(), [&](const char* b) { return board == b; });
}

bool IsArenaBoard(std::string_view board) { return board == Boards[0] || board == Boards[1]; }

std::optional<std::string> NameProblem(std::string_view name) {
    size_t characters = 0;
    uint32_t previous = ' ';
    for (size_t i = 0; i < name.size();) {
        uint32_t c;
        if (!NextCharacter(name, i, c)) return "the name is not valid UTF-8";
        bool allowed = IsLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.' || c == ' ';
        if (!allowed) return "the name may hold only letters, digits, spaces, '_', '-' and '.'";
        if (c == ' ' && previous == ' ') return "the name may not start with a space or hold two in a row";
        previous = c;
        ++characters;
    }
    if (previous == ' ' && characters > 0) return "the name may not end with a space";
    if (characters < MinNameCharacters || characters > MaxNameCharacters)
        return "the name must have " + std::to_string(MinNameCharacters) + " to " + std::to_string(MaxNameCharacters) +
               " characters";
    return std::nullopt;
}

std::string NameKey(std::string_view name) {
    std::string key;
    for (size_t i = 0; i < name.size();) {
        uint32_t c;
        if (!NextCharacter(name, i, c)) return std::string(name);
        Append(key, Lower(c));
    }
    return key;
}

std::optional<std::string> PlausibilityProblem(std::string_view board, int64_t score, const GameSummary& s) {
    if (s.waves < 0 || s.bosses < 0 || s.seconds < 0 || s.seconds > kMaxGameSeconds)
        return "the game summary holds an impossible count";
    if (IsArenaBoard(board)) {
        if (s.bosses > (s.waves + 1) / 2) return "more bosses than boss waves";
        int64_t regularWaves = s.waves - s.waves / 2;
        // The wave the player died in need not have run its course.
        if (regularWaves > 1 && s.seconds < (regularWaves - 1) * kMinSecondsPerRegularWave)
            return "too many waves for the length of the game";
        int64_t most = s.waves * kMaxZombiesPerWave * kMaxPointsPerZombie + s.bosses * kMaxPointsPerBoss;
        if (score > most) return "more points than the waves played can give";
        return std::nullopt;
    }
    // Adventure boards: `waves` holds the nights passed.
    if (s.waves > s.seconds / kMinSecondsPerNight + 1) return "too many nights for the length of the game";
    int64_t nights = s.waves + 1;
    if (board == Boards[2] && score > nights * kMaxLevelsPerNight) return "more levels than the nights can give";
    if (board == Boards[3] && score > s.waves) return "more nights than the summary holds";
    if (board == Boards[4] && score > nights * kMaxFurniturePerNight) return "more furniture than the nights allow";
    return std::nullopt;
}

double RankingValue(int64_t score, int64_t unixTenths) {
    int64_t since = std::clamp<int64_t>(unixTenths - ServiceEpochSeconds * 10, 0, (int64_t{1} << TimeBits) - 1);
    int64_t later = (int64_t{1} << TimeBits) - 1 - since;
    return static_cast<double>((std::clamp<int64_t>(score, 0, MaxScore) << TimeBits) | later);
}

int64_t ScoreOf(double rankingValue) {
    if (!(rankingValue >= 0)) return 0;
    return static_cast<int64_t>(rankingValue) >> TimeBits;
}

}  // namespace gn::server
