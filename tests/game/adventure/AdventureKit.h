// An adventure scene built in code: the player, the night and save controllers on one
// object, the base's presence volume and the HUD's fade, in adventure mode and a fresh
// data directory. Inventory records are written as test assets.
#pragma once
#include <memory>
#include <string>

#include "game/adventure/PlayerBaseController.h"
#include "game/adventure/RPGSaveFileController.h"
#include "game/adventure/RPGameController.h"
#include "game/arena/CanvasController.h"
#include "game/arena/FadeInOutController.h"
#include "game/combat/WeaponEquipper.h"
#include "game/frame/GlobalVariables.h"
#include "game/frame/MiscItem.h"
#include "game/frame/RPGPlayerData.h"
#include "game/frame/RPGPlayerDataSerializer.h"
#include "platform/Files.h"
#include "platform/core/DataAssets.h"
#include "platform/core/Time.h"
#include "platform/localisation/Localisation.h"
#include "support/TestAssets.h"
#include "tests/game/player/PlayerFixture.h"

namespace gn::game::test {

// The inventory records every kit knows, the can first (a new adventure's first item).
inline void WriteAdventureItems(gn::test::TestAssets& assets) {
    // The night summaries' phrases, as shipped.
    auto phrases = Files::ReadAllText(std::string(GN_ASSETS_DIR) + "/text/adventure.json");
    // Without the shipped file an empty JSON object is written, so that the text asset still
    // exists and parses.
    assets.Write("text/adventure.json", phrases ? *phrases : "{}");
    // The file name is the key a record is fetched by, and itemName is separate from it:
    // MedKit.json holds an item called "Kit".
    assets.Write("data/misc/Can.json",
                 R"({"type": "MiscItem", "itemName": "Can", "itemDescription": "inv.can", "itemType": "CannedFood"})");
    assets.Write("data/misc/MedKit.json",
                 R"({"type": "MiscItem", "itemName": "Kit", "itemDescription": "inv.kit", "itemType": "MedKit"})");
    assets.Write("data/misc/Wood.json", R"({"type": "MiscItemResource", "itemName": "Wood", "itemDescription": "inv.wood",
        "itemType": "Resources", "resource": "Wood"})");
    assets.Write("data/misc/Stone.json", R"({"type": "MiscItemResource", "itemName": "Stone",
        "itemDescription": "inv.stone", "itemType": "Resources", "resource": "Stone"})");
}

// Takes the file name without its extension, so Record("MedKit") reads data/misc/MedKit.json. The
// files must have been written by WriteAdventureItems first.
inline const MiscItem* Record(const char* name) { return DataAssets::Get<MiscItem>(std::string("misc/") + name); }

struct AdventureOptions {
    int nightLength = 5;
    bool permanentDeath = false;
    int money = 25;
    // Whether the controllers start at once (else call Begin()).
    bool begin = true;
};

// Holds a reference to the world and plain pointers to objects created in it, so the world has to
// outlive the kit. It also sets and resets static state such as the game mode and the loaded
// assets, so two kits must not be alive at the same time.
struct AdventureKit {
    gn::test::HeadlessWorld& w;
    PlayerRig<> rig;
    GameObject* controllers = nullptr;
    RPGameController* night = nullptr;
    RPGSaveFileController* save = nullptr;
    PlayerBaseController* base = nullptr;
    WeaponEquipper* weapons = nullptr;
    GunController* shotgun = nullptr;
    CanvasController* hud = nullptr;
    GameObject* summary = nullptr;
    GameObject* fade = nullptr;

