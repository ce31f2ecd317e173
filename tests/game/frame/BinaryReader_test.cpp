/*
 * Feeds byte streams to BinaryReader and PlayerDataSerializer and checks that they give back
 * either the right objects or no result and a telling error. BinaryReader::Read checks the
 * structure of the stream and yields a graph of objects; PlayerDataSerializer::Decode also turns
 * such a graph into a profile and checks its values. Several tests start from the bytes of a new
 * profile and swap one piece for another, while two bring a stream of their own, one from
 * BinaryWriter and one put together record by record. The byte patterns at the top are pieces of
 * that profile, so a change to its layout means changing them too.
 */
#include "game/frame/BinaryReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "game/frame/BinaryWriter.h"
#include "game/frame/PlayerDataSerializer.h"
#include "tests/game/frame/StreamBytes.h"

namespace gn::game {
namespace {

using fixture::FindOnce;
using fixture::NewProfileBytes;
using fixture::StreamBytes;
using Patch = std::function<void(std::vector<uint8_t>&)>;

// Replaces the one occurrence of `from` (which must be unique) with `to`.
Patch Replace(std::vector<uint8_t> from, std::vector<uint8_t> to) {
    // Both vectors are captured by value because the patch is kept in a table and runs later. The
    // new bytes may differ in length, since records refer to each other by id and not by position.
    // A failed ASSERT leaves just this lambda: the bytes stay unpatched and the calling test goes
    // on.
    return [from, to](std::vector<uint8_t>& b) {
        size_t at = FindOnce(b, from);
        ASSERT_LT(at, b.size()) << "pattern not found exactly once";
        b.erase(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + from.size()));
        b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), to.begin(), to.end());
    };
}
std::vector<uint8_t> I32(int32_t v) { return StreamBytes().I32(v).bytes; }
// Joins pieces of a stream in the order given, so a pattern can be written field by field.
std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
// A reference record is the byte 0x09 and a four-byte id, lowest byte first. Id 3 is the
// PlayerData object and id 6 the array behind the list of unlocked characters.
const std::vector<uint8_t> Ref3 = {0x09, 3, 0, 0, 0};
const std::vector<uint8_t> Ref6 = {0x09, 6, 0, 0, 0};
// The array header up to its length, and the list's _items, _size, _version.
const std::vector<uint8_t> ArrayHead = Cat({{0x07}, I32(6), {0x00}, I32(1)});
// The list refers to array 6 and has one element at version 1. The array itself has room for four.
const std::vector<uint8_t> ListValues = Cat({Ref6, I32(1), I32(1)});
// A class record with its object id 3, its name and its number of members, 7. The id and the count
// come right before and after the name, so cases can spoil either.
const std::vector<uint8_t> PlayerDataHead = Cat({{0x05}, I32(3), StreamBytes().Str("PlayerData").bytes, I32(7)});
// An enumeration value written in full: id -5, the class name, one Int32 member called value__,
// library 2, and last the value 0. This first use also describes the class for the values that
// follow.
const std::vector<uint8_t> SelectedValue = Cat({I32(-5), StreamBytes().Str("PlayableCharacters").bytes, I32(1),
                                                StreamBytes().Str("value__").bytes, {0x00, 0x08}, I32(2), I32(0)});
// The short form for a further value of the same class: its own id -7, the id -5 of the record
// that describes the class, then the value. It needs the full record to come earlier in the
// stream.
const std::vector<uint8_t> FirstSlot = Cat({{0x01}, I32(-7), I32(-5), I32(0)});

TEST(BinaryReader, ReadsTheNewProfile) {
    std::string error;
    auto profile = PlayerDataSerializer::Decode(NewProfileBytes(), error);
    ASSERT_TRUE(profile) << error;
    EXPECT_EQ(profile->Keys(), 0);
    EXPECT_EQ(profile->ArenaHighscore(), 0);
    ASSERT_TRUE(profile->UnlockedCharacters());
    EXPECT_EQ(profile->UnlockedCharacters()->Count(), 1);
    // The capacity is the length of the stored array, 4, and not the number of elements; both it
    // and the version survive the reading.
    EXPECT_EQ(profile->UnlockedCharacters()->Capacity(), 4);
    EXPECT_EQ(profile->UnlockedCharacters()->Version(), 1);
    EXPECT_EQ((*profile->UnlockedCharacters())[0], PlayableCharacters::LauraCraft);
    EXPECT_EQ(profile->SelectedCharacter(), PlayableCharacters::LauraCraft);
}

TEST(BinaryReader, EveryTruncationFails) {
    auto full = NewProfileBytes();
    // Runs from the empty input up to the stream without its last byte. That last byte is the
    // MessageEnd, so even the longest cut is incomplete.
    for (size_t n = 0; n < full.size(); ++n) {
        std::vector<uint8_t> cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
        // A new string for each cut, so a non-empty text must come from this very call.
        std::string error;
        EXPECT_FALSE(BinaryReader::Read(cut, error)) << "cut at " << n;
        EXPECT_FALSE(error.empty());
    }
}

