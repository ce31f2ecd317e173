/*
 * Small operations on state the game shares: the player-bullet pool, the adventure record and the
 * profile. Each call looks its target up anew and holds nothing between calls, so a missing target
 * ends it with nothing changed. Only unlocking a character writes to disk here; changes to the
 * adventure record stay in memory.
 */
#include "game/frame/Utilities.h"

#include "game/frame/Item.h"
#include "game/frame/OnHitEffectCarrier.h"
#include "game/frame/PlayerData.h"
#include "game/frame/PlayerDataSerializer.h"
#include "game/frame/PooledObjects.h"
#include "game/frame/RPGPlayerData.h"
#include "platform/Log.h"
#include "platform/core/GameObject.h"

namespace gn::game {

void Utilities::ApplyItemOnHitEffects(const Item* item) {
    if (!item || item->OnHitEffects().empty()) return;
    PooledObjects* pooled = PooledObjects::Instance();
    ObjectPool* bullets = pooled ? pooled->PlayerBullets() : nullptr;
    if (!bullets) {
        Log::Warn("no player-bullet pool: the on-hit effects of {} reach no bullet", item->Name());
        return;
    }
    // Set up this early in a scene, the pool may not have made its copies yet.
    bullets->MakeCopiesIfFirstActive();
    // Only direct children of the pool are visited, and the cast picks out whichever of their
    // components can carry effects.
    const auto children = bullets->GetTransform()->Children();
    for (OnHitEffects effect : item->OnHitEffects())
        for (Transform* child : children)
            for (auto& component : child->GetGameObject()->Components())
                if (auto* carrier = dynamic_cast<IOnHitEffectCarrier*>(component.get()))
                    carrier->CarriedOnHitEffects().push_back(effect);
}

int Utilities::GetResourcesAmount(CraftingResources resource) {
    RPGPlayerData* record = RPGPlayerData::Instance();
    if (!record || !record->GetCraftingResources()) return 0;
    for (const CraftingMaterialCost& entry : *record->GetCraftingResources())
        if (entry.ResourceType() == resource) return entry.RequiredAmount();
    return 0;
}

bool Utilities::AddResourcesToChest(CraftingResources resource, int units) {
    RPGPlayerData* record = RPGPlayerData::Instance();
    if (!record) return false;
    // Old saves can lack this list altogether, so it is created empty before anything is stored.
    if (!record->GetCraftingResources()) record->GetCraftingResources().emplace();
    SavedList<CraftingMaterialCost>& stock = *record->GetCraftingResources();
    for (int32_t i = 0; i < stock.Count(); ++i)
        if (stock[i].ResourceType() == resource) {
            // The list hands its elements out read-only, so the whole entry is replaced: 5 units
            // held and 3 added are stored as 8.
            stock.Set(i, CraftingMaterialCost(resource, stock[i].RequiredAmount() + units));
            return true;
        }
    stock.Add(CraftingMaterialCost(resource, units));
    return true;
}

void Utilities::UnlockWeapon(Weapons weapon) {
    RPGPlayerData* record = RPGPlayerData::LoadedForScene();
    if (!record) return;
    SavedList<Weapons>& unlocked = record->UnlockedWeapons();
    if (!unlocked.Contains(weapon)) unlocked.Add(weapon);
}

bool Utilities::IsCharacterUnlocked(PlayableCharacters character) {
    const PlayerData* p = PlayerData::Instance();
    if (!p || !p->UnlockedCharacters()) return false;
    for (PlayableCharacters owned : *p->UnlockedCharacters())
        if (owned == character) return true;
    return false;
}

// Ownership is not checked here; the selection screen asks IsCharacterUnlocked before it calls.
bool Utilities::UnlockCharacter(PlayableCharacters character) {
    PlayerData* p = PlayerData::Instance();
    if (!p) return false;
    // Copies the list, or the fact that there was none, so that a failed write also undoes the
    // list created on the next line.
    std::optional<PlayerData::CharacterList> before = p->UnlockedCharacters();
    if (!p->UnlockedCharacters()) p->SetUnlockedCharacters(PlayerData::CharacterList());
    p->UnlockedCharacters()->Add(character);
    if (PlayerDataSerializer::SaveToFile()) return true;
    p->SetUnlockedCharacters(std::move(before));
    return false;
}

}  // namespace gn::game
