// Zombie kinds are records in assets/data/zombies/: the arena's list and the kinds'
// prefabs come from them, and a broken record stops the game with its file and field.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/arena/GameController.h"
#include "game/frame/GlobalVariables.h"
#include "game/spawning/ZombieSpawnController.h"
#include "game/zombies/BaseZombieController.h"
#include "game/zombies/ZombieGameLinks.h"
#include "game/zombies/ZombieHealth.h"
#include "game/zombies/ZombieKind.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/AssetError.h"
#include "platform/core/DataAssets.h"
#include "platform/core/PrefabLibrary.h"
#include "platform/core/Transform.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Model.h"
#include "support/HeadlessWorld.h"
#include "support/Process.h"
#include "support/TestAssets.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;
using gn::test::MakeTempDir;
using gn::test::RunProcess;
using gn::test::TestAssets;

// A kind no shipped record has, wearing the runner's body, first in the arena's list.
const char* const kGhoul = R"({
 "type": "ZombieKind",
 "model": "zombies/Runner",
 "healthPoints": 7,
 "baseWalkingSpeed": 2.5,
 "contactDamage": 2,
 "zombiePoints": 40,
 "width": 1.3,
 "height": 1.2,
 "groanSound": "sounds/zombie_groan_2",
 "spawnChance": 3,
 "unlockOrder": 0
})";

// Records are cached for the whole process; each test reads its own assets afresh.
class ZombieKinds : public ::testing::Test {
protected:
    // The cache is dropped on both sides of a test: before it, so records read by an earlier test
    // do not hide the ones written here, and after it, so a Ghoul does not reach whatever runs
    // next in the process.
    void SetUp() override { DataAssets::UnloadAllForTests(); }
    void TearDown() override { DataAssets::UnloadAllForTests(); }
};

// Runs the whole path from a record on disk to a living zombie: the file is written, the Main
// scene is loaded, and the arena's own spawner is then asked for its list and for spawns.
TEST_F(ZombieKinds, ANewRecordJoinsTheArenaAndIsWhatItSpawns) {
    HeadlessWorld w(0.02f);
    TestAssets assets;
    assets.CopyGameAssets();
    // Has to be written before the scene loads, because the arena takes its kinds from the records
    // when it starts and the records stay cached afterwards.
    assets.Write("data/zombies/Ghoul.json", kGhoul);
    ZombieGameLinks::Reset();
    GlobalVariables::GameMode = GameMode::Arena;
    w.LoadScene("Main");
    w.Step(3);
    ZombieSpawnController* spawner = GameController::Instance()->ZombieSpawnerController();
    const auto& list = spawner->zombiesList;
    ASSERT_EQ(list.size(), 20u) << "the twelve shipped kinds, the seven variants and the new one";
    EXPECT_EQ(list[0].Zombie()->Name(), "Ghoul");
    EXPECT_EQ(list[0].SpawnChance(), 3);
    EXPECT_EQ(list[1].Zombie()->Name(), "Bellhop") << "the shipped kinds keep their order behind it";
    EXPECT_EQ(list[2].Zombie()->Name(), "Sprinter") << "a variant comes with the kind it names";
    // Entry 2 is a variant of entry 1, so both must wait for the same number of bosses; a variant
    // does not take an unlock step of its own.
    EXPECT_EQ(list[2].unlockedAfterBosses, list[1].unlockedAfterBosses);
    EXPECT_EQ(list.back().Zombie()->Name(), "Runner");
    // Despite its name this total is the sum of the spawn weights, not of the points paid. Ghoul's
    // spawnChance gives the 3, and the sum is 138, so changing the weight of a shipped record
    // changes this number too.
    EXPECT_EQ(spawner->TotalZombiePoints(), 3 + 74 + 61);

    // With no boss slain only the first kind of the list comes.
    for (int i = 0; i < 5; ++i) {
        // No seed is needed. With no boss slain the draw covers only Ghoul's weight of 3, so the
        // draws 0, 1 and 2 all land on it and each of the five spawns must show the record's
        // values.
        GameObject* z = spawner->SpawnZombie();
        ASSERT_NE(z, nullptr);
        EXPECT_EQ(z->GetComponent<BaseZombieController>()->ZombiePoints(), 40);
        EXPECT_EQ(z->GetComponent<BaseZombieController>()->ContactDamage(), 2);
        EXPECT_FLOAT_EQ(z->GetComponent<BaseZombieController>()->BaseWalkingSpeed(), 2.5f);
        EXPECT_EQ(z->GetComponent<ZombieHealth>()->MaxHealthPoints(), 7);
        EXPECT_EQ(z->GetComponent<Model>()->model, "zombies/Runner");
    }
}

