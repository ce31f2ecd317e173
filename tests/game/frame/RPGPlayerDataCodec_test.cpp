// The adventure file as bytes: a new adventure laid out record by record, round trips of
// a full record, files of earlier builds and files whose values are out of range.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "game/frame/BinaryReader.h"
#include "game/frame/BinaryWriter.h"
#include "game/frame/RPGPlayerDataSerializer.h"
#include "tests/game/frame/StreamBytes.h"

namespace gn::game {
namespace {

using fixture::StreamBytes;

// Lib is both the text of the library record with id 2 and the qualifier ListOf uses by default.
// The int list names Mscorlib instead, because its element is a system type.
constexpr const char* Lib = "Gravenight, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr const char* Mscorlib = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

std::string ListOf(const std::string& element, const char* library = Lib) {
    // For example, "Items" gives the generic list name with "Items, Gravenight, ..." between the
    // double brackets.
    return "System.Collections.Generic.List`1[[" + element + ", " + library + "]]";
}

// Names may pass 127 bytes: the length as a variable-length number.
StreamBytes& Str(StreamBytes& s, const std::string& text) {
    // Writes seven bits at a time, lowest first, with the high bit set while more follow. A length
    // of 200 becomes 0xC8 0x01, and since the loop body runs before its test, an empty text still
    // writes one zero byte.
    size_t n = text.size();
    do {
        uint8_t b = n & 0x7F;
        n >>= 7;
        s.U8({static_cast<uint8_t>(b | (n ? 0x80 : 0))});
    } while (n);
    s.bytes.insert(s.bytes.end(), text.begin(), text.end());
    return s;
}

// The record a new adventure stores when the scene has no player yet: skills 1, 1, 3.
RPGPlayerData NewAdventure() {
    RPGPlayerData r;
    r.level = 1;
    r.expGate = 10;
    r.strength = 1;
    r.agility = 1;
    r.endurance = 3;
    // Five levels, 3, 2, 1, 1, 2, one per weapon position. The same defaults fill gaps when a file
    // is decoded.
    r.weaponsLevels = RPGPlayerDataSerializer::DefaultWeaponsLevels();
    r.unlockedWeapons.Add(Weapons::Katana);
    // These three lists are optional. Creating them empty makes the encoder write them as present
    // lists, unlike a file of an earlier build, where they stay absent.
    r.itemsInBase.emplace();
    r.craftingResources.emplace();
    r.unlockedCraftableItems.emplace();
    for (auto c : {CraftableItems::CampSeatBlue, CraftableItems::BarrelGreen, CraftableItems::Campfire,
                   CraftableItems::Desk, CraftableItems::Mattress, CraftableItems::TentGreen})
        r.unlockedCraftableItems->Add(c);
    return r;
}

// A list record: SystemClassWithMembersAndTypes with _items of a game type (or ints).
void ListRecord(StreamBytes& s, int32_t id, const std::string& element, bool ints, int32_t itemsId, int32_t size,
                int32_t version) {
    // The parts come in a fixed order: record type and id, class name, the member names, one type
    // byte per member, the further type details, and last the values.
    s.U8({0x04}).I32(id);
    Str(s, ints ? ListOf("System.Int32", Mscorlib) : ListOf(element));
    s.I32(3);
    Str(s, "_items");
    Str(s, "_size");
    Str(s, "_version");
    if (ints) {
        // The leading 7 says _items is an array of a primitive type, the two zeros say _size and
        // _version are plain primitives, and the 8 gives the array's element as Int32.
        s.U8({0x07, 0x00, 0x00, 0x08});
    } else {
        // Here _items is an array of a class from a library, so the detail that follows is the
        // array's type name and library id 2.
        s.U8({0x04, 0x00, 0x00});
        Str(s, element + "[]").I32(2);
    }
    // The Int32 details of _size and _version, needed in both branches and only after the detail
    // of _items.
    s.U8({0x08, 0x08});
    // The items are not written inline but referred to by id; the array with that id follows after
    // all the lists. Size and version stand here as plain numbers.
    s.U8({0x09}).I32(itemsId).I32(size).I32(version);
}

void EmptyArray(StreamBytes& s, int32_t id, const std::string& element) {
    // One dimension of length 0, so no element records follow. A list that was never added to has
    // capacity 0, and its array is still written, because the list refers to it.
    s.U8({0x07}).I32(id).U8({0x00}).I32(1).I32(0).U8({0x04});
    Str(s, element).I32(2);
}

// Builds the expected stream by hand, without the encoder. Objects are written in the order they
// are first referred to: wrapper 1, record 3, lists 4 to 12, arrays 13 to 21. Id 2 belongs to the
// library, and enum values take negative ids from -22 downwards, so adding or moving a list shifts
// the numbers after it.
std::vector<uint8_t> NewAdventureBytes() {
    StreamBytes s;
    // The stream header: the root is object 1, followed by the header id -1 and the format version
    // 1.0.
    s.U8({0x00}).I32(1).I32(-1).I32(1).I32(0);
    s.U8({0x0C}).I32(2);
    Str(s, Lib);
    // 1: the wrapper
    s.U8({0x05}).I32(1);
    Str(s, "RPGPlayerDataSerializer").I32(1);
    Str(s, "rpgPlayerData").U8({0x04});
    // The first 2 completes the type of the member, the second is the library of the wrapper class
    // itself.
    Str(s, "RPGPlayerData").I32(2).I32(2);
    s.U8({0x09}).I32(3);
    // 3: the record, nineteen members
    s.U8({0x05}).I32(3);
    Str(s, "RPGPlayerData").I32(19);
    for (const char* m : {"level", "currentExp", "expGate", "strength", "agility", "luck", "endurance", "trainingPoints",
                          "money", "weaponsLevels", "unlockedWeapons", "ownedAmmunition", "ownedItems",
                          "ownedAbstractItems", "unlockedSurvivors", "nightsPassed", "itemsInBase", "craftingResources",
                          "unlockedCraftableItems"})
        Str(s, m);
    // One type byte for each of the nineteen names, in the same order: nine ints, six lists,
    // nightsPassed, three lists. The details that follow repeat that order, which is why the 0x08
    // of nightsPassed sits between the two loops of list names.
    s.U8({0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 3, 3, 3, 3, 3, 0, 3, 3, 3});
    for (int i = 0; i < 9; ++i) s.U8({0x08});
    Str(s, ListOf("System.Int32", Mscorlib));
    for (const char* e : {"Weapons", "Ammunition", "Items", "AbstractItems", "Survivors"}) Str(s, ListOf(e));
    s.U8({0x08});
    for (const char* e : {"CraftedPlacedItem", "CraftingMaterialCost", "CraftableItems"}) Str(s, ListOf(e));
    s.I32(2);
    // The first nine ints in member order: level 1, currentExp 0, expGate 10, strength 1, agility
    // 1, luck 0, endurance 3, trainingPoints 0 and money 0.
    for (int32_t v : {1, 0, 10, 1, 1, 0, 3, 0, 0}) s.I32(v);
    for (int32_t id : {4, 5, 6, 7, 8, 9}) s.U8({0x09}).I32(id);
    s.I32(0);  // nightsPassed
    // Ids 10 to 12 follow on from the six lists above, since nightsPassed in between is stored
    // inline and takes no id.
    for (int32_t id : {10, 11, 12}) s.U8({0x09}).I32(id);
    // The lists, in the order they were met; their arrays take ids 13 to 21.
    ListRecord(s, 4, "", true, 13, 5, 5);
    // One weapon was added, so size and version are both 1; the array it refers to still has four
    // slots.
    ListRecord(s, 5, "Weapons", false, 14, 1, 1);
    ListRecord(s, 6, "Ammunition", false, 15, 0, 0);
    ListRecord(s, 7, "Items", false, 16, 0, 0);
    ListRecord(s, 8, "AbstractItems", false, 17, 0, 0);
    ListRecord(s, 9, "Survivors", false, 18, 0, 0);
    ListRecord(s, 10, "CraftedPlacedItem", false, 19, 0, 0);
    ListRecord(s, 11, "CraftingMaterialCost", false, 20, 0, 0);
    ListRecord(s, 12, "CraftableItems", false, 21, 6, 6);
    // 13: the levels, capacity 8
    s.U8({0x0F}).I32(13).I32(8).U8({0x08});
    // Adding five levels grew the capacity from 4 to 8. The whole array is stored, so three zeros
    // follow the five levels.
    for (int32_t v : {3, 2, 1, 1, 2, 0, 0, 0}) s.I32(v);
    // 14: [Katana], capacity 4; the first Weapons value is a full record
    s.U8({0x07}).I32(14).U8({0x00}).I32(1).I32(4).U8({0x04});
    Str(s, "Weapons").I32(2);
    s.U8({0x05}).I32(-22);
    Str(s, "Weapons").I32(1);
    // The enum value is an object with the single member value__, here 4 for Katana. The 2 before
    // it is the library id.
    Str(s, "value__").U8({0x00, 0x08}).I32(2).I32(4);
    // The three spare slots are enum values too. Each has its own id and borrows the class
    // description of -22, so only the number 0 has to follow.
    for (int32_t id : {-23, -24, -25}) s.U8({0x01}).I32(id).I32(-22).I32(0);
    EmptyArray(s, 15, "Ammunition");
    EmptyArray(s, 16, "Items");
    EmptyArray(s, 17, "AbstractItems");
    EmptyArray(s, 18, "Survivors");
    EmptyArray(s, 19, "CraftedPlacedItem");
    EmptyArray(s, 20, "CraftingMaterialCost");
    // 21: the six schematics, capacity 8
    s.U8({0x07}).I32(21).U8({0x00}).I32(1).I32(8).U8({0x04});
    Str(s, "CraftableItems").I32(2);
    s.U8({0x05}).I32(-26);
    Str(s, "CraftableItems").I32(1);
    Str(s, "value__").U8({0x00, 0x08}).I32(2).I32(5);
    int32_t id = -27;
    // The first schematic, 5, stands in the full record above. These are the other five and two
    // spare slots, which makes eight, with ids -27 to -33.
    for (int32_t v : {20, 33, 43, 57, 67, 0, 0}) s.U8({0x01}).I32(id--).I32(-26).I32(v);
    // The closing record; without it the decoder refuses the stream.
    s.U8({0x0B});
    return s.bytes;
}

TEST(RPGPlayerDataCodec, ANewAdventureIsWrittenRecordForRecord) {
    EXPECT_EQ(RPGPlayerDataSerializer::Encode(NewAdventure()), NewAdventureBytes());
}

// The file stores the numbers, not the names. Renumbering the enum would change what existing
// files mean while code that uses the names still compiled.
TEST(RPGPlayerDataCodec, TheSixDefaultSchematicsHaveTheirStoredValues) {
    EXPECT_EQ(EnumValue(CraftableItems::CampSeatBlue), 5);
    EXPECT_EQ(EnumValue(CraftableItems::BarrelGreen), 20);
    EXPECT_EQ(EnumValue(CraftableItems::Campfire), 33);
    EXPECT_EQ(EnumValue(CraftableItems::Desk), 43);
    EXPECT_EQ(EnumValue(CraftableItems::Mattress), 57);
    EXPECT_EQ(EnumValue(CraftableItems::TentGreen), 67);
}

RPGPlayerData FullAdventure() {
    RPGPlayerData r = NewAdventure();
    r.level = 7;
    r.currentExp = 33;
    r.expGate = 80;
    r.luck = 4;
    r.trainingPoints = 2;
    r.money = 1234;
    r.nightsPassed = 9;
    // Raises the first weapon from 3 to 6, so the level differs from the default and a decoder
    // that filled in defaults would be noticed.
    r.weaponsLevels.Set(0, 6);
    r.unlockedWeapons.Add(Weapons::Minigun);
    r.unlockedWeapons.Add(Weapons::Flamethrower);
    r.ownedAmmunition.Add(Ammunition(Weapons::Minigun, 150));
    r.ownedAmmunition.Add(Ammunition(Weapons::Shotgun, 12));
    // An amount of 0 is a valid entry and must come back, unlike a negative one, which is dropped.
    r.ownedAmmunition.Add(Ammunition(Weapons::Kalashnikov, 0));
    // Two of the four items are Resources, so exactly two resource kinds have to be stored below.
    // With another count the decoder would discard the kinds.
    for (Items i : {Items::MedKit, Items::Resources, Items::CannedFood, Items::Resources}) r.ownedItems.Add(i);
    r.ownedResourceKinds.emplace();
    r.ownedResourceKinds->Add(CraftingResources::Stone);
    r.ownedResourceKinds->Add(CraftingResources::Wood);
    r.ownedAbstractItems.Add(AbstractItems::PoliceStationKey);
    r.unlockedSurvivors.Add(Survivors::Nurse);
    r.unlockedSurvivors.Add(Survivors::Trainer);
    CraftedPlacedItem fire;
    fire.SetItemType(CraftableItems::Campfire);
    // Position and rotation need three numbers each. The values chosen have exact float
    // representations, so comparing them after the round trip is reliable.
    fire.SetPlacedPosition(SavedList<float>(std::vector<float>{-40.5f, 0.0f, 171.25f}));
    fire.SetPlacedRotation(SavedList<float>(std::vector<float>{0.0f, 90.0f, 0.0f}));
    r.itemsInBase->Add(fire);
    r.craftingResources->Add(CraftingMaterialCost(CraftingResources::Wood, 12));
    r.craftingResources->Add(CraftingMaterialCost(CraftingResources::ElectronicPart, 1));
    // The seventh schematic, at index 6; the list still fits its capacity of 8.
    r.unlockedCraftableItems->Add(CraftableItems::MinigunTurret);
    return r;
}

TEST(RPGPlayerDataCodec, AFullAdventureReadBackIsEqualIncludingCapacityAndVersion) {
    RPGPlayerData r = FullAdventure();
    std::string error;
    RPGPlayerDataSerializer::DecodeNotes notes;
    auto back = RPGPlayerDataSerializer::Decode(RPGPlayerDataSerializer::Encode(r), error, &notes);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, r);
    // Nothing in a valid record may count as a repair, or the cases further down could not tell a
    // real one apart.
    EXPECT_TRUE(notes.repairs.empty());
    // Three entries in four slots: the spare capacity is part of the file and has to come back as
    // well.
    EXPECT_EQ(back->ownedAmmunition.Capacity(), 4);
    EXPECT_EQ(back->unlockedCraftableItems->Capacity(), 8);
    // And the bytes are stable: what is read writes the same file again.
    EXPECT_EQ(RPGPlayerDataSerializer::Encode(*back), RPGPlayerDataSerializer::Encode(r));
}

TEST(RPGPlayerDataCodec, TheResourceKindsAreStoredOnlyWhileResourcesAreCarried) {
    RPGPlayerData r = NewAdventure();
    auto plain = RPGPlayerDataSerializer::Encode(r);
    // Looks for the member name in the raw bytes, so the test shows that the member itself is left
    // out and not merely stored as an empty list.
    EXPECT_EQ(fixture::FindOnce(plain, fixture::Bytes("ownedResourceKinds")), std::string::npos);
    r.ownedItems.Add(Items::Resources);
    // One kind for the one Resources item added above, so the two match.
    r.ownedResourceKinds.emplace().Add(CraftingResources::Cloth);
    auto carried = RPGPlayerDataSerializer::Encode(r);
    EXPECT_NE(fixture::FindOnce(carried, fixture::Bytes("ownedResourceKinds")), std::string::npos);
}

// A file of an earlier build: the record without the three late lists.
std::vector<uint8_t> OldFile(bool withResourceKinds = false) {
    // Built as a graph because Encode would write all the members of today's record. Besides the
    // late lists it also leaves out the ammunition, the abstract items and the survivors.
    BinaryGraph g;
    BinaryRef wrapper = g.AddClass("RPGPlayerDataSerializer");
    BinaryRef data = g.AddClass("RPGPlayerData");
    g.AddReference(wrapper, "rpgPlayerData", BinaryType::Class("RPGPlayerData"), data);
    for (const char* m : {"level", "currentExp", "expGate", "strength", "agility", "luck", "endurance"}) g.AddInt32(data, m, 2);
    g.AddInt32(data, "trainingPoints", 0);
    g.AddInt32(data, "money", 40);
    // Only two levels, fewer than the five weapons, to exercise the padding.
    BinaryRef levels = g.AddList(BinaryKind::Int32, {}, {BinaryValue::Number(4), BinaryValue::Number(3)}, 2, 2);
    g.AddReference(data, "weaponsLevels", BinaryType::List(BinaryKind::Int32), levels);
    BinaryRef weapons = g.AddList(BinaryKind::Enum, "Weapons", {BinaryValue::Number(4)}, 1, 1);
    g.AddReference(data, "unlockedWeapons", BinaryType::List(BinaryKind::Enum, "Weapons"), weapons);
    // Item 6 is Resources, so this file carries a single resource.
    BinaryRef items = g.AddList(BinaryKind::Enum, "Items", {BinaryValue::Number(6)}, 1, 1);
    g.AddReference(data, "ownedItems", BinaryType::List(BinaryKind::Enum, "Items"), items);
    g.AddInt32(data, "nightsPassed", 3);
    // Two kinds against that single resource, a mismatch made on purpose.
    if (withResourceKinds) {
        BinaryRef kinds = g.AddList(BinaryKind::Enum, "CraftingResources", {BinaryValue::Number(1), BinaryValue::Number(4)}, 2, 2);
        g.AddReference(data, "ownedResourceKinds", BinaryType::List(BinaryKind::Enum, "CraftingResources"), kinds);
    }
    g.SetRoot(wrapper);
    return BinaryWriter().Write(g);
}

TEST(RPGPlayerDataCodec, AnOldFileLoadsWithTheLateListsAbsentAndTheOthersEmpty) {
    std::string error;
    RPGPlayerDataSerializer::DecodeNotes notes;
    auto r = RPGPlayerDataSerializer::Decode(OldFile(), error, &notes);
    ASSERT_TRUE(r) << error;
    // The four optional lists stay unset, so a caller can tell a file that never had them from one
    // that stored them empty. The lists checked further down are not optional and can only read as
    // empty.
    EXPECT_FALSE(r->itemsInBase);
    EXPECT_FALSE(r->craftingResources);
    EXPECT_FALSE(r->unlockedCraftableItems);
    EXPECT_FALSE(r->ownedResourceKinds);
    EXPECT_EQ(r->nightsPassed, 3);
    EXPECT_EQ(r->money, 40);
    EXPECT_TRUE(r->ownedAmmunition.Empty()) << "an absent list reads as empty";
    EXPECT_TRUE(r->unlockedSurvivors.Empty());
    // Two stored levels, padded with the new adventure's for the other three weapons.
    EXPECT_EQ(std::vector<int32_t>(r->weaponsLevels.begin(), r->weaponsLevels.end()), (std::vector<int32_t>{4, 3, 1, 1, 2}));
}

TEST(RPGPlayerDataCodec, ResourceKindsThatDoNotMatchTheCarriedResourcesAreNotUsed) {
    std::string error;
    // One carried resource but two kinds stored.
    auto r = RPGPlayerDataSerializer::Decode(OldFile(true), error);
    ASSERT_TRUE(r) << error;
    // Kinds belong to the carried resources by position. With two kinds for one resource the
    // pairing is unknown, so the whole list is dropped and the adventure still loads.
    EXPECT_FALSE(r->ownedResourceKinds);
}

// Each case spoils one value of a full adventure's graph and names what must come back.
TEST(RPGPlayerDataCodec, ValuesOutOfRangeAreDroppedAndTheRestIsKept) {
    struct Case {
        const char* what;
        std::function<void(BinaryGraph&, BinaryRef record)> spoil;
        std::function<void(const RPGPlayerData&)> check;
    };
    auto list = [](BinaryGraph& g, BinaryRef record, const char* name) -> BinaryObject& {
        // Follows the named member to the list object and returns it by reference, so that a case
        // edits the graph itself. The member has to exist; ownedResourceKinds does only because
        // the full adventure carries resources.
        return g.At(g.At(record).Find(name)->value.object);
    };
    const Case cases[] = {
        {"a weapon that does not exist",
         [&](BinaryGraph& g, BinaryRef rec) { list(g, rec, "unlockedWeapons").slots[1] = BinaryValue::Number(99); },
         [](const RPGPlayerData& r) {
             // Slot 1 was the Minigun. The weapons on either side close up and keep their order.
             EXPECT_EQ(std::vector<Weapons>(r.unlockedWeapons.begin(), r.unlockedWeapons.end()),
                       (std::vector{Weapons::Katana, Weapons::Flamethrower}));
         }},
        {"an ammunition entry of no weapon",
         [&](BinaryGraph& g, BinaryRef rec) {
             // Ammunition entries are objects of their own, so the slot holds a reference that
             // must be followed first. Member 0 is the weapon and member 1 the amount.
             BinaryObject& ammo = g.At(list(g, rec, "ownedAmmunition").slots[0].object);
             ammo.members[0].value.number = -1;
         },
         [](const RPGPlayerData& r) {
             ASSERT_EQ(r.ownedAmmunition.Count(), 2);
             // The Minigun entry at index 0 is gone and the Shotgun moves up into its place.
             EXPECT_EQ(r.ownedAmmunition[0], Ammunition(Weapons::Shotgun, 12));
         }},
        {"a negative ammunition amount",
         [&](BinaryGraph& g, BinaryRef rec) {
             BinaryObject& ammo = g.At(list(g, rec, "ownedAmmunition").slots[1].object);
             ammo.members[1].value.number = -5;
         },
         [](const RPGPlayerData& r) { EXPECT_EQ(r.ownedAmmunition.Count(), 2); }},
        {"an item kind that does not exist",
         [&](BinaryGraph& g, BinaryRef rec) { list(g, rec, "ownedItems").slots[0] = BinaryValue::Number(7); },
         [](const RPGPlayerData& r) {
             // Slot 0 was the MedKit. Both Resources remain, so their two kinds still match in
             // number and are kept.
             EXPECT_EQ(r.ownedItems.Count(), 3);
             EXPECT_TRUE(r.ownedResourceKinds) << "the resources still line up with their kinds";
         }},
        {"a resource kind that does not exist",
         [&](BinaryGraph& g, BinaryRef rec) { list(g, rec, "ownedResourceKinds").slots[0] = BinaryValue::Number(5); },
         [](const RPGPlayerData& r) {
             // One bad kind leaves a single good one for two resources, so the whole list goes
             // while the four items stay.
             EXPECT_FALSE(r.ownedResourceKinds);
             EXPECT_EQ(r.ownedItems.Count(), 4);
         }},
        {"furniture placed at two coordinates",
         [&](BinaryGraph& g, BinaryRef rec) {
             BinaryObject& fire = g.At(list(g, rec, "itemsInBase").slots[0].object);
             // Only the stored size of the position list changes, to 2; the decoder has to go by
             // that number and not by the slots still present. The piece has no valid place then
             // and is left out.
             g.At(fire.members[1].value.object).size = 2;
         },
         [](const RPGPlayerData& r) { EXPECT_TRUE(r.itemsInBase->Empty()); }},
        {"furniture placed at no number",
         [&](BinaryGraph& g, BinaryRef rec) {
             BinaryObject& fire = g.At(list(g, rec, "itemsInBase").slots[0].object);
             // Not a number is a legal float in the stream, so only a check of the value itself
             // can catch it.
             g.At(fire.members[1].value.object).slots[0] = BinaryValue::Float(std::numeric_limits<float>::quiet_NaN());
         },
         [](const RPGPlayerData& r) { EXPECT_TRUE(r.itemsInBase->Empty()); }},
        {"a stock of a resource that does not exist",
         [&](BinaryGraph& g, BinaryRef rec) {
             g.At(list(g, rec, "craftingResources").slots[1].object).members[0].value.number = 9;
         },
         [](const RPGPlayerData& r) {
             // Slot 1 was the ElectronicPart; the Wood in slot 0 is untouched.
             ASSERT_EQ(r.craftingResources->Count(), 1);
             EXPECT_EQ((*r.craftingResources)[0], CraftingMaterialCost(CraftingResources::Wood, 12));
         }},
        {"a schematic that does not exist",
         [&](BinaryGraph& g, BinaryRef rec) { list(g, rec, "unlockedCraftableItems").slots[6] = BinaryValue::Number(5000); },
         [](const RPGPlayerData& r) { EXPECT_EQ(r.unlockedCraftableItems->Count(), 6); }},
        {"a survivor that does not exist",
         [&](BinaryGraph& g, BinaryRef rec) { list(g, rec, "unlockedSurvivors").slots[0] = BinaryValue::Number(13); },
         [](const RPGPlayerData& r) {
             EXPECT_EQ(std::vector<Survivors>(r.unlockedSurvivors.begin(), r.unlockedSurvivors.end()),
                       (std::vector{Survivors::Trainer}));
         }},
        {"a weapon level of zero",
         [&](BinaryGraph& g, BinaryRef rec) { list(g, rec, "weaponsLevels").slots[2] = BinaryValue::Number(0); },
         [](const RPGPlayerData& r) { EXPECT_EQ(r.weaponsLevels[2], 1) << "the new adventure's level"; }},
        {"negative money and nights",
         [&](BinaryGraph& g, BinaryRef rec) {
             for (auto& m : g.At(rec).members)
                 if (m.name == "money" || m.name == "nightsPassed") m.value.number = -3;
         },
         [](const RPGPlayerData& r) {
             EXPECT_EQ(r.money, 0);
             EXPECT_EQ(r.nightsPassed, 0);
         }},
    };
    // Each case gets a freshly encoded adventure, so one spoilt value cannot affect the next case.
    // The graph is edited between reading and writing, which keeps the stream well formed and
    // leaves the value as the only fault.
    for (const auto& c : cases) {
        std::string error;
        auto graph = BinaryReader::Read(RPGPlayerDataSerializer::Encode(FullAdventure()), error);
        ASSERT_TRUE(graph) << error;
        // The wrapper is the root and its first member refers to the record.
        BinaryRef record = graph->At(graph->Root()).members[0].value.object;
        c.spoil(*graph, record);
        RPGPlayerDataSerializer::DecodeNotes notes;
        auto r = RPGPlayerDataSerializer::Decode(BinaryWriter().Write(*graph), error, &notes);
        ASSERT_TRUE(r) << c.what << ": " << error;
        EXPECT_FALSE(notes.repairs.empty()) << c.what << ": the repair is noted";
        SCOPED_TRACE(c.what);
        c.check(*r);
        // A new adventure has level 1, so 7 shows that the loaded record was repaired and not
        // replaced by a fresh one.
        EXPECT_EQ(r->level, 7) << "the rest is kept";
        EXPECT_EQ(r->craftingResources.has_value(), true);
    }
}

// Here nothing can be repaired, because the record itself is missing or of another type. The
// messages are compared in full, so changing their wording means changing this table.
TEST(RPGPlayerDataCodec, AFileThatDoesNotWrapAnAdventureFailsWithAMessageSayingSo) {
    struct Case {
        std::function<void(BinaryGraph&, BinaryObject& root)> spoil;
        const char* message;
    };
    const Case cases[] = {
        {[](BinaryGraph&, BinaryObject& root) { root.typeName = "Scrapbook"; },
         "the root is a Scrapbook, not a RPGPlayerDataSerializer"},
        {[](BinaryGraph&, BinaryObject& root) { root.members[0].value.object = NullRef; },
         "the file holds no adventure"},
        {[](BinaryGraph& g, BinaryObject& root) {
             // The object and the declared type of the member are renamed together, so that they
             // agree in the written stream.
             g.At(root.members[0].value.object).typeName = "PlayerData";
             root.members[0].type.name = "PlayerData";
         },
         "member rpgPlayerData is not an RPGPlayerData"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto graph = BinaryReader::Read(RPGPlayerDataSerializer::Encode(FullAdventure()), error);
        ASSERT_TRUE(graph) << error;
        c.spoil(*graph, graph->At(graph->Root()));
        EXPECT_FALSE(RPGPlayerDataSerializer::Decode(BinaryWriter().Write(*graph), error)) << c.message;
        EXPECT_EQ(error, c.message);
    }
}

TEST(RPGPlayerDataCodec, BrokenStreamsFailWithAMessage) {
    // The cuts made from this are an empty stream, the first half, and everything but the last
    // byte. The last one loses only the closing record, so all the values are there and the
    // decoder must still refuse it.
    auto whole = RPGPlayerDataSerializer::Encode(FullAdventure());
    std::vector<std::vector<uint8_t>> broken = {
        {},
        std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2)),
        std::vector<uint8_t>(whole.begin(), whole.end() - 1),
    };
    // A profile is a well-formed stream, but not an adventure.
    {
        // A wrapper of the other serializer with no members is enough, since the decoder checks
        // the type of the root.
        BinaryGraph g;
        BinaryRef wrapper = g.AddClass("PlayerDataSerializer");
        g.SetRoot(wrapper);
        broken.push_back(BinaryWriter().Write(g));
    }
    for (const auto& bytes : broken) {
        std::string error;
        EXPECT_FALSE(RPGPlayerDataSerializer::Decode(bytes, error)) << bytes.size();
        EXPECT_FALSE(error.empty()) << bytes.size();
    }
}

}  // namespace
}  // namespace gn::game
