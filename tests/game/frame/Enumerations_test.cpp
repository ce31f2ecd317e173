/*
 * Checks the shared enumeration helpers against the game's tables: names and values must convert
 * both ways, chosen members must keep their stored numbers, and JSON may give a member by name or
 * by number. One template runs the same round trip for each enumeration. The last test supplies
 * its own table through EnumTraits, with gaps and out of order, to show that the helpers go by
 * value and not by position.
 */
#include "game/frame/Enumerations.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/AssetError.h"
#include "platform/core/FieldTraits.h"

namespace gn::game {
namespace {

// Every member's name converts to its value and back, and the values run from 0.
template <class E>
void ExpectContiguousNames(int32_t count) {
    // A failed ASSERT leaves only this helper, so the enumerations after a faulty one are still
    // checked.
    ASSERT_EQ(EnumCount<E>(), count);
    for (int32_t v = 0; v < count; ++v) {
        E e;
        ASSERT_TRUE(EnumFromValue(v, e));
        const std::string& name = EnumName(e);
        ASSERT_FALSE(name.empty()) << v;
        E back;
        // Two members sharing a name would fail here, as looking the name up can give back only
        // one of their values.
        ASSERT_TRUE(EnumFromName(name, back));
        EXPECT_EQ(back, e) << name;
    }
    E e;
    // With the loop, these mark both ends of the range: for a count of 5, the values 0 to 4
    // convert while 5 and -1 do not.
    EXPECT_FALSE(EnumFromValue(count, e));
    EXPECT_FALSE(EnumFromValue(-1, e));
}

// A new member means a higher number here. Which name has which value is not checked by the
// helper; the next test pins that.
TEST(Enumerations, EveryEnumerationHasItsMembersNumberedFromZero) {
    ExpectContiguousNames<GameMode>(2);
    ExpectContiguousNames<Weapons>(5);
    ExpectContiguousNames<SubWeapons>(5);
    ExpectContiguousNames<Items>(7);
    ExpectContiguousNames<AbstractItems>(1);
    ExpectContiguousNames<CraftingResources>(5);
    ExpectContiguousNames<CraftableItems>(91);
    ExpectContiguousNames<Survivors>(13);
    ExpectContiguousNames<PlayableCharacters>(26);
    ExpectContiguousNames<Skills>(4);
    ExpectContiguousNames<ShopKeepers>(5);
    ExpectContiguousNames<AdRewards>(3);
    ExpectContiguousNames<OnHitEffects>(2);
    ExpectContiguousNames<ItemConsumeMode>(2);
    ExpectContiguousNames<ConsumableActions>(3);
    ExpectContiguousNames<LootType>(4);
    ExpectContiguousNames<ZombieModel>(12);
    ExpectContiguousNames<Leaderboards>(3);
    ExpectContiguousNames<LookingPoints>(2);
    ExpectContiguousNames<MiscellanousSounds>(8);
    ExpectContiguousNames<PeopleSounds>(4);
    ExpectContiguousNames<SoundTypes>(2);
    ExpectContiguousNames<ChampionModes>(2);
    ExpectContiguousNames<Songs>(4);
    ExpectContiguousNames<SpawnMode>(2);
}

TEST(Enumerations, StoredValuesAreThoseOfTheSaveFiles) {
    struct Case {
        int32_t value, expected;
        std::string name, expectedName;
    };
    // Swapping two members would pass the round trip above but can fail here. Several rows hold
    // the last member of their enumeration, such as Katana at 4 of five and WoodenCase at 90 of
    // 91, so a member inserted ahead of them shows up as a shifted value.
    const Case cases[] = {
        {EnumValue(PlayableCharacters::LauraCraft), 0, EnumName(PlayableCharacters::LauraCraft), "LauraCraft"},
        {EnumValue(PlayableCharacters::BobTheBuilder), 18, EnumName(PlayableCharacters::BobTheBuilder), "BobTheBuilder"},
        {EnumValue(PlayableCharacters::RedBerret), 25, EnumName(PlayableCharacters::RedBerret), "RedBerret"},
        {EnumValue(Survivors::BobTheBuilder), 12, EnumName(Survivors::BobTheBuilder), "BobTheBuilder"},
        {EnumValue(Items::CraftingSchematic), 3, EnumName(Items::CraftingSchematic), "CraftingSchematic"},
        {EnumValue(Items::Resources), 6, EnumName(Items::Resources), "Resources"},
        {EnumValue(Weapons::Katana), 4, EnumName(Weapons::Katana), "Katana"},
        {EnumValue(CraftingResources::Stone), 4, EnumName(CraftingResources::Stone), "Stone"},
        {EnumValue(CraftableItems::CampSeatBlue), 5, EnumName(CraftableItems::CampSeatBlue), "CampSeatBlue"},
        {EnumValue(CraftableItems::BarrelGreen), 20, EnumName(CraftableItems::BarrelGreen), "BarrelGreen"},
        {EnumValue(CraftableItems::Campfire), 33, EnumName(CraftableItems::Campfire), "Campfire"},
        {EnumValue(CraftableItems::Desk), 43, EnumName(CraftableItems::Desk), "Desk"},
        {EnumValue(CraftableItems::Mattress), 57, EnumName(CraftableItems::Mattress), "Mattress"},
        {EnumValue(CraftableItems::TentGreen), 67, EnumName(CraftableItems::TentGreen), "TentGreen"},
        {EnumValue(CraftableItems::WoodenCase), 90, EnumName(CraftableItems::WoodenCase), "WoodenCase"},
        {EnumValue(Survivors::HouseWiveSavePoint), 11, EnumName(Survivors::HouseWiveSavePoint), "HouseWiveSavePoint"},
        {EnumValue(AbstractItems::PoliceStationKey), 0, EnumName(AbstractItems::PoliceStationKey), "PoliceStationKey"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value, c.expected) << c.expectedName;
        EXPECT_EQ(c.name, c.expectedName);
    }
}

TEST(Enumerations, AuthoredByNameOrNumberInJson) {
    LoadContext ctx;
    ctx.file = "test.json";
    // Starts on a member that neither read below produces, so a read that left it alone would be
    // noticed.
    Weapons w = Weapons::Minigun;
    FieldTraits<Weapons>::Read(nlohmann::json("Kalashnikov"), w, ctx);
    EXPECT_EQ(w, Weapons::Kalashnikov);
    FieldTraits<Weapons>::Read(nlohmann::json(1), w, ctx);
    EXPECT_EQ(w, Weapons::Shotgun);
    // Numbers are accepted on reading, but writing gives the name.
    EXPECT_EQ(FieldTraits<Weapons>::Write(Weapons::Katana), nlohmann::json("Katana"));
    EXPECT_THROW(FieldTraits<Weapons>::Read(nlohmann::json("Laser"), w, ctx), AssetError);
    // 5 is the first value past Katana, the last of the five weapons.
    EXPECT_THROW(FieldTraits<Weapons>::Read(nlohmann::json(5), w, ctx), AssetError);
    // Members named alike in two enumerations stay apart.
    PlayableCharacters character;
    Survivors survivor;
    ASSERT_TRUE(EnumFromName("BobTheBuilder", character));
    ASSERT_TRUE(EnumFromName("BobTheBuilder", survivor));
    // The type of the target picks the table: 18 for the playable character, 12 for the survivor.
    EXPECT_NE(EnumValue(character), EnumValue(survivor));
}


// A table authored with its own names, out of member order and with gaps, as the
// platform's enumerations are: the one set of helpers reads it as well.
enum class Sparse { Low = 2, High = 7 };

}  // namespace
}  // namespace gn::game

