/*
 * Moves adventure progress between the live scene objects, the current RPGPlayerData record and
 * the disk. Start either loads, pushing the record's values out to the stats, night controller,
 * base and guns, or builds a fresh record. SaveGameToFile goes the other way and gathers live
 * values into the record before writing; figures it does not gather, such as experience, are
 * written as the record holds them. Once the save is deleted for good, saveDeleted_ blocks further
 * writes. Scene objects are looked up when needed, and a missing one is skipped.
 */
#include "game/adventure/RPGSaveFileController.h"

#include <memory>
#include <string>

#include "game/adventure/PlayerBaseController.h"
#include "game/adventure/RPGameController.h"
#include "game/combat/WeaponEquipper.h"
#include "game/crafting/CraftingController.h"
#include "game/frame/MiscItem.h"
#include "game/frame/MiscItemResource.h"
#include "game/frame/RPGPlayerData.h"
#include "game/frame/RPGPlayerDataSerializer.h"
#include "game/player/EasyStats.h"
#include "game/player/Player.h"
#include "game/player/PlayerGear.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/core/DataAssetTraits.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"

namespace gn::game {

GN_REGISTER(RPGSaveFileController)

void RPGSaveFileController::Fields(FieldList& f) {
    f.Add("startingStrengthValue", &RPGSaveFileController::startingStrengthValue)
        .Add("startingAgilityValue", &RPGSaveFileController::startingAgilityValue)
        .Add("startingEnduranceValue", &RPGSaveFileController::startingEnduranceValue)
        .Add("miscItemList", &RPGSaveFileController::miscItemList);
}

// Stops at the first bad value. Endurance must be at least 1 because ReadjustBadValues uses it as
// the player's maximum health. The item list may be empty, but a null entry is refused.
void RPGSaveFileController::OnValidate() {
    if (startingStrengthValue < 0) throw ValidationFailure("startingStrengthValue: must not be negative");
    if (startingAgilityValue < 0) throw ValidationFailure("startingAgilityValue: must not be negative");
    if (startingEnduranceValue < 1) throw ValidationFailure("startingEnduranceValue: must be at least 1");
    for (size_t i = 0; i < miscItemList.size(); ++i)
        if (!miscItemList[i]) throw ValidationFailure("miscItemList[" + std::to_string(i) + "]: names no item");
}

namespace {

// The player's own stats come first; the scene is searched when there is no player or it has none.
// The result can still be null, so callers check it.
EasyStats* TheStats() {
    if (Player* p = Player::Instance())
        if (EasyStats* s = p->Stats()) return s;
    return FindObjectOfType<EasyStats>();
}

// The gun on a weapon's model (the melee weapon's too); null for a model without one.
PlayerGun* GunOf(const WeaponContainer& entry) {
    GameObject* model = entry.WeaponModelRef();
    if (!model) return nullptr;
    if (auto* gun = model->GetComponent<PlayerGun>()) return gun;
    return model->GetComponentInChildren<PlayerGun>(true);
}

// Null without stats or when the equipper is not a WeaponEquipper; EachWeaponLevel then does
// nothing.
const WeaponEquipper* TheWeapons(EasyStats* stats) {
    return stats ? dynamic_cast<const WeaponEquipper*>(stats->GetWeaponEquipper()) : nullptr;
}

// Calls fn(gun, record, index) for every carried weapon that has a gun and a level in the
// record, `index` being its entry in the record's weapon levels.
template <class Fn>
void EachWeaponLevel(Fn fn) {
    RPGPlayerData* r = RPGPlayerData::Instance();
    const WeaponEquipper* weapons = TheWeapons(TheStats());
    if (!r || !weapons) return;
    for (const WeaponContainer& entry : weapons->WeaponList()) {
        PlayerGun* gun = GunOf(entry);
        int32_t index = EnumValue(entry.Weapon());
        // The record can hold fewer levels than there are weapons. With 5 entries, a weapon whose
        // enum value is 5 is passed over, so its gun keeps its own damage on a load.
        if (!gun || index >= r->weaponsLevels.Count()) continue;
        fn(*gun, *r, index);
    }
}

}  // namespace

// The game-over side reaches this object through the installed service, so OnDestroy has to take
// it out again.
void RPGSaveFileController::Awake() { ArenaServices::adventureDeath.Install(this); }
void RPGSaveFileController::OnDestroy() { ArenaServices::adventureDeath.Uninstall(this); }

void RPGSaveFileController::Start() {
    // A load is tried only when a file exists, and a failed one falls through to a new adventure.
    if (RPGPlayerDataSerializer::SaveExists() && LoadSaveFile()) return;
    InitiateNewSaveFile();
}

bool RPGSaveFileController::LoadSaveFile() {
    std::string error;
    // A failed read leaves the record it found; a stale one from another scene must not
    // stand in for this adventure, so the new empty one does until the file is read.
    RPGPlayerData::SetInstance(std::make_unique<RPGPlayerData>());
    if (!RPGPlayerDataSerializer::LoadFromFile(&error)) {
        std::string path = RPGPlayerDataSerializer::SaveFile();
        // The damaged file is moved before returning false, because Start then begins a new
        // adventure and writes its save.
        std::string aside = Files::KeepAside(path, true);
        if (aside.empty())
            Log::Error("The adventure save {} could not be read ({}) nor moved aside; a new adventure begins", path, error);
        else
            Log::Warn("The adventure save {} could not be read ({}); it was kept as {} and a new adventure begins", path,
                      error, aside);
        return false;
    }
    RPGPlayerData& record = *RPGPlayerData::Instance();
    RPGPlayerData::PublishLoadedForScene(this);
    if (EasyStats* stats = TheStats()) {
        // What is restored to live objects here is read back from them by SaveGameToFile. A value
        // left out would be overwritten in the record by the scene's own at the next save.
        stats->SetAmmunition(std::vector<Ammunition>(record.ownedAmmunition.begin(), record.ownedAmmunition.end()));
        stats->SetItems(ConvertItemEnumsToItemsList(record.ownedItems,
                                                    record.ownedResourceKinds ? &*record.ownedResourceKinds : nullptr));
    }
    if (RPGameController* night = RPGameController::Instance()) night->SetNightsPassed(record.nightsPassed);
    if (EasyStats* stats = TheStats()) stats->SetMoney(record.money);
    if (PlayerBaseController* base = PlayerBaseController::Instance())
        base->SetCurrentSurvivorsAtBase(record.unlockedSurvivors);
    LoadWeaponValues();
    Log::Info("LOAD SUCCESS");
    // The order matters: absent lists are filled in first, so listeners of OnGameLoaded find them,
    // and the base has already received its survivors. Correction follows the event and may change
    // the stats once more.
    TryCorrectingOldSaveErrors();
    OnGameLoaded();
    ReadjustBadValues();
    return true;
}

// The record is made current before the later steps, since TryCorrectingOldSaveErrors and
// SaveGameToFile both work on the current record. Saving straight away puts the new adventure on
// disk before anything is played.
void RPGSaveFileController::InitiateNewSaveFile() {
    auto fresh = std::make_unique<RPGPlayerData>();
    RPGPlayerData& r = *fresh;
    r.nightsPassed = 0;
    r.level = 1;
    r.expGate = 10;
    r.currentExp = 0;
    r.strength = startingStrengthValue;
    r.agility = startingAgilityValue;
    r.luck = 0;
    r.endurance = startingEnduranceValue;
    r.trainingPoints = 0;
    r.unlockedWeapons.Add(Weapons::Katana);
    r.weaponsLevels = RPGPlayerDataSerializer::DefaultWeaponsLevels();
    RPGPlayerData::SetInstance(std::move(fresh));
    RPGPlayerData::PublishLoadedForScene(this);
    // The live inventory, not the record: the save step mirrors it.
    if (EasyStats* stats = TheStats(); stats && !miscItemList.empty()) stats->Items().push_back(miscItemList.front());
    TryCorrectingOldSaveErrors();
    if (SaveGameToFile()) Log::Info("NEW SAVE SUCCESS");
}

// Fills in only what is absent. A list that exists but is empty stays empty, so the six default
// craftable items are not handed out again to a record that already has its own list.
void RPGSaveFileController::TryCorrectingOldSaveErrors() {
    RPGPlayerData* r = RPGPlayerData::Instance();
    if (!r) return;
    if (!r->craftingResources) r->craftingResources.emplace();
    if (!r->unlockedCraftableItems) {
        r->unlockedCraftableItems.emplace();
        for (CraftableItems c : {CraftableItems::CampSeatBlue, CraftableItems::BarrelGreen, CraftableItems::Campfire,
                                 CraftableItems::Desk, CraftableItems::Mattress, CraftableItems::TentGreen})
            r->unlockedCraftableItems->Add(c);
    }
    if (!r->itemsInBase) r->itemsInBase.emplace();
}

// Raises figures below the authored start and leaves higher ones alone. Endurance also drives
// health: with a start of 3 and a stored 1, the record becomes 3 and both maximum and current
// health are set to 3.
void RPGSaveFileController::ReadjustBadValues() {
    RPGPlayerData* r = RPGPlayerData::Instance();
    if (!r) return;
    if (r->strength < startingStrengthValue) r->strength = startingStrengthValue;
    if (r->agility < startingAgilityValue) r->agility = startingAgilityValue;
    if (r->endurance < startingEnduranceValue) {
        r->endurance = startingEnduranceValue;
        if (EasyStats* stats = TheStats()) {
            stats->SetMaxPlayerHealth(startingEnduranceValue);
            stats->SetPlayerHealth(r->endurance);
        }
    }
}

bool RPGSaveFileController::SaveGameToFile() {
    if (saveDeleted_) {
        // Death was for good: writing now would bring the adventure back.
        Log::Info("The adventure was deleted for good in this scene; nothing is saved");
        return false;
    }
    RPGPlayerData* r = RPGPlayerData::Instance();
    if (!r) {
        Log::Error("Could not save the adventure: there is no current adventure");
        return false;
    }
    if (EasyStats* stats = TheStats()) {
        const std::vector<Ammunition>& ammo = stats->GetAmmunition();
        // The same stock keeps its stored list (and bytes); a changed one is copied whole.
        if (!std::equal(ammo.begin(), ammo.end(), r->ownedAmmunition.begin(), r->ownedAmmunition.end()))
            r->ownedAmmunition = SavedList<Ammunition>(ammo);
        r->ownedItems = ConvertItemsToEnumList(stats->Items());
        // One kind is stored for each Resources item, in inventory order, because loading pairs
        // them by position. An item of that type that is no MiscItemResource still adds an entry,
        // Junk, or the kinds after it would shift. Without resources the optional stays unset.
        r->ownedResourceKinds.reset();
        for (const MiscItem* item : stats->Items()) {
            if (!item || item->ItemType() != Items::Resources) continue;
            if (!r->ownedResourceKinds) r->ownedResourceKinds.emplace();
            auto* resource = item->Type().IsA(MiscItemResource::StaticType()) ? static_cast<const MiscItemResource*>(item)
                                                                               : nullptr;
            r->ownedResourceKinds->Add(resource ? resource->Resource() : CraftingResources::Junk);
        }
    }
    if (RPGameController* night = RPGameController::Instance()) r->nightsPassed = night->NightsPassed();
    if (PlayerBaseController* base = PlayerBaseController::Instance()) r->unlockedSurvivors = base->CurrentSurvivorsAtBase();
    if (EasyStats* stats = TheStats()) r->money = stats->Money();
    SaveWeaponValues();
    // This has to be a named local: a temporary would be gone before SaveToFile runs.
    CraftingController::WrittenWithCarriedPieces carried;  // a piece in hands is written too
    if (!RPGPlayerDataSerializer::SaveToFile()) return false;
    Log::Info("SAVE SUCCESS");
    OnSaveSuccess();
    return true;
}

// Null entries are dropped here just as in the resource loop of SaveGameToFile, which keeps the
// two lists in step.
SavedList<Items> RPGSaveFileController::ConvertItemsToEnumList(const std::vector<const MiscItem*>& items) {
    SavedList<Items> kinds;
    for (const MiscItem* item : items)
        if (item) kinds.Add(item->ItemType());
    return kinds;
}

// Turns stored item types back into entries of miscItemList. Only a Resources item uses up a kind:
// for a resource, another item and a resource with kinds A and B, the first gets A, the second
// leaves nextKind at 1 and the third gets B.
std::vector<const MiscItem*> RPGSaveFileController::ConvertItemEnumsToItemsList(
    const SavedList<Items>& items, const SavedList<CraftingResources>* kinds) const {
    std::vector<const MiscItem*> out;
    int32_t nextKind = 0;
    for (Items kind : items) {
        const MiscItem* found = nullptr;
        if (kind == Items::Resources && kinds && nextKind < kinds->Count()) {
            CraftingResources wanted = (*kinds)[nextKind++];
            for (const MiscItem* m : miscItemList)
                if (m && m->ItemType() == kind && m->Type().IsA(MiscItemResource::StaticType()) &&
                    static_cast<const MiscItemResource*>(m)->Resource() == wanted) {
                    found = m;
                    break;
                }
        }
        // With no kind left, or none that matches, the first list entry of the same type stands
        // in. A type with no entry at all is dropped, so the result can be shorter than the input.
        if (!found)
            for (const MiscItem* m : miscItemList)
                if (m && m->ItemType() == kind) {
                    found = m;
                    break;
                }
        if (found) out.push_back(found);
    }
    return out;
}

// The stored level is the gun's bullet damage itself, so LoadWeaponValues can set it back without
// conversion.
void RPGSaveFileController::SaveWeaponValues() {
    EachWeaponLevel([](PlayerGun& gun, RPGPlayerData& r, int32_t index) {
        r.weaponsLevels.Set(index, gun.BulletDamage());
    });
}

void RPGSaveFileController::LoadWeaponValues() {
    EachWeaponLevel([](PlayerGun& gun, RPGPlayerData& r, int32_t index) {
        gun.SetBulletDamage(r.weaponsLevels[index]);
    });
}

// Without a night controller, death counts as not permanent.
bool RPGSaveFileController::IsDeathPermanent() const {
    RPGameController* night = RPGameController::Instance();
    return night && night->IsDeathPermanent();
}

void RPGSaveFileController::ForceDeleteSave() {
    // Set before the removal and whatever its outcome, so this component does not write the
    // adventure again even when the file could not be deleted.
    saveDeleted_ = true;
    RPGPlayerDataSerializer::TryDeletingSaveFile();
}

// Experience is cleared in the record alone. SaveGameToFile does not copy experience from a live
// object, so the zero reaches the file, along with the current money, items and ammunition.
void RPGSaveFileController::ApplyDeathPenalty() {
    if (RPGPlayerData* r = RPGPlayerData::Instance()) r->currentExp = 0;
    SaveGameToFile();
    Log::Info("DEATH PENALTY APPLIED");
}

}  // namespace gn::game
