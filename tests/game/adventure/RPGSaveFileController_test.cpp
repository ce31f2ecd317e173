// The adventure save in a scene: a first start, a save and a reload into a new scene,
// files of earlier builds, damaged files, failed writes, the death penalty and deletion.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "AdventureKit.h"
#include "game/arena/GameOverScreenController.h"
#include "game/frame/BinaryReader.h"
#include "game/frame/BinaryWriter.h"
#include "platform/Log.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;
using test::AdventureKit;
using test::Record;

namespace fs = std::filesystem;

// Replaces whatever the file held. The stream is a temporary that closes at the end of its
// statement, so the bytes are written out before a kit reads them.
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// Finds the copies set aside next to the save, by names that begin with RPGsave.rsf, the tag and a
// dash. The folder has to exist, as iterating over a missing one throws.
std::vector<std::string> Copies(const std::string& tag) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(RPGPlayerDataSerializer::SaveFilePath()))
        if (e.path().filename().string().rfind("RPGsave.rsf." + tag + "-", 0) == 0) out.push_back(e.path().string());
    return out;
}
std::vector<std::string> CorruptCopies() { return Copies("corrupt"); }

TEST(RPGSaveFileController, AFirstStartWritesANewAdventureAtOnce) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    // With default options the kit begins the adventure in its constructor, so the file is
    // expected as soon as this line is done.
    AdventureKit a(w, assets);
    auto stored = AdventureKit::Stored();
    ASSERT_TRUE(stored) << "the file exists after the first frame";
    EXPECT_EQ(stored->level, 1);
    EXPECT_EQ(stored->expGate, 10);
    EXPECT_EQ(stored->strength, 1);
    EXPECT_EQ(stored->endurance, 3);
    EXPECT_EQ(stored->money, 25) << "the player's authored money";
    EXPECT_EQ(std::vector<Weapons>(stored->unlockedWeapons.begin(), stored->unlockedWeapons.end()),
              (std::vector{Weapons::Katana}));
    EXPECT_EQ(stored->unlockedCraftableItems->Count(), 6);
    EXPECT_TRUE(stored->itemsInBase->Empty());
    EXPECT_TRUE(stored->craftingResources->Empty());
    EXPECT_TRUE(stored->ownedAbstractItems.Empty());
    // The file holds the item as an enum value, CannedFood, while the player's bag holds the
    // record named Can. Both sides are checked because each save and load converts between them.
    EXPECT_EQ(std::vector<Items>(stored->ownedItems.begin(), stored->ownedItems.end()), (std::vector{Items::CannedFood}));
    ASSERT_EQ(a.rig.stats->Items().size(), 1u);
    EXPECT_EQ(a.rig.stats->Items()[0], Record("Can"));
    // Both guns' damage replaced the defaults of their weapons.
    EXPECT_EQ(stored->weaponsLevels[0], a.rig.gun->BulletDamage());
    EXPECT_EQ(stored->weaponsLevels[1], a.shotgun->BulletDamage());
    EXPECT_EQ(stored->weaponsLevels[3], 1) << "a weapon without a gun keeps its level";
    EXPECT_EQ(stored->weaponsLevels[4], 2);
    EXPECT_TRUE(w.GetLog().Contains("NEW SAVE SUCCESS"));
    EXPECT_TRUE(RPGPlayerData::IsLoadedForScene());
}

