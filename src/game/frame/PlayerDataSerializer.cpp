/*
 * Turns the current profile into a save stream and back, and moves that stream to and from the
 * profile file. Saving encodes the profile from PlayerData::Instance() and writes it; loading
 * reads the bytes, decodes them into a separate profile and makes that one current only when
 * everything succeeded. Load and save share one pending note: the members a loaded file held that
 * this code cannot keep, which makes the next save to that path copy the file first.
 */
#include "game/frame/PlayerDataSerializer.h"

#include <algorithm>
#include <initializer_list>
#include <new>

#include "game/frame/BinaryDecoding.h"
#include "game/frame/BinaryReader.h"
#include "game/frame/BinaryWriter.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace gn::game {

namespace {

// Encode writes these names into the stream and Decode expects the same ones, so changing one
// affects files already saved.
constexpr const char* WrapperClass = "PlayerDataSerializer";
constexpr const char* ProfileClass = "PlayerData";
constexpr const char* CharacterEnum = "PlayableCharacters";

using DecodeFailure = BinaryDecodeFailure;

// Decides both which members count as unknown and which are reported missing. A new saved member
// belongs here as well as in Encode and Decode; left out, it would be noted as unknown and cause a
// copy of the file.
constexpr std::initializer_list<const char*> ProfileMembers = {
    "keys", "arenaGamesPlayed", "arenaWavesCleared", "arenaHighscore", "arenaZombiesKilled", "unlockedCharacters",
    "selectedCharacter"};

// Only collects names, for example "PlayerData.foo"; an unknown member does not make the read
// fail. A name is cut to 80 characters before escaping, which bounds what a damaged file can put
// into the log.
void NoteUnknown(const BinaryObject& o, const char* className, std::initializer_list<const char*> known,
                 PlayerDataSerializer::DecodeNotes& notes) {
    for (const BinaryMember& m : o.members)
        if (std::none_of(known.begin(), known.end(), [&](const char* k) { return m.name == k; }))
            notes.unknownMembers.push_back(std::string(className) + "." + Log::Escape(m.name.substr(0, 80)));
}

// Members read from the current file that this version would drop on its next write.
struct PendingCopy {
    // The file the names came from; saving to another path makes no copy.
    std::string path;
    std::vector<std::string> members;
};
PendingCopy& Pending() {
    static PendingCopy pending;
    return pending;
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// Rejects a number outside the enum by throwing, which Decode turns into a failed read.
PlayableCharacters ToCharacter(int32_t value, const char* where) {
    PlayableCharacters c;
    if (!EnumFromValue(value, c))
        throw DecodeFailure{std::string(where) + " holds " + std::to_string(value) + ", which is no character"};
    return c;
}

// A missing member and a null list both give no list, which Decode later repairs. A member of
// another type, or a list of other elements, fails the whole read instead.
std::optional<PlayerData::CharacterList> ReadCharacters(const BinaryGraph& graph, const BinaryObject& profile) {
    const BinaryMember* m = profile.Find("unlockedCharacters");
    if (!m || (m->type.kind == BinaryKind::List && m->value.object == NullRef)) return std::nullopt;
    if (m->type.kind != BinaryKind::List) throw DecodeFailure{"member unlockedCharacters is not a list"};
    const BinaryObject& list = graph.At(m->value.object);
    // A list that never held anything cannot say whether its elements are enums.
    bool enumList = list.element == BinaryKind::Enum || (list.element == BinaryKind::Class && list.slots.empty());
    // An empty list marked as holding a class passes, but its element name must still match; the
    // same mark on a list with one slot is refused.
    if (!enumList || list.elementName != CharacterEnum) throw DecodeFailure{"member unlockedCharacters is not a list of characters"};
    std::vector<PlayableCharacters> slots;
    slots.reserve(list.slots.size());
    // With four slots and a size of 2, slots 0 and 1 are checked and slots 2 and 3 become
    // LauraCraft unread, so a stray number in an unused slot cannot fail the load.
    for (int32_t i = 0; i < static_cast<int32_t>(list.slots.size()); ++i) {
        // Slots beyond the size are unused and reset to the default.
        slots.push_back(i < list.size ? ToCharacter(list.slots[static_cast<size_t>(i)].number, "unlockedCharacters")
                                      : PlayableCharacters::LauraCraft);
    }
    return PlayerData::CharacterList::Restore(std::move(slots), list.size, list.version);
}

}  // namespace

std::string PlayerDataSerializer::SaveFilePath() { return Files::PersistentDataPath() + "/Save/"; }

// Builds the graph from the wrapper down, then writes it in one go. The members are added in the
// order PlayerData declares them.
std::vector<uint8_t> PlayerDataSerializer::Encode(const PlayerData& profile) {
    BinaryGraph graph;
    BinaryRef wrapper = graph.AddClass(WrapperClass);
    BinaryRef data = graph.AddClass(ProfileClass);
    graph.AddReference(wrapper, "playerData", BinaryType::Class(ProfileClass), data);
    graph.AddInt32(data, "keys", profile.Keys());
    graph.AddInt32(data, "arenaGamesPlayed", profile.ArenaGamesPlayed());
    graph.AddInt32(data, "arenaWavesCleared", profile.ArenaWavesCleared());
    graph.AddInt32(data, "arenaHighscore", profile.ArenaHighscore());
    graph.AddInt32(data, "arenaZombiesKilled", profile.ArenaZombiesKilled());
    // Stays null when the profile has no list; the member is still written, with its list type,
    // and ReadCharacters reads it back as no list.
    BinaryRef list = NullRef;
    if (const auto& characters = profile.UnlockedCharacters()) {
        std::vector<BinaryValue> slots;
        slots.reserve(characters->Slots().size());
        for (PlayableCharacters c : characters->Slots()) slots.push_back(BinaryValue::Number(EnumValue(c)));
        // Slots, count and version go out together because Restore needs all three to rebuild the
        // list.
        list = graph.AddList(BinaryKind::Enum, CharacterEnum, std::move(slots), characters->Count(), characters->Version());
    }
    graph.AddReference(data, "unlockedCharacters", BinaryType::List(BinaryKind::Enum, CharacterEnum), list);
    graph.AddEnum(data, "selectedCharacter", CharacterEnum, EnumValue(profile.SelectedCharacter()));
    graph.SetRoot(wrapper);
    return BinaryWriter().Write(graph);
}

// Notes are gathered locally and handed over only on success, so a failed read leaves the caller's
// notes alone. A DecodeFailure or a lack of memory inside the try block becomes an error text and
// an empty result.
std::optional<PlayerData> PlayerDataSerializer::Decode(std::span<const uint8_t> bytes, std::string& error,
                                                       DecodeNotes* notes) {
    auto graph = BinaryReader::Read(bytes, error);
    if (!graph) return std::nullopt;
    DecodeNotes found;
    try {
        const BinaryObject& o = WrappedRecord(*graph, {WrapperClass, "playerData", ProfileClass, "a", "profile"});
        const BinaryObject& root = graph->At(graph->Root());
        NoteUnknown(root, WrapperClass, {"playerData"}, found);
        NoteUnknown(o, ProfileClass, ProfileMembers, found);
        // A missing member is a repair, not a failure. A file without unlockedCharacters gets two
        // repair notes: this one and the one about the absent list below.
        for (const char* name : ProfileMembers)
            if (!o.Find(name)) found.repairs.push_back(std::string("member ") + name + " is missing; its empty value is used");

        PlayerData profile;
        profile.SetKeys(ReadInt32Member(o, "keys"));
        profile.SetArenaGamesPlayed(ReadInt32Member(o, "arenaGamesPlayed"));
        profile.SetArenaWavesCleared(ReadInt32Member(o, "arenaWavesCleared"));
        profile.SetArenaHighscore(ReadInt32Member(o, "arenaHighscore"));
        profile.SetArenaZombiesKilled(ReadInt32Member(o, "arenaZombiesKilled"));
        profile.SetUnlockedCharacters(ReadCharacters(*graph, o));
        // Without this member the profile keeps its default, LauraCraft.
        if (const BinaryMember* selected = o.Find("selectedCharacter")) {
            if (selected->type.kind != BinaryKind::Enum || selected->type.name != CharacterEnum)
                throw DecodeFailure{"member selectedCharacter is not a character"};
            profile.SetSelectedCharacter(ToCharacter(selected->value.number, "selectedCharacter"));
        }
        // Everything after start-up relies on at least one unlocked character.
        auto& characters = profile.UnlockedCharacters();
        if (!characters || characters->Empty())
            found.repairs.push_back(std::string(characters ? "the list of unlocked characters is empty"
                                                           : "there is no list of unlocked characters") +
                                    "; LauraCraft is given");
        // The list must exist before it can be tested for emptiness, so an absent list and an
        // empty one both end up holding just LauraCraft.
        if (!characters) characters.emplace();
        if (characters->Empty()) characters->Add(PlayableCharacters::LauraCraft);
        error.clear();
        if (notes) *notes = std::move(found);
        return profile;
    } catch (const DecodeFailure& f) {
        error = f.message;
    } catch (const std::bad_alloc&) {
        error = "not enough memory to read the profile";
    }
    return std::nullopt;
}

bool PlayerDataSerializer::SaveExists() { return Files::EntryExists(SaveFile()); }

// Checks for a profile before touching the disk, then makes the directory, copies the old file
// aside if needed, and writes last. Each failure is logged and ends the save before the next step.
bool PlayerDataSerializer::SaveToFile() {
    const PlayerData* profile = PlayerData::Instance();
    std::string path = SaveFile();
    if (!profile) {
        Log::Error("Could not save the profile to {}: there is no current profile", path);
        return false;
    }
    std::string error;
    if (!Files::DirectoryExists(SaveFilePath()) && !Files::CreateDirectory(SaveFilePath(), &error)) {
        Log::Error("Could not save the profile to {}: {}", path, error);
        return false;
    }
    PendingCopy& pending = Pending();
    // All three must hold: names were noted, they came from this very path, and there is still a
    // file to keep.
    if (!pending.members.empty() && pending.path == path && Files::EntryExists(path)) {
        // Writing would lose what this version cannot read: keep the file as it was first.
        std::string copy = Files::CopyAside(path, "unknown", &error);
        // Returns with the note still pending, so the next save tries the copy again before it
        // overwrites anything.
        if (copy.empty()) {
            Log::Error("Could not save the profile to {}: it holds members this version does not know ({}) and no copy "
                       "could be kept ({})",
                       path, JoinNames(pending.members), error);
            return false;
        }
        Log::Warn("The profile {} holds members this version does not know ({}); it was copied to {} before being "
                  "written",
                  path, JoinNames(pending.members), copy);
    }
    // Cleared only once the copy exists or none is needed, so later saves do not copy again.
    pending = {};
    std::vector<uint8_t> bytes = Encode(*profile);
    if (!Files::WriteAtomic(path, bytes.data(), bytes.size(), &error)) {
        Log::Error("Could not save the profile to {}: {}", path, error);
        return false;
    }
    return true;
}

// The problem text comes from the file read or from Decode, whichever failed, and reaches the
// caller only on failure.
bool PlayerDataSerializer::LoadFromFile(std::string* error) {
    std::string problem;
    std::string path = SaveFile();
    auto bytes = Files::ReadUserFile(path, Files::MaxUserFileBytes, &problem);
    std::optional<PlayerData> profile;
    DecodeNotes notes;
    if (bytes) profile = Decode(*bytes, problem, &notes);
    if (!profile) {
        if (error) *error = problem;
        return false;
    }
    for (const auto& repair : notes.repairs) Log::Warn("The profile {} was repaired: {}", path, repair);
    // Kept until the next write over this file, which copies it aside first.
    Pending() = {path, std::move(notes.unknownMembers)};
    // Destroys the profile that was current, so a pointer taken from Instance() before the load is
    // no longer valid.
    PlayerData::SetInstance(std::make_unique<PlayerData>(std::move(*profile)));
    return true;
}

}  // namespace gn::game
