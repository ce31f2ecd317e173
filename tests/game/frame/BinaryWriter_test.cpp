/*
 * Builds small object graphs in memory, writes them with BinaryWriter and compares the result with
 * bytes spelled out by hand. One test compares a whole stream; most of the others look for one
 * telling run of bytes with FindOnce. Ids are handed out in the order in which the writer meets
 * objects, so adding a member or an object to a graph shifts the ids after it in the expected
 * bytes. A further test goes through BinaryReader and writes again, so that reading and writing
 * are held to the same format.
 */
#include "game/frame/BinaryWriter.h"

#include <gtest/gtest.h>

#include "game/frame/BinaryReader.h"
#include "tests/game/frame/StreamBytes.h"

namespace gn::game {
namespace {

using fixture::FindOnce;
using fixture::StreamBytes;

// The name carries the library as well as the element class, and the exact test below needs it
// twice.
std::string ThingList() {
    return BinaryWriter::ListTypeName(BinaryKind::Class, "Thing", fixture::Library);
}

// Holder { things: List<Thing> } with the given capacity, the first `count` slots filled
// with Things numbered from 1.
BinaryGraph HolderWithThings(int capacity, int count) {
    BinaryGraph g;
    BinaryRef holder = g.AddClass("Holder");
    // Slots start as default values, which are written as nulls: with capacity 8 and count 3,
    // slots 3 to 7 stay null. The count must not exceed the capacity, as the loop below indexes
    // without a check.
    std::vector<BinaryValue> slots(static_cast<size_t>(capacity));
    for (int i = 0; i < count; ++i) {
        BinaryRef thing = g.AddClass("Thing");
        g.AddInt32(thing, "n", i + 1);
        slots[static_cast<size_t>(i)] = BinaryValue::Reference(thing);
    }
    // The count serves as both the size and the version of the list, so the expected bytes show
    // the same number twice.
    BinaryRef list = g.AddList(BinaryKind::Class, "Thing", slots, count, count);
    g.AddReference(holder, "things", BinaryType::List(BinaryKind::Class, "Thing"), list);
    g.SetRoot(holder);
    return g;
}

TEST(BinaryWriter, ClassListWithCapacityEightAndThreeElementsEndsInOneNullRun) {
    // Ids here are holder 1, library 2, list 3, the list's array 4 and Things 5 to 7. They follow
    // the writer's path from the root, not the Add calls, which made the Things before the list. A
    // reference comes ahead of the record it points at.
    StreamBytes s;
    s.U8({0x00}).I32(1).I32(-1).I32(1).I32(0);
    s.U8({0x0C}).I32(2).Str(fixture::Library);
    s.U8({0x05}).I32(1).Str("Holder").I32(1).Str("things").U8({0x03}).Str(ThingList()).I32(2);
    s.U8({0x09}).I32(3);
    s.U8({0x04}).I32(3).Str(ThingList()).I32(3).Str("_items").Str("_size").Str("_version");
    // The type bytes of the three members come first, then the details in the same order: class
    // name and library id for _items, and 0x08 for each of the two integers.
    s.U8({0x04, 0x00, 0x00}).Str("Thing[]").I32(2).U8({0x08, 0x08});
    s.U8({0x09}).I32(4).I32(3).I32(3);
    s.U8({0x07}).I32(4).U8({0x00}).I32(1).I32(8).U8({0x04}).Str("Thing").I32(2);
    s.U8({0x09}).I32(5).U8({0x09}).I32(6).U8({0x09}).I32(7);
    s.U8({0x0D, 0x05});  // ObjectNullMultiple256, 5
    // The first Thing has the full record, the others point at it.
    s.U8({0x05}).I32(5).Str("Thing").I32(1).Str("n").U8({0x00, 0x08}).I32(2).I32(1);
    // The 5 after the object's own id names the Thing that carries the member names, so only the
    // value of n has to follow.
    s.U8({0x01}).I32(6).I32(5).I32(2);
    s.U8({0x01}).I32(7).I32(5).I32(3);
    s.U8({0x0B});

    EXPECT_EQ(BinaryWriter().Write(HolderWithThings(8, 3)), s.bytes);
}

// The run of nulls is capacity minus count. 258 - 3 = 255 still fits one byte, while 259 - 3 = 256
// needs the wider record, with 256 stored low byte first. The count stays 3 so that the last
// filled slot is the reference to id 7.
TEST(BinaryWriter, NullRunsTakeTheShortestRecord) {
    struct Case {
        int capacity, count;
        std::vector<uint8_t> tail;  // what follows the last MemberReference 7 (or the array header)
    };
    const Case cases[] = {
        {4, 3, {0x0A}},                                 // one ObjectNull
        {5, 3, {0x0D, 0x02}},                           // ObjectNullMultiple256, 2
        {258, 3, {0x0D, 0xFF}},                         // 255 fit in one byte
        {259, 3, {0x0E, 0x00, 0x01, 0x00, 0x00}},       // ObjectNullMultiple, 256
        {3, 3, {0x05, 0x05, 0x00, 0x00, 0x00}},         // no nulls: the first Thing's record follows
    };
    for (const auto& c : cases) {
        auto bytes = BinaryWriter().Write(HolderWithThings(c.capacity, c.count));
        std::vector<uint8_t> pattern = {0x09, 0x07, 0x00, 0x00, 0x00};
        pattern.insert(pattern.end(), c.tail.begin(), c.tail.end());
        EXPECT_NE(FindOnce(bytes, pattern), std::string::npos) << "capacity " << c.capacity;
    }
}

// An empty list still gets an array object with its own id and length 0, not a null reference. The
// int array's header is followed at once by the next record and the class array's by the closing
// 0x0B, so zero slots produce neither elements nor null records.
TEST(BinaryWriter, ListsThatNeverHeldAnythingHaveZeroLengthArrays) {
    BinaryGraph g;
    BinaryRef holder = g.AddClass("Holder");
    BinaryRef ints = g.AddList(BinaryKind::Int32, {}, {}, 0, 0);
    BinaryRef things = g.AddList(BinaryKind::Class, "Thing", {}, 0, 0);
    g.AddReference(holder, "numbers", BinaryType::List(BinaryKind::Int32), ints);
    g.AddReference(holder, "things", BinaryType::List(BinaryKind::Class, "Thing"), things);
    auto bytes = BinaryWriter().Write(g);
    // ids: holder 1, library 2, numbers 3, things 4, numbers' array 5, things' array 6.
    EXPECT_NE(FindOnce(bytes, StreamBytes().U8({0x0F}).I32(5).I32(0).U8({0x08, 0x07}).bytes), std::string::npos);
    EXPECT_NE(FindOnce(bytes, StreamBytes().U8({0x07}).I32(6).U8({0}).I32(1).I32(0).U8({0x04}).Str("Thing").I32(2).U8({0x0B}).bytes),
              std::string::npos);
    // The int list names the standard library's Int32.
    EXPECT_NE(FindOnce(bytes, fixture::Bytes("System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, "
                                          "Culture=neutral, PublicKeyToken=b77a5c561934e089]]")),
              std::string::npos);
}

TEST(BinaryWriter, EveryRequestAdvancesTheIdCounterExceptARepeatOfTheLastObject) {
    BinaryGraph g;
    BinaryRef holder = g.AddClass("Holder");
    BinaryRef x = g.AddClass("Thing");
    BinaryRef y = g.AddClass("Thing");
    BinaryRef z = g.AddClass("Thing");
    // The first pair is spelled out so that the braces after it can take its type.
    for (auto [name, target] : {std::pair{"a", x}, {"b", x}, {"c", y}, {"d", x}, {"e", z}})
        g.AddReference(holder, name, BinaryType::Class("Thing"), target);
    g.SetRoot(holder);
    auto bytes = BinaryWriter().Write(g);
    // a: x new (3); b: x again, just asked for (3, no advance); c: y (4); d: x, not the last
    // one asked for (5 is used up, x keeps 3); e: z (6).
    StreamBytes refs;
    // The gap matters: a writer that looked up x for d without spending a number would give z the
    // id 5.
    for (int id : {3, 3, 4, 3, 6}) refs.U8({0x09}).I32(id);
    EXPECT_NE(FindOnce(bytes, refs.bytes), std::string::npos);
    EXPECT_NE(FindOnce(bytes, StreamBytes().U8({0x01}).I32(6).I32(3).bytes), std::string::npos);  // z is a ClassWithId
}

TEST(BinaryWriter, SecondEnumValueOfATypeIsAClassWithIdWithNegativeIds) {
    BinaryGraph g;
    BinaryRef holder = g.AddClass("Holder");
    g.AddEnum(holder, "first", "Weapons", 3);
    g.AddInt32(holder, "between", 9);
    g.AddEnum(holder, "second", "Weapons", 1);
    auto bytes = BinaryWriter().Write(g);
    // Enum values sit inline among the holder's members, each as a record whose negative id comes
    // from the same counter: after holder 1 and library 2 come -3 and -4. The second refers to -3
    // for its description and adds only its value, 1.
    auto full = StreamBytes().U8({0x05}).I32(-3).Str("Weapons").I32(1).Str("value__").U8({0x00, 0x08}).I32(2).I32(3);
    full.I32(9).U8({0x01}).I32(-4).I32(-3).I32(1).U8({0x0B});
    EXPECT_NE(FindOnce(bytes, full.bytes), std::string::npos);
}

TEST(BinaryWriter, StringLengthsAreSevenBitGroups) {
    struct Case {
        size_t length;
        std::vector<uint8_t> prefix;
    };
    // 200 is 1100 1000 in binary: the low seven bits, 0x48, go first with the top bit set because
    // more follows, giving 0xC8, then the remaining 1. 127 is the longest length that fits one
    // byte, and 16384 the shortest that needs three.
    const Case cases[] = {{0, {0x00}}, {127, {0x7F}}, {128, {0x80, 0x01}}, {200, {0xC8, 0x01}}, {16384, {0x80, 0x80, 0x01}}};
    for (const auto& c : cases) {
        std::vector<uint8_t> out;
        BinaryWriter::WriteString(out, std::string(c.length, 'a'));
        // Stops the case on a wrong size, since the range below must lie inside the output.
        ASSERT_EQ(out.size(), c.prefix.size() + c.length);
        EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(c.prefix.size())), c.prefix)
            << c.length;
    }
}

