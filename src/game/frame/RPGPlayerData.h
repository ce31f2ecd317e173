// The adventure record: level, experience, skills, unlocked weapons and schematics,
// placed furniture and resource stock, and the mirror of the player's money, ammunition,
// inventory, night count and rescued survivors. One current record per process; the
// adventure save replaces it whole on load, so callers look it up each time.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "game/frame/Ammunition.h"
#include "game/frame/CraftingMaterialCost.h"
#include "game/frame/Enumerations.h"
#include "game/frame/GlobalVariables.h"
#include "game/frame/SavedList.h"
#include "platform/core/Object.h"

namespace gn::game {

// One furniture piece placed in the base.
struct CraftedPlacedItem {
    CraftableItems itemType{};
    SavedList<float> placedPosition;  // world x, y, z
    SavedList<float> placedRotation;  // Euler degrees x, y, z

    CraftableItems ItemType() const { return itemType; }
    void SetItemType(CraftableItems value) { itemType = value; }
    const SavedList<float>& PlacedPosition() const { return placedPosition; }
    void SetPlacedPosition(SavedList<float> value) { placedPosition = std::move(value); }
    const SavedList<float>& PlacedRotation() const { return placedRotation; }
    void SetPlacedRotation(SavedList<float> value) { placedRotation = std::move(value); }

    bool operator==(const CraftedPlacedItem&) const = default;
};

class RPGPlayerData {
public:
    // Null outside an adventure until the adventure save has created or loaded one.
    static RPGPlayerData* Instance() { return instance_.get(); }
    static void SetInstance(std::unique_ptr<RPGPlayerData> record) { instance_ = std::move(record); }

    // What the player's stats, movement and pickups read. The record may be stale (left
    // from an earlier adventure) or absent, so it counts only in an adventure and only
    // once the adventure save of the running scene has published it; until then, and
    // in every other mode, this is null and readers use neutral values or wait.
    static RPGPlayerData* LoadedForScene() {
        if (GlobalVariables::GameMode != GameMode::Adventure || !publisher_) return nullptr;
        return instance_.get();
    }
    static bool IsLoadedForScene() { return LoadedForScene() != nullptr; }
    // Called by the adventure save once the record is loaded or created for this scene;
    // the notice lasts as long as the publisher, so it ends with the scene.
    static void PublishLoadedForScene(const Object* publisher) { publisher_ = Ref<Object>(publisher); }

    int32_t level = 0;
    int32_t currentExp = 0;
    int32_t expGate = 0;
    int32_t strength = 0;
    int32_t agility = 0;
    int32_t luck = 0;
    int32_t endurance = 0;
    int32_t trainingPoints = 0;
    int32_t money = 0;
    SavedList<int32_t> weaponsLevels;
    SavedList<Weapons> unlockedWeapons;
    SavedList<Ammunition> ownedAmmunition;
    SavedList<Items> ownedItems;
    SavedList<AbstractItems> ownedAbstractItems;
    SavedList<Survivors> unlockedSurvivors;
    int32_t nightsPassed = 0;
    // Adventures begun before furniture existed stored none of these three; the adventure
    // save supplies them on load, so they are absent only between reading and correcting.
    std::optional<SavedList<CraftedPlacedItem>> itemsInBase;
    std::optional<SavedList<CraftingMaterialCost>> craftingResources;
    std::optional<SavedList<CraftableItems>> unlockedCraftableItems;
    // The resource of every carried Items::Resources entry of ownedItems, in order: the
    // kind alone cannot tell wood from stone. Stored only while resources are carried.
    std::optional<SavedList<gn::game::CraftingResources>> ownedResourceKinds;

    int32_t Level() const { return level; }
    void SetLevel(int32_t v) { level = v; }
    int32_t CurrentExp() const { return currentExp; }
    void SetCurrentExp(int32_t v) { currentExp = v; }
    int32_t ExpGate() const { return expGate; }
    void SetExpGate(int32_t v) { expGate = v; }
    int32_t Strength() const { return strength; }
    void SetStrength(int32_t v) { strength = v; }
    int32_t Agility() const { return agility; }
    void SetAgility(int32_t v) { agility = v; }
    int32_t Luck() const { return luck; }
    void SetLuck(int32_t v) { luck = v; }
    int32_t Endurance() const { return endurance; }
    void SetEndurance(int32_t v) { endurance = v; }
    int32_t TrainingPoints() const { return trainingPoints; }
    void SetTrainingPoints(int32_t v) { trainingPoints = v; }
    int32_t Money() const { return money; }
    void SetMoney(int32_t v) { money = v; }
    SavedList<int32_t>& WeaponsLevels() { return weaponsLevels; }
    SavedList<Weapons>& UnlockedWeapons() { return unlockedWeapons; }
    SavedList<Ammunition>& OwnedAmmunition() { return ownedAmmunition; }
    SavedList<Items>& OwnedItems() { return ownedItems; }
    SavedList<AbstractItems>& OwnedAbstractItems() { return ownedAbstractItems; }
    SavedList<Survivors>& UnlockedSurvivors() { return unlockedSurvivors; }
    int32_t NightsPassed() const { return nightsPassed; }
    void SetNightsPassed(int32_t v) { nightsPassed = v; }
    std::optional<SavedList<CraftedPlacedItem>>& ItemsInBase() { return itemsInBase; }
    // Get: the plain name is the resource enumeration.
    std::optional<SavedList<CraftingMaterialCost>>& GetCraftingResources() { return craftingResources; }
    std::optional<SavedList<CraftableItems>>& UnlockedCraftableItems() { return unlockedCraftableItems; }
    std::optional<SavedList<gn::game::CraftingResources>>& OwnedResourceKinds() { return ownedResourceKinds; }

    bool operator==(const RPGPlayerData&) const = default;

private:
    static inline std::unique_ptr<RPGPlayerData> instance_;
    static inline Ref<Object> publisher_;
};

}  // namespace gn::game
