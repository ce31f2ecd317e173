// Each kind's prefab carries the loot, despawner and voice, and groans with the groans
// of its own voice record (the kind's own groan first), so kinds sound apart.
#include <gtest/gtest.h>

#include <set>

#include "game/zombies/ZombieAudioPlayer.h"
#include "game/zombies/ZombieDespawnerController.h"
#include "game/zombies/ZombieKind.h"
#include "game/zombies/ZombieLootController.h"
#include "game/zombies/ZombieTestKit.h"
#include "game/zombies/ZombieVoice.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/DataAssets.h"
#include "platform/core/PrefabLibrary.h"
#include "platform/core/World.h"

namespace gn::game {
namespace {

using test::PlayerStandIn;
using gn::test::HeadlessWorld;

// Goes through the current world, so a HeadlessWorld must exist before this is called.
GameObject* Prefab(const std::string& name) { return World::Current()->GetSystem<PrefabLibrary>().Get(name); }

// Writes a null clip as "null", so a clip that failed to resolve shows up as a difference in the
// list instead of crashing the test.
std::vector<std::string> ClipNames(const ZombieAudioPlayer& voice) {
    std::vector<std::string> out;
    for (const AudioClip* c : voice.clips) out.push_back(c ? c->Name() : "null");
    return out;
}

// Instantiates each arena kind in a fresh world and compares its clips, in order, with the list
// from its voice record. The order matters because both sides are compared as vectors.
TEST(ZombieKindVoices, EveryKindGroansItsOwnRecordsGroansAndDropsLoot) {
    std::set<std::vector<std::string>> voices;
    for (const ZombieKind* kind : ZombieKind::ArenaOrder("zombies")) {
        SCOPED_TRACE(kind->Name());
        HeadlessWorld w;
        PlayerStandIn links;
        GameObject* z = Instantiate(Prefab(kind->PrefabName()), Vector3(0, 0, 0), Quat::identity);
        auto* voice = z->GetComponent<ZombieAudioPlayer>();
        ASSERT_NE(voice, nullptr);
        ASSERT_TRUE(voice->audioSource);
        EXPECT_FALSE(voice->audioSource->playOnAwake) << "the voice starts the groan, not the source as well";
        // The second argument is what comes back for a kind without a record. No real groan is
        // meant to match it, and the check for the record's existence below rules that path out.
        std::vector<std::string> expected = ZombieVoice::GroansFor(kind->Name(), "none");
        EXPECT_EQ(ClipNames(*voice), expected);
        ASSERT_TRUE(DataAssets::Exists("voices/" + kind->Name())) << "each kind has a voice of its own";
        // The set keeps equal lists once, so its size counts different voices rather than kinds. A
        // few kinds may share the same groans as long as at least 8 lists differ.
        voices.insert(expected);
        auto* loot = z->GetComponent<ZombieLootController>();
        ASSERT_NE(loot, nullptr);
        EXPECT_FALSE(loot->possibleLoot.empty());
        EXPECT_FALSE(loot->possibleAdventureLoot.empty());
        EXPECT_TRUE(loot->championGenerator) << "champions roll their table";
        EXPECT_NE(z->GetComponent<ZombieDespawnerController>(), nullptr);
    }
    EXPECT_GE(voices.size(), 8u) << "most kinds sound apart";
}

// With no record under the name, the result holds just the groan passed in, so a kind can be added
// before it has a voice of its own.
TEST(ZombieKindVoices, AKindWithoutAVoiceRecordGroansItsOneGroan) {
    EXPECT_EQ(ZombieVoice::GroansFor("NoSuchKind", "sounds/zombie_groan_2"),
              std::vector<std::string>{"sounds/zombie_groan_2"});
}

// Collects the types of the loot lines whose chance is 100 or more. The set has to match exactly,
// so losing one of the three fails the test and so does another type becoming certain. Lines with
// a lower chance are ignored, and several sure lines of one type count once.
TEST(ZombieKindVoices, TheBossAlwaysPaysOutInTheArena) {
    HeadlessWorld w;
    PlayerStandIn links;
    GameObject* boss = Instantiate(Prefab("zombies/Boss"), Vector3(0, 0, 0), Quat::identity);
    auto* loot = boss->GetComponent<ZombieLootController>();
    ASSERT_NE(loot, nullptr);
    std::set<LootType> sure;
    for (const LootItemWithChance& line : loot->possibleLoot)
        if (line.ChanceToGet() >= 100.0f) sure.insert(line.ItemType());
    EXPECT_EQ(sure, (std::set<LootType>{LootType::Coin, LootType::Cash, LootType::AmmoBox}));
    EXPECT_FALSE(boss->GetComponent<ZombieAudioPlayer>()->clips.empty());
}

}  // namespace
}  // namespace gn::game