TEST(RPGSaveFileController, WhatASceneSavedComesBackInTheNextOne) {
    gn::test::TestAssets assets;
    std::string dataDir;
    {
        HeadlessWorld w;
        AdventureKit a(w, assets);
        a.rig.stats->SetMoney(310);
        a.rig.stats->SetAmmunition({Ammunition(Weapons::Shotgun, 18), Ammunition(Weapons::Minigun, 200)});
        // The two stones lie on either side of the wood, so both the kind and the order of the
        // resources have to survive.
        a.rig.stats->SetItems({Record("MedKit"), Record("Stone"), Record("Wood"), Record("Stone")});
        a.shotgun->SetBulletDamage(7);
        a.night->SetNightsPassed(4);
        a.base->CurrentSurvivorsAtBase().Add(Survivors::Nurse);
        RPGPlayerData::Instance()->luck = 3;
        ASSERT_TRUE(a.save->SaveGameToFile());
        // The next scene reads the same data directory.
        dataDir = w.DataDir();
        // Copied while the first world still exists, so the files survive whatever becomes of its
        // folder. The second world has its own data directory, and they are copied there before
        // the kit starts.
        fs::copy(dataDir, dataDir + "-kept", fs::copy_options::recursive);
    }
    HeadlessWorld w;
    fs::copy(dataDir + "-kept", w.DataDir(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::remove_all(dataDir + "-kept");
    bool loaded = false;
    // No money of its own, so the 310 below can only have come from the file.
    AdventureKit a(w, assets, {.money = 0, .begin = false});
    // Connected before Begin(), because the load happens there and its event would be missed
    // afterwards. The connection is held in a variable so that it lasts through the call.
    EventConnection c = Connect(a.save->OnGameLoaded, [&] { loaded = true; });
    a.Begin();
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(w.GetLog().Contains("LOAD SUCCESS"));
    EXPECT_EQ(a.rig.stats->Money(), 310);
    EXPECT_EQ(a.rig.stats->GetAmmunition(),
              (std::vector{Ammunition(Weapons::Shotgun, 18), Ammunition(Weapons::Minigun, 200)}));
    // Each resource comes back as its own record, not as the first resource record.
    EXPECT_EQ(a.rig.stats->Items(), (std::vector{Record("MedKit"), Record("Stone"), Record("Wood"), Record("Stone")}));
    EXPECT_EQ(a.shotgun->BulletDamage(), 7);
    EXPECT_EQ(a.night->NightsPassed(), 4);
    // Follows from the four nights passed, which is what the file stores.
    EXPECT_EQ(a.night->CurrentNight(), 5);
    EXPECT_EQ(std::vector<Survivors>(a.base->CurrentSurvivorsAtBase().begin(), a.base->CurrentSurvivorsAtBase().end()),
              (std::vector{Survivors::Nurse}));
    EXPECT_EQ(RPGPlayerData::Instance()->luck, 3);
    // A load that fell back to a new adventure would log this, even if some of the values happened
    // to match.
    EXPECT_FALSE(w.GetLog().Contains("NEW SAVE SUCCESS"));
}

// A file written before furniture existed: no stock, schematics or furniture lists, and
// skills below today's starting values.
std::vector<uint8_t> OldAdventureFile() {
    BinaryGraph g;
    // The wrapper is the root and holds the record through one reference, the shape the loader
    // expects.
    BinaryRef wrapper = g.AddClass("RPGPlayerDataSerializer");
    BinaryRef data = g.AddClass("RPGPlayerData");
    g.AddReference(wrapper, "rpgPlayerData", BinaryType::Class("RPGPlayerData"), data);
    g.AddInt32(data, "level", 3);
    g.AddInt32(data, "currentExp", 5);
    g.AddInt32(data, "expGate", 30);
    // Strength 0 and endurance 1 lie below the starting values of 1 and 3 and have to be raised.
    // Agility 4 lies above its own and must stay.
    g.AddInt32(data, "strength", 0);
    g.AddInt32(data, "agility", 4);
    g.AddInt32(data, "luck", 0);
    g.AddInt32(data, "endurance", 1);
    g.AddInt32(data, "money", 12);
    // Two resources with no list saying which kind they are, so the loader has to fall back to a
    // default record for both.
    BinaryRef items = g.AddList(BinaryKind::Enum, "Items", {BinaryValue::Number(6), BinaryValue::Number(6)}, 2, 2);
    g.AddReference(data, "ownedItems", BinaryType::List(BinaryKind::Enum, "Items"), items);
    g.AddInt32(data, "nightsPassed", 2);
    g.SetRoot(wrapper);
    return BinaryWriter().Write(g);
}

TEST(RPGSaveFileController, AnOldFileGetsTheDefaultSchematicsAndRaisedSkillsAndKeepsThemOnTheNextSave) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    // Written before the kit is built, since the kit's constructor already loads the save.
    WriteFile(RPGPlayerDataSerializer::SaveFile(), OldAdventureFile());
    AdventureKit a(w, assets);
    RPGPlayerData* r = RPGPlayerData::Instance();
    ASSERT_TRUE(r->unlockedCraftableItems);
    EXPECT_EQ(r->unlockedCraftableItems->Count(), 6);
    EXPECT_EQ((*r->unlockedCraftableItems)[0], CraftableItems::CampSeatBlue);
    EXPECT_TRUE(r->craftingResources && r->craftingResources->Empty());
    EXPECT_TRUE(r->itemsInBase && r->itemsInBase->Empty());
    EXPECT_EQ(r->strength, 1) << "raised to the starting value";
    EXPECT_EQ(r->agility, 4);
    EXPECT_EQ(r->luck, 0) << "luck has no lower bound";
    EXPECT_EQ(r->endurance, 3);
    // Equal to the raised endurance of 3 and not the stored 1, so the skills are raised before the
    // health is worked out from them.
    EXPECT_EQ(a.rig.stats->MaxPlayerHealth(), 3);
    // Two resources without their kinds: both are the first resource record.
    EXPECT_EQ(a.rig.stats->Items(), (std::vector{Record("Wood"), Record("Wood")}));
    EXPECT_EQ(a.night->NightsPassed(), 2);
    // The defaults were filled in only in memory so far. Saving and reading the file again shows
    // that they become part of it.
    ASSERT_TRUE(a.save->SaveGameToFile());
    auto stored = AdventureKit::Stored();
    ASSERT_TRUE(stored);
    ASSERT_TRUE(stored->unlockedCraftableItems);
    EXPECT_EQ(stored->unlockedCraftableItems->Count(), 6);
    EXPECT_TRUE(stored->itemsInBase);
    EXPECT_TRUE(stored->craftingResources);
}

TEST(RPGSaveFileController, ADamagedFileIsKeptAsideAndANewAdventureBegins) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    const std::vector<uint8_t> garbage = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0x42};
    WriteFile(RPGPlayerDataSerializer::SaveFile(), garbage);
    AdventureKit a(w, assets);
    auto copies = CorruptCopies();
    // One copy exactly: neither lost to the new adventure's save nor set aside twice.
    ASSERT_EQ(copies.size(), 1u) << "the damaged file is kept, once";
    // The copy must match byte for byte, so nothing of the damaged file is changed on the way.
    EXPECT_EQ(Files::ReadAllBytes(copies[0]), garbage);
    EXPECT_TRUE(w.GetLog().ContainsSubstring("could not be read"));
    EXPECT_TRUE(w.GetLog().Contains("NEW SAVE SUCCESS"));
    auto stored = AdventureKit::Stored();
    ASSERT_TRUE(stored) << "a fresh adventure replaced it";
    EXPECT_EQ(stored->level, 1);
}