// Stands at global scope because a specialization must be declared in a namespace that encloses
// the template's own, which gn::game does not; hence the namespaces close above and open again
// below. It also has to come before the first helper call on Sparse, which would otherwise use the
// general template.
template <>
struct gn::EnumTraits<gn::game::Sparse> {
    static const std::vector<std::pair<std::string, gn::game::Sparse>>& Values() {
        // High has place 0 and value 7, Low place 1 and value 2, so taking a place for a value
        // goes wrong for both.
        static const std::vector<std::pair<std::string, gn::game::Sparse>> v = {{"high", gn::game::Sparse::High},
                                                                                  {"low", gn::game::Sparse::Low}};
        return v;
    }
};

namespace gn::game {
namespace {

TEST(Enumerations, TablesOutOfMemberOrderAreReadByValueNotPlace) {
    EXPECT_EQ(EnumCount<Sparse>(), 2);
    EXPECT_EQ(EnumName(Sparse::Low), "low");
    EXPECT_EQ(EnumName(Sparse::High), "high");
    EXPECT_EQ(EnumName(static_cast<Sparse>(1)), "") << "no member has the value 1, though the table has a place 1";
    Sparse s = Sparse::Low;
    EXPECT_TRUE(EnumFromValue(7, s));
    EXPECT_EQ(s, Sparse::High);
    // 0 and 1 are places in the table but not values. The last entry is 2 to the 32nd plus 2: cut
    // down to 32 bits it would be 2 and pass for Low, so the full width has to count.
    for (int64_t notAMember : std::initializer_list<int64_t>{0, 1, 3, -2, int64_t{1} << 32 | 2}) EXPECT_FALSE(EnumFromValue(notAMember, s)) << notAMember;
    EXPECT_TRUE(EnumFromName("low", s));
    EXPECT_EQ(s, Sparse::Low);
    EXPECT_FALSE(EnumFromName("Low", s)) << "the authored name, not the code name";
}

}  // namespace
}  // namespace gn::game