// Asks the prefab library directly, with no scene loaded, so it checks only how a record turns
// into a prefab: sizes scaled by width and height, and the look taken from the model field.
TEST_F(ZombieKinds, TheKindsPrefabFollowsItsBuildAndWearsItsOwnModel) {
    HeadlessWorld w;
    TestAssets assets;
    assets.CopyGameAssets();
    assets.Write("data/zombies/Ghoul.json", kGhoul);
    GameObject* ghoul = w.GetWorld().GetSystem<PrefabLibrary>().Get("zombies/Ghoul");
    ASSERT_NE(ghoul, nullptr);
    EXPECT_EQ(ghoul->Name(), "Ghoul");
    EXPECT_EQ(ghoul->Tag(), "Zombie");
    auto* collider = ghoul->GetComponent<CapsuleCollider>();
    ASSERT_NE(collider, nullptr);
    // Height 1.2 and width 1.3: 1.85 x 1.2 tall, 0.45 x 1.3 round, centred half-way up.
    EXPECT_FLOAT_EQ(collider->Height(), 2.22f);
    EXPECT_FLOAT_EQ(collider->Radius(), 0.585f);
    EXPECT_FLOAT_EQ(collider->Center().y, 1.11f);
    // Both heights grow with the record's height of 1.2 and ignore its width: 2.3 x 1.2 = 2.76 for
    // the damage indicator, and 1.25 x 1.2 = 1.5 for HitBlood below.
    EXPECT_FLOAT_EQ(ghoul->GetComponent<ZombieHealth>()->damageIndicatorPositionOffset.y, 2.76f);
    EXPECT_FLOAT_EQ(ghoul->GetTransform()->Find("HitBlood")->LocalPosition().y, 1.5f);
    auto* groan = ghoul->GetTransform()->Find("Groan")->GetGameObject()->GetComponent<AudioSource>();
    EXPECT_FLOAT_EQ(groan->pitch, 0.97f) << "bigger bodies groan lower";
    // The parts are the runner's, not those of the body the shared prefab shows.
    auto* model = ghoul->GetComponent<Model>();
    // The runner's own prefab is the yardstick, since Ghoul's record names the same model.
    GameObject* runner = w.GetWorld().GetSystem<PrefabLibrary>().Get("zombies/Runner");
    std::vector<MeshRenderer*> mine = model->PartRenderers(), theirs = runner->GetComponent<Model>()->PartRenderers();
    // An ASSERT, because the loop below indexes both lists with one counter and would read past
    // the end of a shorter one.
    ASSERT_EQ(mine.size(), theirs.size());
    // Two empty lists would also be equal in size, and the loop would then pass without comparing
    // anything.
    ASSERT_FALSE(mine.empty());
    for (size_t i = 0; i < mine.size(); ++i) EXPECT_EQ(mine[i]->sharedMaterial, theirs[i]->sharedMaterial);
    // The loop above sees only what PartRenderers returns. Counting all the renderers found under
    // both prefabs also catches a stray one that the model does not list as its part.
    EXPECT_EQ(ghoul->GetComponentsInChildren<MeshRenderer>(true).size(),
              runner->GetComponentsInChildren<MeshRenderer>(true).size())
        << "no part of another body is left over";
}