TEST(RPGSaveFileController, AFileWithWhatThisVersionDropsIsCopiedAsideBeforeItsFirstOverwrite) {
    struct Case {
        const char* what;
        // Edits the decoded graph in place before it is written back, so a case can hold what the
        // serializer would not produce.
        std::function<void(BinaryGraph&, BinaryRef record)> change;
        size_t copies;
    };
    const Case cases[] = {
        {"as this version writes it", [](BinaryGraph&, BinaryRef) {}, 0},
        {"a member of a later build", [](BinaryGraph& g, BinaryRef r) { g.AddInt32(r, "reputation", 12); }, 1},
        {"a value out of range",
         [](BinaryGraph& g, BinaryRef r) {
             // Members are found by name and not by position, so the edit does not depend on the
             // order in which the serializer writes them.
             for (auto& m : g.At(r).members)
                 if (m.name == "money") m.value.number = -50;
         },
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessWorld w;
        gn::test::TestAssets assets;
        std::string error;
        RPGPlayerData r;
        r.level = 2;
        r.expGate = 20;
        r.weaponsLevels = RPGPlayerDataSerializer::DefaultWeaponsLevels();
        // Encoded by the serializer, read back as a graph, changed and written again. All but the
        // one change is therefore as this version writes it, and the unchanged case must leave no
        // copy.
        auto graph = BinaryReader::Read(RPGPlayerDataSerializer::Encode(r), error);
        ASSERT_TRUE(graph) << error;
        // The root is the wrapper and its first member refers to the record, which is the object
        // the cases change.
        c.change(*graph, graph->At(graph->Root()).members[0].value.object);
        auto bytes = BinaryWriter().Write(*graph);
        WriteFile(RPGPlayerDataSerializer::SaveFile(), bytes);
        AdventureKit a(w, assets);
        EXPECT_EQ(RPGPlayerData::Instance()->level, 2) << "the file was read";
        ASSERT_TRUE(a.save->SaveGameToFile());
        // The second save would set aside another copy if the first had not settled the matter.
        ASSERT_TRUE(a.save->SaveGameToFile());
        auto kept = Copies("as-read");
        ASSERT_EQ(kept.size(), c.copies) << "once, however often it is saved";
        // The copy holds the bytes as they were before the first save, including what this version
        // drops.
        if (!kept.empty()) EXPECT_EQ(Files::ReadAllBytes(kept[0]), bytes);
    }
}

TEST(RPGSaveFileController, AFailedWriteIsNeitherLoggedNorAnnouncedAsASuccess) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    AdventureKit a(w, assets);
    int successes = 0;
    // Connected after the kit has begun, so the save of the new adventure is not counted and
    // successes starts at 0.
    EventConnection c = Connect(a.save->OnSaveSuccess, [&] { ++successes; });
    // A folder where the file should go: the write cannot replace it.
    fs::remove(RPGPlayerDataSerializer::SaveFile());
    // The folder has something in it, so it cannot simply be replaced by a file as an empty one
    // might be.
    fs::create_directories(RPGPlayerDataSerializer::SaveFile() + "/blocked");
    // The first start may already have logged successes, so the count must stay the same and need
    // not be zero.
    size_t before = w.GetLog().Count("SAVE SUCCESS");
    EXPECT_FALSE(a.save->SaveGameToFile());
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(w.GetLog().Count("SAVE SUCCESS"), before);
    EXPECT_TRUE(w.GetLog().ContainsSubstring("Could not save the adventure"));
    // Removes the folder with its contents. The next save succeeds and raises the event once, so a
    // failed write does not block later ones.
    fs::remove_all(RPGPlayerDataSerializer::SaveFile());
    EXPECT_TRUE(a.save->SaveGameToFile());
    EXPECT_EQ(successes, 1);
}

