// The champions' numbers are one record, assets/data/champions/Champion.json, that every
// zombie's champion upgrade names.
#include <gtest/gtest.h>

#include "game/zombies/ChampionData.h"
#include "game/zombies/ChampionGenerator.h"
#include "platform/core/AssetError.h"
#include "platform/core/DataAssets.h"
#include "platform/core/PrefabLibrary.h"
#include "support/HeadlessWorld.h"
#include "support/TestAssets.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;
using gn::test::TestAssets;

// Data assets are held statically and outlive a test, so the fixture unloads them on both sides: a
// test starts without a record loaded by an earlier one, and leaves none of its own behind for a
// later one.
class ChampionRecord : public ::testing::Test {
protected:
    void SetUp() override { DataAssets::UnloadAllForTests(); }
    void TearDown() override { DataAssets::UnloadAllForTests(); }
};

// Loads the record directly, then compares it with what the generator inside two zombie prefabs
// holds. The pointer check shows that both refer to one shared object. The field checks show that
// the generator's own copies were filled from it, since those copies are separate members that
// could differ even when the pointer is right.
TEST_F(ChampionRecord, EveryKindsChampionUpgradeCarriesTheRecordsNumbers) {
    HeadlessWorld w;
    const ChampionData* record = DataAssets::Get<ChampionData>("champions/Champion");
    for (const char* kind : {"zombies/Bellhop", "zombies/Trucker"}) {
        SCOPED_TRACE(kind);
        GameObject* zombie = w.GetWorld().GetSystem<PrefabLibrary>().Get(kind);
        auto* champion = zombie->GetComponentInChildren<ChampionGenerator>(true);
        ASSERT_NE(champion, nullptr);
        EXPECT_EQ(champion->championData, record);
        EXPECT_EQ(champion->healthMultiplier, record->HealthMultiplier());
        EXPECT_EQ(champion->damageMultiplier, record->DamageMultiplier());
        EXPECT_EQ(champion->movementSpeedMultiplier, record->MovementSpeedMultiplier());
        EXPECT_EQ(champion->tankColor, record->TankColor());
        EXPECT_EQ(champion->berserkerColor, record->BerserkerColor());
        EXPECT_EQ(champion->tankScaleFactor, record->TankScaleFactor());
        EXPECT_EQ(champion->berserkerScaleFactor, record->BerserkerScaleFactor());
    }
}

// A valid record that the cases below break one field at a time. Their search strings must match
// this text exactly, spaces and quotes included, so a change here has to be repeated there.
const char* const kChampion = R"({"type": "ChampionData", "healthMultiplier": 3, "damageMultiplier": 2,
 "movementSpeedMultiplier": 1.3, "tankColor": "#3c5a8c", "berserkerColor": "#b4231e", "tankScaleFactor": 1.35,
 "berserkerScaleFactor": 1.12})";

// Each case swaps one piece of the good record's text, writes the result as the champion file and
// loads a prefab that refers to it. The load must throw an AssetError whose message holds the
// file's path, the field and the problem.
TEST_F(ChampionRecord, ABrokenRecordNamesItsFileAndField) {
    struct Case {
        const char* what;
        std::string from, to;  // text of the record replaced
        const char* field;
        const char* problem;
    };
    // In the missing colour case the searched text takes in the comma and space after the value,
    // so that what remains is still well-formed JSON and the error is about the field, not the
    // syntax.
    const Case cases[] = {
        {"a tank with no hit points", "\"healthMultiplier\": 3", "\"healthMultiplier\": 0", "healthMultiplier",
         "at least 1"},
        {"missing colour", "\"tankColor\": \"#3c5a8c\", ", "", "tankColor", "missing"},
        {"not a colour", "#b4231e", "crimson", "berserkerColor", "bad colour"},
        {"standing champions", "\"movementSpeedMultiplier\": 1.3", "\"movementSpeedMultiplier\": 0",
         "movementSpeedMultiplier", "above 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture unloads only between tests, while these cases share one test and one file
        // path. Without this, a record loaded earlier could stand in for the text just written.
        DataAssets::UnloadAllForTests();
        HeadlessWorld w;
        TestAssets assets;
        std::string text = kChampion;
        size_t at = text.find(c.from);
        // Stops the test if the search string no longer occurs in kChampion. Otherwise replace
        // would throw std::out_of_range, which says nothing about the cause.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        assets.Write("data/champions/Champion.json", text);
        assets.Write("prefabs/Walker.json", R"({"name": "Walker", "children": [{"name": "Champion",
            "components": [{"type": "ChampionGenerator", "championData": "champions/Champion"}]}]})");
        // Only the prefab is asked for. The record is reached through its championData reference,
        // so the error has to come out of the prefab's load.
        try {
            w.GetWorld().GetSystem<PrefabLibrary>().Get("Walker");
            ADD_FAILURE() << "the broken record was taken";
        } catch (const AssetError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find("data/champions/Champion.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.field), std::string::npos) << message;
            EXPECT_NE(message.find(c.problem), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace gn::game
