// A gun's numbers are its record in assets/data/guns/: the weapon models name it, and a
// broken record stops the load with its file and field.
#include <gtest/gtest.h>

#include "game/combat/GunController.h"
#include "game/combat/GunData.h"
#include "platform/core/AssetError.h"
#include "platform/core/DataAssets.h"
#include "platform/core/PrefabLibrary.h"
#include "platform/core/Transform.h"
#include "support/HeadlessWorld.h"
#include "support/TestAssets.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;
using gn::test::TestAssets;

// Loaded records stay cached for the whole process. Emptying the cache on both sides keeps a
// record written by one test from answering another's request for the same name. Record pointers
// must not be kept beyond a test.
class GunRecords : public ::testing::Test {
protected:
    void SetUp() override { DataAssets::UnloadAllForTests(); }
    void TearDown() override { DataAssets::UnloadAllForTests(); }
};

// Returns null when the player has no such weapon under WeaponHolder, or when the weapon carries
// no GunController; callers have to check.
GunController* GunOf(GameObject* player, const std::string& weapon) {
    Transform* t = player->GetTransform()->Find("WeaponHolder/" + weapon);
    return t ? t->GetGameObject()->GetComponent<GunController>() : nullptr;
}

TEST_F(GunRecords, ThePlayersGunsCarryTheirRecordsNumbers) {
    HeadlessWorld w;
    // This is the prefab's template and not an instance, so the numbers are those the load itself
    // put on the gun.
    GameObject* player = w.GetWorld().GetSystem<PrefabLibrary>().Get("Player");
    for (const char* weapon : {"Minigun", "Shotgun", "Kalashnikov", "Flamethrower"}) {
        SCOPED_TRACE(weapon);
        const GunData* record = DataAssets::Get<GunData>(std::string("guns/") + weapon);
        GunController* gun = GunOf(player, weapon);
        ASSERT_NE(gun, nullptr);
        // Addresses are compared: the gun must refer to the one cached record, not to a second
        // copy with equal numbers.
        EXPECT_EQ(gun->gunData, record);
        // The numbers are compared with the record and not with literals, so retuning a gun's data
        // does not break the test.
        EXPECT_EQ(gun->BulletDamage(), record->BulletDamage());
        EXPECT_EQ(gun->ShootingRate(), record->ShootingRate());
        EXPECT_EQ(gun->BulletSpeed(), record->BulletSpeed());
        EXPECT_EQ(gun->BulletSpread(), record->BulletSpread());
        EXPECT_EQ(gun->UseAmmo(), record->UseAmmo());
        EXPECT_EQ(gun->AmmoType(), record->AmmoType());
        EXPECT_EQ(gun->BulletsInClip(), record->BulletsInClip());
        EXPECT_EQ(gun->bulletsPerClip, record->BulletsPerClip());
        EXPECT_EQ(gun->reloadTime, record->ReloadTime());
    }
    // One fixed value is checked as well, because the comparisons above would also hold if gun and
    // record both kept the same default.
    EXPECT_EQ(DataAssets::Get<GunData>("guns/Shotgun")->AmmoType(), Weapons::Shotgun);
}

// A complete, valid record. The broken cases below cut or replace pieces of this exact text, so
// changing its spacing or values means changing their search strings too.
const char* const kPistol = R"({"type": "GunData", "bulletDamage": 4, "shootingRate": 0.3, "bulletSpeed": 900,
 "bulletSpread": 2, "ammoType": "Kalashnikov", "bulletsInClip": 12, "bulletsPerClip": 12, "reloadTime": 1.1})";