// Each broken record stops the load with a message naming the record's file and the field.
TEST_F(ZombieKinds, ABrokenRecordNamesItsFileAndField) {
    // One way to break the Ghoul record, and what the error message has to say about it.
    struct Case {
        const char* what;
        // Only the first occurrence of from is replaced. An empty to removes a field, and
        // repeating the type line with something behind it adds one.
        std::string from, to;  // text of the Ghoul record replaced
        // Text the message must contain. It is usually the field's name, but an unknown model is
        // reported by its value, so that case looks for zombies/Nobody.
        const char* field;
        // A second text the message must contain. For a place already taken it is the other
        // record's file, so both files have to be named.
        const char* problem;
    };
    // Each edit leaves valid JSON, so the failure comes from checking the record and not from
    // parsing it. Renaming contactDamage breaks two rules at once, a missing field and an unknown
    // one, and the message must name the misspelling.
    const Case cases[] = {
        {"missing number", "\"healthPoints\": 7,\n", "", "healthPoints", "missing"},
        {"no hit points", "\"healthPoints\": 7", "\"healthPoints\": 0", "healthPoints", "at least 1"},
        {"text for a number", "\"baseWalkingSpeed\": 2.5", "\"baseWalkingSpeed\": \"fast\"", "baseWalkingSpeed",
         "expected a number"},
        {"standing still", "\"baseWalkingSpeed\": 2.5", "\"baseWalkingSpeed\": 0", "baseWalkingSpeed", "above 0"},
        {"misspelt field", "\"contactDamage\"", "\"contactDamge\"", "contactDamge", "unknown field"},
        {"negative weight", "\"spawnChance\": 3", "\"spawnChance\": -2", "spawnChance", "negative"},
        {"no body", "\"model\": \"zombies/Runner\",\n", "", "model", "missing"},
        {"no such model", "zombies/Runner", "zombies/Nobody", "zombies/Nobody", "unknown model"},
        {"no such prefab", "\"type\": \"ZombieKind\",", "\"type\": \"ZombieKind\", \"prefab\": \"zombies/Nothing\",",
         "prefab", "zombies/Nothing"},
        {"a place taken", "\"unlockOrder\": 0", "\"unlockOrder\": 10", "unlockOrder", "Bellhop.json"},
        {"arriving with no kind", "\"type\": \"ZombieKind\",",
         "\"type\": \"ZombieKind\", \"unlocksWith\": \"zombies/Nobody\",", "unlocksWith", "zombies/Nobody"},
        {"a trait the prefab lacks", "\"type\": \"ZombieKind\",",
         "\"type\": \"ZombieKind\", \"traits\": {\".\": {\"Teleport\": {\"teleportTime\": 3}}},", "traits",
         "Teleport"},
        {"traits that are no object", "\"type\": \"ZombieKind\",", "\"type\": \"ZombieKind\", \"traits\": 4,",
         "traits", "expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs once for the whole test, not once per case, so without this the second case
        // would be answered from the records of the first.
        DataAssets::UnloadAllForTests();
        HeadlessWorld w;
        TestAssets assets;
        assets.CopyGameAssets();
        std::string text = kGhoul;
        size_t at = text.find(c.from);
        // Guards the table against edits of kGhoul: text that no longer occurs there would make
        // replace throw instead of telling which case is stale.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        assets.Write("data/zombies/Ghoul.json", text);
        // Listing the kinds and building their prefabs both stand inside the try, so a case passes
        // whichever of the two steps finds the fault.
        try {
            // What the arena does when it starts: every kind in order, then each prefab.
            for (const ZombieKind* kind : ZombieKind::ArenaOrder("zombies"))
                w.GetWorld().GetSystem<PrefabLibrary>().Get(kind->PrefabName());
            // Reached only when nothing was thrown. An exception other than AssetError is not
            // caught here and fails the test as well.
            ADD_FAILURE() << "the broken record was taken";
        } catch (const AssetError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find("data/zombies/Ghoul.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.field), std::string::npos) << message;
            EXPECT_NE(message.find(c.problem), std::string::npos) << message;
        }
    }
}

// Runs the real program as a child process, because its exit status and error output can only be
// seen from outside. The record holds text where healthPoints needs a number.
TEST_F(ZombieKinds, TheGameStopsWithStatusTwoOnABrokenRecord) {
    TestAssets assets;
    assets.CopyGameAssets();
    assets.Write("data/zombies/Tourist.json", R"({"type": "ZombieKind", "model": "zombies/Tourist",
        "healthPoints": "lots", "baseWalkingSpeed": 1.5, "contactDamage": 1, "zombiePoints": 12,
        "groanSound": "sounds/zombie_groan_2", "spawnChance": 8, "unlockOrder": 20})");
    // One temporary folder serves as both data and config directory, which keeps the run away from
    // the player's real files.
    std::string data = MakeTempDir("gravenight-kinds");
    auto r = RunProcess({GN_BINARY, "--headless", "--scene", "Main", "--frames", "5", "--assets-dir", assets.Root(),
                         "--data-dir", data, "--config-dir", data});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("data/zombies/Tourist.json"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("healthPoints"), std::string::npos) << r.err;
    // The checks above are EXPECTs, which let the test go on, so the folder is removed even when
    // one of them fails.
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace gn::game
