/*
 * Checks that a PlayerData survives the trip through the byte format of PlayerDataSerializer. Two
 * helpers build a fresh profile and a full one; the tests encode them and compare the bytes, or
 * decode them again and compare the profile down to its list's capacity and version. The last test
 * goes round Encode and builds the object graph by hand, so that the decoder meets a member layout
 * Encode does not produce.
 */
#include <gtest/gtest.h>

#include "game/frame/BinaryWriter.h"
#include "game/frame/PlayerDataSerializer.h"
#include "tests/game/frame/StreamBytes.h"

namespace gn::game {
namespace {

PlayerData NewProfile() {
    PlayerData p;
    p.SetUnlockedCharacters(PlayerData::CharacterList());
    p.UnlockedCharacters()->Add(PlayableCharacters::LauraCraft);
    p.SetSelectedCharacter(PlayableCharacters::LauraCraft);
    return p;
}

PlayerData AllUnlocked() {
    PlayerData p;
    p.SetKeys(12);
    p.SetArenaGamesPlayed(40);
    p.SetArenaWavesCleared(310);
    p.SetArenaHighscore(98765);
    p.SetArenaZombiesKilled(5432);
    p.SetUnlockedCharacters(PlayerData::CharacterList());
    // Added from 25 down to 0, so the list order differs from the enum order and a decoder that
    // sorted the characters would fail the comparison.
    for (int i = 25; i >= 0; --i) p.UnlockedCharacters()->Add(static_cast<PlayableCharacters>(i));
    p.SetSelectedCharacter(PlayableCharacters::RedBerret);
    return p;
}

TEST(PlayerDataCodec, ANewProfileIsWrittenByteForByteAsTheWorkedLayout) {
    EXPECT_EQ(PlayerDataSerializer::Encode(NewProfile()), fixture::NewProfileBytes());
}

TEST(PlayerDataCodec, AProfileReadBackIsEqualIncludingOrderAndCapacity) {
    PlayerData p = AllUnlocked();
    std::string error;
    auto back = PlayerDataSerializer::Decode(PlayerDataSerializer::Encode(p), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, p);
    // Twenty-six Adds grow the capacity 4, 8, 16, 32 and raise the version once each, hence 32
    // here and 26 below.
    EXPECT_EQ(back->UnlockedCharacters()->Capacity(), 32);
    EXPECT_EQ((*back->UnlockedCharacters())[0], PlayableCharacters::RedBerret);
    EXPECT_EQ(back->UnlockedCharacters()->Version(), 26);
}

TEST(PlayerDataCodec, AProfileWithoutUnlockedCharactersGetsLauraCraft) {
    struct Case {
        const char* what;
        std::optional<PlayerData::CharacterList> list;
        int capacity, version;
    };
    // Add makes the version 1 and the capacity 4, Clear makes the version 2 and keeps the
    // capacity. The decoder's own Add of LauraCraft then gives the 3 expected below; the other two
    // cases start from nothing and end at 4 and 1.
    PlayerData::CharacterList cleared;
    cleared.Add(PlayableCharacters::Gerald);
    cleared.Clear();  // capacity 4, version 2
    const Case cases[] = {
        {"no list", std::nullopt, 4, 1},
        {"never added to", PlayerData::CharacterList(), 4, 1},
        {"emptied", cleared, 4, 3},
    };
    for (const auto& c : cases) {
        PlayerData p;
        p.SetKeys(3);
        p.SetUnlockedCharacters(c.list);
        std::string error;
        auto back = PlayerDataSerializer::Decode(PlayerDataSerializer::Encode(p), error);
        ASSERT_TRUE(back) << c.what << ": " << error;
        ASSERT_TRUE(back->UnlockedCharacters()) << c.what;
        EXPECT_EQ(back->UnlockedCharacters()->Count(), 1) << c.what;
        EXPECT_EQ((*back->UnlockedCharacters())[0], PlayableCharacters::LauraCraft) << c.what;
        EXPECT_EQ(back->UnlockedCharacters()->Capacity(), c.capacity) << c.what;
        EXPECT_EQ(back->UnlockedCharacters()->Version(), c.version) << c.what;
        EXPECT_EQ(back->Keys(), 3);
    }
}

TEST(PlayerDataCodec, MembersAreMatchedByNameAndMissingOnesStayEmpty) {
    // A profile written by another build: members in another order, two missing, one unknown.
    BinaryGraph g;
    BinaryRef wrapper = g.AddClass("PlayerDataSerializer");
    BinaryRef data = g.AddClass("PlayerData");
    g.AddReference(wrapper, "playerData", BinaryType::Class("PlayerData"), data);
    // 18 is the stored number of BobTheBuilder, checked after decoding.
    g.AddEnum(data, "selectedCharacter", "PlayableCharacters", 18);
    g.AddInt32(data, "arenaHighscore", 500);
    g.AddInt32(data, "somethingNewer", 7);
    g.AddInt32(data, "keys", 2);
    BinaryRef list = g.AddList(BinaryKind::Enum, "PlayableCharacters", {BinaryValue::Number(18), BinaryValue::Number(0)}, 2, 2);
    g.AddReference(data, "unlockedCharacters", BinaryType::List(BinaryKind::Enum, "PlayableCharacters"), list);
    g.SetRoot(wrapper);
    std::string error;
    auto p = PlayerDataSerializer::Decode(BinaryWriter().Write(g), error);
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(p->Keys(), 2);
    EXPECT_EQ(p->ArenaHighscore(), 500);
    EXPECT_EQ(p->ArenaGamesPlayed(), 0);
    EXPECT_EQ(p->ArenaZombiesKilled(), 0);
    EXPECT_EQ(p->SelectedCharacter(), PlayableCharacters::BobTheBuilder);
    EXPECT_EQ(p->UnlockedCharacters()->Count(), 2);
}

}  // namespace
}  // namespace gn::game