TEST(BinaryReader, CorruptedProfilesGiveAClearError) {
    // One way to spoil the profile. The label is printed when the case fails, to tell which row it
    // was.
    struct Case {
        const char* what;
        Patch patch;
        const char* message;  // part of the expected error
    };
    // Each row breaks one thing, and the expected text shows where the reader notices it. With an
    // array length of 5 over four stored slots, the reader takes the next record, the MessageEnd,
    // for the fifth element and refuses it as a value. String lengths carry seven bits a byte, so
    // FF FF FF FF 07 means 2147483647, far past the end, while a sixth byte is refused outright.
    // The rows after the inner comment are refused for what the profile holds, though their
    // streams are well formed.
    const Case cases[] = {
        {"no header", Replace({0x00, 1, 0, 0, 0, 0xFF}, {0x05, 1, 0, 0, 0, 0xFF}), "does not start with a SerializedStreamHeader"},
        {"stream version 2.0", Replace(Cat({I32(-1), I32(1), I32(0), {0x0C}}), Cat({I32(-1), I32(2), I32(0), {0x0C}})),
         "unsupported stream version 2.0"},
        {"trailing garbage", [](auto& b) { b.push_back(0x00); }, "1 bytes follow the MessageEnd"},
        {"unknown record", [](auto& b) { b.back() = 0x08; }, "unknown record type 8"},
        {"no MessageEnd", [](auto& b) { b.pop_back(); }, "ends before its MessageEnd"},
        {"root id undefined", Replace(Cat({{0x00}, I32(1), I32(-1)}), Cat({{0x00}, I32(77), I32(-1)})), "root id 77 names no record"},
        {"root id is the array", Replace(Cat({{0x00}, I32(1), I32(-1)}), Cat({{0x00}, I32(6), I32(-1)})), "root id 6 is an array"},
        {"undefined reference", Replace(Ref3, Cat({{0x09}, I32(99)})), "refers to id 99, which no record defines"},
        {"reference to the list where PlayerData is declared", Replace(Ref3, Cat({{0x09}, I32(4)})),
         "refers to id 4 of type"},
        {"self reference of the root", Replace(Ref3, Cat({{0x09}, I32(1)})),
         "refers to id 1 of type \"PlayerDataSerializer\" where \"PlayerData\" is declared"},
        {"_items refers to a class", Replace(ListValues, Cat({{0x09}, I32(3), I32(1), I32(1)})), "_items refers to an object"},
        {"_items refers to an enum value", Replace(ListValues, Cat({{0x09}, I32(-5), I32(1), I32(1)})),
         "_items refers to an inline enumeration value"},
        {"_items refers to the library", Replace(ListValues, Cat({{0x09}, I32(2), I32(1), I32(1)})), "_items refers to a library"},
        {"reference record kind where a value is due", Replace(Ref3, Cat({{0x0B}, I32(3)})),
         "MessageEnd record cannot stand for a value"},
        {"null run as a member value", Replace(Ref3, {0x0D, 0x02, 0x00, 0x00, 0x00}), "ObjectNullMultiple256 record cannot stand"},
        {"a top-level MemberReference", [](auto& b) { b.insert(b.end() - 1, {0x09, 1, 0, 0, 0}); }, "MemberReference record is not expected here"},
        {"oversized string length", Replace(Cat({I32(2), {65}}), Cat({I32(2), {0xFF, 0xFF, 0xFF, 0xFF, 0x07}})),
         "runs past the end"},
        {"string length of six bytes", Replace(Cat({I32(2), {65}}), Cat({I32(2), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}})),
         "more than 5 bytes"},
        {"oversized member count", Replace(PlayerDataHead, Cat({{0x05}, I32(3), StreamBytes().Str("PlayerData").bytes, I32(0x7FFFFFFF)})),
         "declares 2147483647 members"},
        {"negative member count", Replace(PlayerDataHead, Cat({{0x05}, I32(3), StreamBytes().Str("PlayerData").bytes, I32(-1)})),
         "declares -1 members"},
        {"oversized array length", Replace(Cat({ArrayHead, I32(4)}), Cat({ArrayHead, I32(0x7FFFFFFF)})), "larger than a save can hold"},
        {"negative array length", Replace(Cat({ArrayHead, I32(4)}), Cat({ArrayHead, I32(-1)})), "an array length of -1"},
        {"array longer than its elements", Replace(Cat({ArrayHead, I32(4)}), Cat({ArrayHead, I32(5)})),
         "MessageEnd record cannot stand for a value"},
        {"array of rank 2", Replace(Cat({ArrayHead, I32(4)}), Cat({{0x07}, I32(6), {0x00}, I32(2), I32(4)})), "rank 2"},
        {"null run past the array's end", Replace(FirstSlot, {0x0D, 0x05, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
         "null run runs past the end"},
        {"enum array with a null", Replace(FirstSlot, {0x0A}),
         "mixes enumeration values"},
        {"duplicate id", Replace(PlayerDataHead, Cat({{0x05}, I32(1), StreamBytes().Str("PlayerData").bytes, I32(7)})),
         "id 1 is defined twice"},
        {"id 0", Replace(PlayerDataHead, Cat({{0x05}, I32(0), StreamBytes().Str("PlayerData").bytes, I32(7)})), "an id of 0"},
        {"ClassWithId with unknown metadata", Replace(FirstSlot, Cat({{0x01}, I32(-7), I32(-99), I32(0)})),
         "refers to id -99, which holds no class description"},
        {"ClassWithId inline value of a non-enum class", Replace(FirstSlot, Cat({{0x01}, I32(-7), I32(1), I32(0)})),
         "is not an enumeration value"},
        {"undefined library", Replace(Cat({StreamBytes().Str("PlayerData").bytes, I32(2), I32(2)}),
                                      Cat({StreamBytes().Str("PlayerData").bytes, I32(9), I32(2)})),
         "library id 9 names no earlier library"},
        {"unsupported primitive type", Replace({0x08, 0x08, 0x08, 0x08, 0x08}, {0x01, 0x08, 0x08, 0x08, 0x08}),
         "unsupported primitive type 1"},
        {"unsupported member type code", Replace({0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x04}, {0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x02}),
         "unsupported type code 2"},
        {"list size beyond its capacity", Replace(ListValues, Cat({Ref6, I32(5), I32(1)})), "a list of 5 elements with a capacity of 4"},
        {"negative list size", Replace(ListValues, Cat({Ref6, I32(-1), I32(1)})), "a list of -1 elements"},
        // Decoding the profile itself:
        {"wrong root class", Replace(fixture::Bytes("PlayerDataSerializer"), fixture::Bytes("PlayerDataSerializeX")),
         "the root is a PlayerDataSerializeX, not a PlayerDataSerializer"},
        {"no profile", Replace(Ref3, {0x0A}), "the file holds no profile"},
        {"keys stored as a float", Replace({0x08, 0x08, 0x08, 0x08, 0x08}, {0x0B, 0x08, 0x08, 0x08, 0x08}),
         "member keys is not an Int32"},
        {"selected character out of range", Replace(SelectedValue, Cat({I32(-5), StreamBytes().Str("PlayableCharacters").bytes, I32(1),
                                                                    StreamBytes().Str("value__").bytes, {0x00, 0x08}, I32(2), I32(26)})),
         "selectedCharacter holds 26, which is no character"},
        {"unlocked character out of range", Replace(FirstSlot, Cat({{0x01}, I32(-7), I32(-5), I32(-1)})),
         "unlockedCharacters holds -1"},
    };
    for (const auto& c : cases) {
        // Each case gets fresh bytes: the patterns must occur exactly once, and an earlier patch
        // could remove or double them.
        auto bytes = NewProfileBytes();
        c.patch(bytes);
        std::string error;
        // Decode is used for all rows because it passes on the reader's errors as well as its own.
        auto profile = PlayerDataSerializer::Decode(bytes, error);
        EXPECT_FALSE(profile) << c.what;
        // The expected text may stand anywhere in the error, so the wording around it can change.
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": got \"" << error << "\"";
    }
}

TEST(BinaryReader, UnusedSlotsOutOfRangeAreIgnored) {
    // Beyond _size the values are never used; the list comes back with defaults there.
    auto bytes = NewProfileBytes();
    // Id -10 is the fourth slot, index 3, while the list's size is 1. Replace returns a patch,
    // which is applied to the bytes at once. The same kind of bad value in slot 0 is an error in
    // the table above.
    Replace(Cat({{0x01}, I32(-10), I32(-5), I32(0)}), Cat({{0x01}, I32(-10), I32(-5), I32(1000)}))(bytes);
    std::string error;
    auto profile = PlayerDataSerializer::Decode(bytes, error);
    ASSERT_TRUE(profile) << error;
    // The 1000 is gone: the slot holds the default, the character with value 0.
    EXPECT_EQ(profile->UnlockedCharacters()->Slots()[3], PlayableCharacters::LauraCraft);
}

TEST(BinaryReader, LibraryNamesAreNotCompared) {
    // A file of an earlier build under another library name (same length keeps the layout).
    auto bytes = NewProfileBytes();
    const std::string from = "Gravenight", to = "Nightgrave";
    int replaced = 0;
    // The search continues from the end of the text just written, because std::copy returns that
    // position, so the loop moves forward and ends.
    for (auto it = std::search(bytes.begin(), bytes.end(), from.begin(), from.end()); it != bytes.end();
         it = std::search(it, bytes.end(), from.begin(), from.end())) {
        it = std::copy(to.begin(), to.end(), it);
        ++replaced;
    }
    ASSERT_EQ(replaced, 3);  // the library and the list's name, twice
    std::string error;
    EXPECT_TRUE(PlayerDataSerializer::Decode(bytes, error)) << error;
}

// A reader that followed references by calling itself would go 100000 levels deep and could
// exhaust the stack, and one that did not remember visited objects would circle forever. The
// writer has to cope with the same graph first.
TEST(BinaryReader, LongChainsAndCyclesNeitherRecurseNorHang) {
    // 100000 objects in a chain whose last one points back at the first.
    BinaryGraph g;
    BinaryRef root = g.AddClass("Node");
    BinaryRef previous = root;
    for (int i = 0; i < 100000; ++i) {
        BinaryRef next = g.AddClass("Node");
        // Each new node is hung on the one before it, so the root reaches the last node through
        // 100000 links.
        g.AddReference(previous, "next", BinaryType::Class("Node"), next);
        previous = next;
    }
    // The closing link turns the chain into a ring.
    g.AddReference(previous, "next", BinaryType::Class("Node"), root);
    auto bytes = BinaryWriter().Write(g);
    std::string error;
    auto read = BinaryReader::Read(bytes, error);
    ASSERT_TRUE(read) << error;
    // The root and the 100000 nodes added in the loop, each read once although the root is
    // referred to again at the end.
    EXPECT_EQ(read->Count(), 100001u);
}

TEST(BinaryReader, HugeNullRunsAreBoundedBeforeAllocation) {
    // A class list whose array claims a million slots covered by one 5-byte null run.
    StreamBytes s;
    // The stream header: root id 1, header id -1, version 1.0. The next line declares library 2,
    // which the class records below refer to.
    s.U8({0x00}).I32(1).I32(-1).I32(1).I32(0);
    s.U8({0x0C}).I32(2).Str(fixture::Library);
    std::string list = BinaryWriter::ListTypeName(BinaryKind::Class, "Thing", fixture::Library);
    // The root, object 1, has a single member, things, declared as the list type and referring
    // forward to object 3.
    s.U8({0x05}).I32(1).Str("Holder").I32(1).Str("things").U8({0x03}).Str(list).I32(2).U8({0x09}).I32(3);
    // Object 3 is the list. Its _items refers forward to array 4, and both its size and its
    // version are 0, so the array's length is capacity alone.
    s.U8({0x04}).I32(3).Str(list).I32(3).Str("_items").Str("_size").Str("_version");
    s.U8({0x04, 0x00, 0x00}).Str("Thing[]").I32(2).U8({0x08, 0x08}).U8({0x09}).I32(4).I32(0).I32(0);
    // Copies the common start and adds an array of the given length, filled by one null run of the
    // same length, then the MessageEnd. The stream stays equally short whatever length is claimed,
    // so its size gives no hint of the memory asked for.
    auto withLength = [&](int32_t length) {
        StreamBytes t = s;
        t.U8({0x07}).I32(4).U8({0x00}).I32(1).I32(length).U8({0x04}).Str("Thing").I32(2);
        t.U8({0x0E}).I32(length).U8({0x0B});
        return t.bytes;
    };
    std::string error;
    // The limit itself is still accepted; one slot more is refused below, which pins down the
    // exact boundary.
    auto fits = BinaryReader::Read(withLength(static_cast<int32_t>(BinaryReader::MaxArrayLength)), error);
    ASSERT_TRUE(fits) << error;
    // The path goes from the root through its first member to the list, which holds the array's
    // slots itself. All of them are there, although the run took five bytes.
    EXPECT_EQ(fits->At(fits->At(fits->Root()).members[0].value.object).slots.size(), BinaryReader::MaxArrayLength);
    EXPECT_FALSE(BinaryReader::Read(withLength(static_cast<int32_t>(BinaryReader::MaxArrayLength) + 1), error));
    EXPECT_NE(error.find("larger than a save can hold"), std::string::npos) << error;
}

TEST(BinaryReader, LibrariesMayPrecedeAValue) {
    // The stream format allows a library record right before any record that uses it.
    auto bytes = NewProfileBytes();
    // Puts a library record with the unused id 50 in front of the first slot and keeps the slot
    // itself. The reader must take in the library without counting it as an element, or the four
    // slots would no longer add up.
    Replace(FirstSlot, Cat({{0x0C}, I32(50), StreamBytes().Str("Extra").bytes, FirstSlot}))(bytes);
    std::string error;
    EXPECT_TRUE(PlayerDataSerializer::Decode(bytes, error)) << error;
}

}  // namespace
}  // namespace gn::game
