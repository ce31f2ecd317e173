// The progression windows under the window hub of the sample scene, an adventure record
// set up in code (a new adventure's values) and a player carrying the five weapons.
#pragma once
#include <memory>
#include <string>

#include "game/arena/CanvasController.h"
#include "game/combat/GunController.h"
#include "game/combat/WeaponEquipper.h"
#include "game/frame/GlobalVariables.h"
#include "game/frame/MiscItem.h"
#include "game/frame/RPGPlayerData.h"
#include "game/player/EasyStats.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerFixture.h"
#include "platform/core/DataAssets.h"
#include "platform/localisation/Localisation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/HeadlessWorld.h"

namespace gn::game::test {

inline const std::string kProgressionSample = std::string(GN_TEST_SCENES_DIR) + "/ProgressionSample.json";

// Sets up everything in the order the scene needs it: global values and language, the player
// record, the scene, the player, then two steps before the hub is looked up. The rig is declared
// after the world, so it is destroyed before the world it was built in.
struct ProgressionWorld {
    gn::test::HeadlessWorld w;
    RPGPlayerData* record = nullptr;
    std::unique_ptr<PlayerRig<>> rig;
    WeaponEquipper* equipper = nullptr;
    // Indexed by the numeric value of Weapons, so guns[0] is the minigun and guns[4] the katana.
    GunController* guns[5] = {};
    CanvasController* hub = nullptr;

    // withPlayer false leaves the scene without a player (what the stats then show).
    explicit ProgressionWorld(bool withPlayer = true) {
        // Kept so that the destructor can put back the mode that was set before this world.
        previousMode_ = GlobalVariables::GameMode;
        GlobalVariables::GameMode = GameMode::Adventure;
        GlobalVariables::experienceMultiplier = 1;
        GlobalVariables::movementSpeedMultiplier = 1.0f;
        Localisation::SetLanguage("English");
        auto fresh = std::make_unique<RPGPlayerData>();
        fresh->level = 1;
        fresh->expGate = 10;
        fresh->strength = 3;
        fresh->agility = 4;
        fresh->endurance = 4;
        fresh->unlockedWeapons.Add(Weapons::Minigun);
        // The raw pointer is taken before ownership moves to RPGPlayerData. It goes stale once
        // another record is installed.
        record = fresh.get();
        // Installed before the scene loads, so the scene's objects can already find a record.
        RPGPlayerData::SetInstance(std::move(fresh));
        w.LoadScene(kProgressionSample);
        RPGPlayerData::PublishLoadedForScene(w.Create("AdventureSave"));
        if (withPlayer) MakePlayer();
        w.Step(2);
        hub = CanvasController::Instance();
    }
    ~ProgressionWorld() {
        // This body runs before the members are destroyed, so the record is dropped while the
        // world still exists. The global values are reset so that the next test does not inherit
        // them.
        RPGPlayerData::SetInstance(nullptr);
        GlobalVariables::GameMode = previousMode_;
        GlobalVariables::experienceMultiplier = 1;
        GlobalVariables::movementSpeedMultiplier = 1.0f;
        Localisation::SetLanguage("English");
    }

    void MakePlayer() {
        rig = std::make_unique<PlayerRig<>>(w);
        rig->stats->maxHealthPoints = 30;
        rig->health->maxHealthPoints = 4;
        rig->health->SetHealthPoints(4);
        rig->stats->SetCharacterName("Gerald");
        equipper = rig->object->AddComponent<WeaponEquipper>();
        // The order must match the values of Weapons, because the index is cast to that type
        // below.
        const char* names[] = {"Minigun", "Shotgun", "Flamethrower", "Kalashnikov", "Katana"};
        for (int i = 0; i < 5; ++i) {
            GameObject* model = w.Create(names[i], rig->object);
            guns[i] = model->AddComponent<GunController>();
            guns[i]->useAmmo = false;
            // Each gun gets a different damage, 1 for the minigun up to 5 for the katana, so a
            // test can tell which gun a figure came from.
            guns[i]->SetBulletDamage(i + 1);
            model->SetActive(i == 0);
            equipper->weaponList.emplace_back(static_cast<Weapons>(i), model);
        }
        rig->stats->weaponEquipper = Ref<PlayerWeapons>(equipper);
        rig->stats->SetCurrentGun(guns[0]);
    }

    EasyStats& Stats() { return *rig->stats; }
    // An unset text reads as "(none)", so a missing reference shows up as a failed comparison
    // instead of a crash.
    static std::string TextOf(const Ref<Text>& t) { return t ? t->GetText() : "(none)"; }
    static const MiscItem* Item(const std::string& kind) { return DataAssets::Get<MiscItem>("miscitems/" + kind); }

private:
    GameMode previousMode_ = GameMode::Arena;
};

}  // namespace gn::game::test