TEST(BinaryWriter, AGraphReadBackWritesTheSameBytes) {
    BinaryGraph g;
    BinaryRef root = g.AddClass("Save");
    BinaryRef node = g.AddClass("Node");
    BinaryRef other = g.AddClass("Node");
    g.AddInt32(root, "level", 7);
    g.AddSingle(root, "speed", 1.5f);
    g.AddEnum(root, "weapon", "Weapons", 2);
    g.AddReference(root, "first", BinaryType::Class("Node"), node);
    g.AddReference(root, "nothing", BinaryType::Class("Node"), NullRef);
    g.AddReference(node, "next", BinaryType::Class("Node"), other);
    g.AddReference(other, "next", BinaryType::Class("Node"), node);  // a cycle
    // Two slots but size 1, and a version unrelated to either: a reader that trimmed the spare
    // slot or made up a version would change the bytes.
    BinaryRef ints = g.AddList(BinaryKind::Int32, {}, {BinaryValue::Number(4), BinaryValue::Number(0)}, 1, 5);
    BinaryRef floats = g.AddList(BinaryKind::Single, {}, {BinaryValue::Float(0.25f)}, 1, 1);
    BinaryRef enums = g.AddList(BinaryKind::Enum, "Weapons", {BinaryValue::Number(1), BinaryValue::Number(0)}, 1, 2);
    BinaryRef nodes = g.AddList(BinaryKind::Class, "Node",
                                {BinaryValue::Reference(other), BinaryValue::Reference(NullRef), BinaryValue::Reference(node)},
                                3, 3);
    BinaryRef sameType = g.AddList(BinaryKind::Int32, {}, {}, 0, 0);
    g.AddReference(root, "ints", BinaryType::List(BinaryKind::Int32), ints);
    g.AddReference(root, "floats", BinaryType::List(BinaryKind::Single), floats);
    g.AddReference(root, "enums", BinaryType::List(BinaryKind::Enum, "Weapons"), enums);
    g.AddReference(root, "nodes", BinaryType::List(BinaryKind::Class, "Node"), nodes);
    g.AddReference(root, "moreInts", BinaryType::List(BinaryKind::Int32), sameType);
    g.AddReference(root, "missingList", BinaryType::List(BinaryKind::Int32), NullRef);
    g.SetRoot(root);

    auto bytes = BinaryWriter().Write(g);
    std::string error;
    auto read = BinaryReader::Read(bytes, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(BinaryWriter().Write(*read), bytes);

    const BinaryObject& r = read->At(read->Root());
    EXPECT_EQ(r.Find("speed")->value.single, 1.5f);
    const BinaryObject& first = read->At(r.Find("first")->value.object);
    const BinaryObject& second = read->At(first.Find("next")->value.object);
    // Following next twice leads back to the same object, so the cycle is still a pair of objects
    // and not a chain of copies.
    EXPECT_EQ(second.Find("next")->value.object, r.Find("first")->value.object);
    const BinaryObject& e = read->At(r.Find("enums")->value.object);
    EXPECT_EQ(e.element, BinaryKind::Enum);
    EXPECT_EQ(e.slots.size(), 2u);
    EXPECT_EQ(e.version, 2);
}

TEST(BinaryWriter, RejectsReferencesOfTheWrongType) {
    BinaryGraph g;
    BinaryRef holder = g.AddClass("Holder");
    BinaryRef list = g.AddList(BinaryKind::Int32, {}, {}, 0, 0);
    g.AddReference(holder, "thing", BinaryType::Class("Thing"), list);
    // AddReference took the mismatch without complaint; the member's declared type is held against
    // its target when the graph is written.
    EXPECT_THROW(BinaryWriter().Write(g), std::invalid_argument);
}

}  // namespace
}  // namespace gn::game
