// A good sold by a shop, or a starting item of a character: its numbers are changes made
// to the player when it is bought. Authored in assets/data/, read-only, compared by
// identity (two items are the same exactly when they are the same asset).
#pragma once
#include <string>
#include <vector>

#include "game/frame/CatalogueChecks.h"
#include "game/frame/Enumerations.h"
#include "game/frame/ItemRecord.h"

namespace gn::game {

class Item : public ItemRecord {
    GN_TYPE(Item, ItemRecord)
public:
    static void Fields(FieldList& f);
    void OnValidate() override;

    int ItemPrice() const { return itemPrice; }
    const std::vector<::gn::game::OnHitEffects>& OnHitEffects() const { return onHitEffects; }
    float MovementSpeedChange() const { return movementSpeedChange; }
    int CurrentHealthChange() const { return currentHealthChange; }
    int TotalHealthChange() const { return totalHealthChange; }
    int WeaponDamageChange() const { return weaponDamageChange; }
    // Added to the shot interval in seconds: negative fires faster.
    float ShootingRateChange() const { return shootingRateChange; }
    int BombsChange() const { return bombsChange; }

private:
    // Zero or empty means no change.
    int itemPrice = catalogue::NotAuthored;
    std::vector<::gn::game::OnHitEffects> onHitEffects;
    float movementSpeedChange = 0.0f;
    int currentHealthChange = 0;
    int totalHealthChange = 0;
    int weaponDamageChange = 0;
    float shootingRateChange = 0.0f;
    int bombsChange = 0;
};

}  // namespace gn::game