// The game-over window, in adventure mode, through the adventure's side of it.
TEST(RPGSaveFileController, DeathCostsTheExperienceOrTheWholeAdventure) {
    struct Case {
        bool permanent;
        bool fileLeft;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        HeadlessWorld w;
        gn::test::TestAssets assets;
        AdventureKit a(w, assets, {.permanentDeath = c.permanent});
        // Set away from zero, so that the loss of the experience shows, while level 4 and money 77
        // have to come through unchanged.
        RPGPlayerData::Instance()->currentExp = 9;
        RPGPlayerData::Instance()->level = 4;
        a.rig.stats->SetMoney(77);
        GameObject* window = w.Create("GameOver");
        // Switched off while the component is added and then on again, so the controller wakes
        // with the window complete, as when the game opens it.
        window->SetActive(false);
        window->AddComponent<GameOverScreenController>();
        window->SetActive(true);
        w.Step();
        auto stored = AdventureKit::Stored();
        // Decides the branch below: false and true for permanent death must give a file and no
        // file.
        ASSERT_EQ(stored.has_value(), c.fileLeft) << c.permanent;
        if (stored) {
            EXPECT_EQ(stored->currentExp, 0);
            EXPECT_EQ(stored->level, 4) << "the rest as it was at the death";
            EXPECT_EQ(stored->money, 77);
            EXPECT_TRUE(w.GetLog().Contains("DEATH PENALTY APPLIED"));
        } else {
            EXPECT_TRUE(w.GetLog().Contains("SAVE DELETED"));
            // Nothing later in this scene brings the adventure back.
            EXPECT_FALSE(a.save->SaveGameToFile());
            // A night's end normally saves, so it is the likeliest way for a deleted adventure to
            // come back. The file must still be missing afterwards.
            a.night->EndNightNow();
            a.StepUntilNightEnds();
            EXPECT_FALSE(fs::exists(RPGPlayerDataSerializer::SaveFile()));
        }
    }
}

}  // namespace
}  // namespace gn::game
