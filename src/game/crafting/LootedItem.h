// A drop a dead zombie left (coins, a bomb, a bundle of cash or an ammunition box): one
// pooled object that shows the model of its kind, is collected by walking into it and
// goes back to the loot pool. Coins start homing in on the player a while after they fall.
#pragma once
#include <vector>

#include "game/frame/Enumerations.h"
#include "game/zombies/ZombieLootController.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace gn {
class AudioClip;
}

namespace gn::game {

class EasyStats;
class ItemMagnet;

class LootedItem : public Behaviour, public ILootedItem {
    GN_COMPONENT(LootedItem, Behaviour)
public:
    static void Fields(FieldList& f);

    LootType GetType() const override { return type; }
    void SetType(LootType value) override { type = value; }
    void SetupItem() override;
    void EnableMagnet();
    bool HasBeenPicked() const { return hasBeenPicked; }
    int LootValue() const { return lootValue; }
    // Gives the kind's reward to these stats; the luck is the adventure's (0 elsewhere).
    void GiveReward(EasyStats& stats, int luck) const;

    void OnDisable() override;
    void OnTriggerEnter(Collider* other) override;

    LootType type = LootType::Coin;
    // One model per kind, at the kind's value.
    std::vector<Ref<GameObject>> lootModels;
    Ref<ItemMagnet> itemMagnet;
    // Coins or bombs a Coin or Bomb drop gives.
    int lootValue = 1;
    bool hasBeenPicked = false;
    // Seconds after a coin falls until it homes in.
    float magnetDelay = 3.0f;
    // The sound of collecting each kind, at the kind's value; a missing one is silent.
    std::vector<const AudioClip*> pickupSounds;

private:
    void Collect();
};

}  // namespace gn::game
