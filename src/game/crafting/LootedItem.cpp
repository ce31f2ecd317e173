/*
 * Handles a pooled drop from set-up to collection. The type must be set before SetupItem, which
 * shows the matching model, clears the picked flag and, for a coin, schedules the magnet. A
 * trigger contact with the player leads to Collect, which pays the reward, plays the sound and
 * returns the object to its pool. OnDisable then clears the timer, magnet and models for the next
 * use.
 */
#include "game/crafting/LootedItem.h"

#include "game/crafting/ItemMagnet.h"
#include "game/frame/GlobalVariables.h"
#include "game/frame/PooledObjects.h"
#include "game/frame/RPGPlayerData.h"
#include "game/player/EasyStats.h"
#include "game/player/Player.h"
#include "platform/Log.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/EnumTraits.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Random.h"
#include "platform/core/Registration.h"
#include "platform/physics/Collider.h"

namespace gn::game {

GN_REGISTER(LootedItem)

void LootedItem::Fields(FieldList& f) {
    f.Add("type", &LootedItem::type)
        .Add("lootModels", &LootedItem::lootModels)
        .Add("itemMagnet", &LootedItem::itemMagnet)
        .Add("hasBeenPicked", &LootedItem::hasBeenPicked)
        .Add("magnetDelay", &LootedItem::magnetDelay)
        .Add("pickupSounds", &LootedItem::pickupSounds);
    // The name must match the string given to Invoke in SetupItem and to CancelInvoke in
    // OnDisable.
    f.Method("EnableMagnet", &LootedItem::EnableMagnet);
}

void LootedItem::SetupItem() {
    // The kind's enum value is the index into lootModels, so the list's order has to follow the
    // enum. A value past the end shows no model.
    const size_t shown = static_cast<size_t>(EnumValue(type));
    for (size_t i = 0; i < lootModels.size(); ++i)
        if (GameObject* model = lootModels[i].Get()) model->SetActive(i == shown);
    hasBeenPicked = false;
    if (type == LootType::Coin) Invoke("EnableMagnet", magnetDelay);
    Log::Info("LOOTED ITEM: {}", EnumName(type));
}

void LootedItem::EnableMagnet() {
    if (ItemMagnet* magnet = itemMagnet.Get()) magnet->SetEnabled(true);
}

// Back in the pool: nothing pending, nothing shown.
void LootedItem::OnDisable() {
    // A coin collected before its delay ends would otherwise leave a timer that switches the
    // magnet on for the object's next use.
    CancelInvoke("EnableMagnet");
    if (ItemMagnet* magnet = itemMagnet.Get()) magnet->SetEnabled(false);
    for (auto& model : lootModels)
        if (GameObject* m = model.Get()) m->SetActive(false);
}

void LootedItem::OnTriggerEnter(Collider* other) {
    if (hasBeenPicked || !other || !other->GetGameObject()->CompareTag(GlobalVariables::PlayerTag)) return;
    Collect();
}

void LootedItem::GiveReward(EasyStats& stats, int luck) const {
    switch (type) {
        case LootType::Coin: stats.SetMoney(stats.Money() + lootValue); break;
        case LootType::Bomb: stats.SetBombs(stats.Bombs() + lootValue); break;
        // Luck is added on top of the roll: a roll of 12 with a luck of 3 pays 15.
        case LootType::Cash: stats.SetMoney(stats.Money() + Random::Range(10, 15) + luck); break;
        case LootType::AmmoBox: {
            // The four guns, never the katana.
            Weapons weapon = Weapons::Minigun;
            EnumFromValue(Random::Range(0, 4), weapon);
            stats.AddAmmo(weapon, Random::Range(10, 20) + luck);
            break;
        }
    }
}

void LootedItem::Collect() {
    Player* player = Player::Instance();
    EasyStats* stats = player ? player->Stats() : nullptr;
    // Leaves before the flag is set, so a drop touched while there are no stats can still be
    // collected later.
    if (!stats) return;
    // Set before the reward is given, so a further trigger contact is turned away in
    // OnTriggerEnter and cannot pay twice.
    hasBeenPicked = true;
    RPGPlayerData* record = RPGPlayerData::LoadedForScene();
    GiveReward(*stats, record ? record->Luck() : 0);
    const size_t kind = static_cast<size_t>(EnumValue(type));
    // The clip is given a position, not this object, which is put away just below.
    if (kind < pickupSounds.size() && pickupSounds[kind])
        AudioSource::PlayClipAtPoint(pickupSounds[kind], GetTransform()->Position());
    PooledObjects* pools = PooledObjects::Instance();
    if (ObjectPool* pool = pools ? pools->Loot() : nullptr)
        pool->PutBackInPool(GetGameObject());
    else
        GetGameObject()->SetActive(false);
}

}  // namespace gn::game