// Three layers are checked in order of strength: the record gives 4 damage, the scene's override
// makes it 9, and a change during play makes it 15.
TEST_F(GunRecords, AnOverrideOnAnInstanceBeatsTheRecordAndACopyKeepsItsNumbers) {
    HeadlessWorld w;
    TestAssets assets;
    // Record, prefab and scene name one another, so all three files must be written before the
    // scene is loaded.
    assets.Write("data/guns/Pistol.json", kPistol);
    assets.Write("prefabs/Pistol.json",
                 R"({"name": "Pistol", "components": [{"type": "GunController", "gunData": "guns/Pistol"}]})");
    assets.Write("scenes/Range.json", R"({"objects": [{"prefab": "Pistol", "name": "Loaded",
        "overrides": {".": {"GunController": {"bulletDamage": 9}}}}]})");
    w.LoadScene(assets.Root() + "/scenes/Range.json");
    auto* loaded = GameObject::Find("Loaded")->GetComponent<GunController>();
    EXPECT_EQ(loaded->BulletDamage(), 9) << "the scene's own number";
    EXPECT_EQ(loaded->bulletsPerClip, 12) << "the rest from the record";
    EXPECT_FLOAT_EQ(loaded->reloadTime, 1.1f);
    // A gun whose damage the game raised keeps it when copied.
    loaded->SetBulletDamage(15);
    // The copy must show 15. A result of 4 or 9 would mean that the record or the override had
    // been applied again while copying.
    GameObject* copy = Instantiate(loaded->GetGameObject(), Vector3(0.0f), Quat::identity);
    EXPECT_EQ(copy->GetComponent<GunController>()->BulletDamage(), 15);
}

// The error has to name three things: the record's file, the field and the kind of problem.
TEST_F(GunRecords, ABrokenRecordNamesItsFileAndField) {
    struct Case {
        const char* what;
        std::string from, to;  // text of the pistol record replaced
        const char* field;
        const char* problem;
    };
    const Case cases[] = {
        {"missing damage", "\"bulletDamage\": 4, ", "", "bulletDamage", "missing"},
        {"no pause between shots", "\"shootingRate\": 0.3", "\"shootingRate\": 0", "shootingRate", "above 0"},
        {"unknown ammunition", "\"Kalashnikov\"", "\"Slingshot\"", "ammoType", "Slingshot"},
        {"an empty clip to reload", "\"bulletsPerClip\": 12", "\"bulletsPerClip\": 0", "bulletsPerClip", "1 or more"},
        {"negative reload", "\"reloadTime\": 1.1", "\"reloadTime\": -3", "reloadTime", "negative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases all use the same record name, so without this a record cached in one round
        // could be used in the next and hide its broken file.
        DataAssets::UnloadAllForTests();
        HeadlessWorld w;
        TestAssets assets;
        std::string text = kPistol;
        size_t at = text.find(c.from);
        // If the search text no longer occurs in the pistol record, nothing would be broken and
        // the case would prove nothing, so the test stops here.
        ASSERT_NE(at, std::string::npos);
        // The text stays valid JSON after the replacement. The missing-damage case, for example,
        // removes the comma together with the field, so the error comes from checking the field
        // and not from parsing.
        text.replace(at, c.from.size(), c.to);
        assets.Write("data/guns/Pistol.json", text);
        assets.Write("prefabs/Pistol.json",
                     R"({"name": "Pistol", "components": [{"type": "GunController", "gunData": "guns/Pistol"}]})");
        try {
            // Asking for the prefab loads the gun and with it the record, so the error is expected
            // to pass out of this call; the next line runs only if nothing was thrown.
            w.GetWorld().GetSystem<PrefabLibrary>().Get("Pistol");
            ADD_FAILURE() << "the broken gun was taken";
        } catch (const AssetError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find("data/guns/Pistol.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.field), std::string::npos) << message;
            EXPECT_NE(message.find(c.problem), std::string::npos) << message;
        }
    }
}

// Which record a gun's numbers came from is the game's to know: a file that claimed
// it would stop the record from being applied.
TEST_F(GunRecords, NoFileSetsTheRecordAGunHasTaken) {
    HeadlessWorld w;
    TestAssets assets;
    // The record itself is valid, which leaves the extra field in the prefab as the only reason to
    // refuse the load.
    assets.Write("data/guns/Pistol.json", kPistol);
    assets.Write("prefabs/Pistol.json", R"({"name": "Pistol", "components": [{"type": "GunController",
        "gunData": "guns/Pistol", "appliedGunData": "guns/Pistol"}]})");
    try {
        w.GetWorld().GetSystem<PrefabLibrary>().Get("Pistol");
        ADD_FAILURE() << "the file was taken";
    } catch (const AssetError& e) {
        std::string message = e.what();
        // The blame must fall on the prefab's file, where the field was written, and not on the
        // gun record it names.
        EXPECT_NE(message.find("prefabs/Pistol.json"), std::string::npos) << message;
        EXPECT_NE(message.find("appliedGunData"), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace gn::game