    // The comma expression runs Prepare before the rig is built. Member initialisers run ahead of
    // the constructor's body, so a call in the body would come too late for the rig to start in
    // adventure mode with the test's assets.
    AdventureKit(gn::test::HeadlessWorld& world, gn::test::TestAssets& assets, AdventureOptions o = {})
        : w(world), rig((Prepare(assets), world)) {
        rig.stats->money = o.money;
        // Two guns in the rack: the first one the rig carries, and a shotgun.
        GameObject* rack = w.Create("Rack", rig.object);
        // The rack is off while it is being filled, so that the equipper starts with its complete
        // weapon list. The HUD and the controllers below are built the same way.
        rack->SetActive(false);
        weapons = rack->AddComponent<WeaponEquipper>();
        GameObject* shotgunModel = w.Create("ShotgunModel", rack);
        shotgun = shotgunModel->AddComponent<GunController>();
        shotgun->useAmmo = false;
        // And a model without a gun, which the save passes over.
        GameObject* bareModel = w.Create("BareModel", rack);
        // The minigun entry points at the gun the rig already carries, so the rack and the player
        // share that one object.
        weapons->weaponList = {WeaponContainer(Weapons::Minigun, rig.gun->GetGameObject()),
                               WeaponContainer(Weapons::Shotgun, shotgunModel),
                               WeaponContainer(Weapons::Kalashnikov, bareModel)};
        rack->SetActive(true);
        rig.stats->weaponEquipper = Ref<PlayerWeapons>(weapons);

        GameObject* hudObject = w.Create("Hud");
        hudObject->SetActive(false);
        hud = hudObject->AddComponent<CanvasController>();
        summary = w.Create("NightSummary", hudObject);
        summary->SetActive(false);
        hud->nightSummaryWindow = Ref<GameObject>(summary);
        fade = w.Create("Fade", hudObject);
        hud->fadeInOut = Ref<FadeInOutController>(fade->AddComponent<FadeInOutController>());
        fade->SetActive(false);
        hudObject->SetActive(true);

        GameObject* baseObject = w.Create("Base");
        base = baseObject->AddComponent<PlayerBaseController>();

        controllers = w.Create("Night");
        // Stays off until Begin, so that a test which passes begin = false can still change the
        // night and save settings before the controllers start.
        controllers->SetActive(false);
        night = controllers->AddComponent<RPGameController>();
        save = controllers->AddComponent<RPGSaveFileController>();
        night->singleNightLength = o.nightLength;
        night->isDeathPermanent = o.permanentDeath;
        night->playerBase = Ref<PlayerBaseController>(base);
        save->startingStrengthValue = 1;
        save->startingAgilityValue = 1;
        save->startingEnduranceValue = 3;
        // These lookups need the files that Prepare wrote before the rig was built.
        save->miscItemList = {Record("Can"), Record("MedKit"), Record("Wood"), Record("Stone")};
        if (o.begin) Begin();
    }

    // Switches the controllers on and steps one frame, so that they have started when the test
    // goes on. The constructor has already called it unless begin was set to false.
    void Begin() {
        controllers->SetActive(true);
        w.Step();
    }

    ~AdventureKit() {
        // The end of a night sets the time scale to zero. Left that way, game time would stand
        // still in the next test as well.
        Time::timeScale = 1.0f;
        GlobalVariables::GameMode = GameMode::Arena;
        GlobalVariables::experienceMultiplier = 1;
        GlobalVariables::movementSpeedMultiplier = 1.0f;
        // Drops the player record and the loaded assets and texts, which came from this test's own
        // directory and must not be found by a later test.
        RPGPlayerData::SetInstance(nullptr);
        DataAssets::UnloadAllForTests();
        Localisation::Unload();
    }

    // Static, because it runs while the kit's members are still being built. Unloading comes
    // first, so that records cached by an earlier test do not hide the files written here.
    static void Prepare(gn::test::TestAssets& assets) {
        DataAssets::UnloadAllForTests();
        Localisation::Unload();
        WriteAdventureItems(assets);
        GlobalVariables::GameMode = GameMode::Adventure;
    }

    // Steps game time until the night has ended (or the limit passes).
    bool StepUntilNightEnds(float maxSeconds = 30.0f) {
        // Waits for both signs of a finished night, the state and the stopped clock. The limit is
        // turned into frames: at 1/60 s per frame, 30 seconds make about 1800. The result is false
        // when the limit passes first.
        return w.StepUntil([&] { return night->IsBetweenNights() && Time::timeScale == 0.0f; },
                           static_cast<int>(maxSeconds / w.FrameDelta()));
    }

    // Reads the save file from disk, not the live record, so a test sees what was really stored. A
    // missing file gives an empty result, and the text of a decoding error is not passed on.
    static std::optional<RPGPlayerData> Stored() {
        auto bytes = Files::ReadAllBytes(RPGPlayerDataSerializer::SaveFile());
        if (!bytes) return std::nullopt;
        std::string error;
        return RPGPlayerDataSerializer::Decode(*bytes, error);
    }
};

}  // namespace gn::game::test
