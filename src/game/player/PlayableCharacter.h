// One character of the roster as a designer tunes it: assets/data/characters/<Name>.json
// holds its name, unlock price in keys, model, and what it starts an arena game with.
// In the adventure only its look is used; the adventure record gives the numbers.
#pragma once
#include <string>
#include <vector>

#include "game/frame/Enumerations.h"
#include "game/frame/Item.h"
#include "platform/core/DataAsset.h"

namespace gn::game {

class PlayableCharacter : public DataAsset {
    GN_TYPE(PlayableCharacter, DataAsset)
public:
    static void Fields(FieldList& f);
    // Also rejects a melee look on a gun: only a melee weapon can show one.
    void OnValidate() override;

    const std::string& CharacterName() const { return characterName; }
    int CharacterUnlockCost() const { return characterUnlockCost; }
    int HealthPoints() const { return healthPoints; }
    int MovementSpeed() const { return movementSpeed; }
    int Damage() const { return damage; }
    float ShootingRate() const { return shootingRate; }
    // Never authored: the stats raise it to their minimum spread.
    float BulletSpread() const { return bulletSpread; }
    int Money() const { return money; }
    int Bombs() const { return bombs; }
    const std::vector<const Item*>& Items() const { return items; }
    Weapons Weapon() const { return weapon; }
    SubWeapons SubWeapon() const { return subWeapon; }
    PlayableCharacters CharacterID() const { return characterID; }
    const std::string& CharacterModelName() const { return characterModelName; }

    // The weapons that swing instead of shooting, and so can wear a melee look.
    static bool IsMeleeWeapon(Weapons weapon) { return weapon == Weapons::Katana; }

private:
    // -1 (or out of range) until authored: each must be given.
    std::string characterName;
    int characterUnlockCost = -1;
    int healthPoints = -1;
    int movementSpeed = -1;
    int damage = -1;
    float shootingRate = -1.0f;
    float bulletSpread = 0.0f;
    int money = -1;
    int bombs = -1;
    std::vector<const Item*> items;
    Weapons weapon = static_cast<Weapons>(-1);
    SubWeapons subWeapon = SubWeapons::None;
    PlayableCharacters characterID = static_cast<PlayableCharacters>(-1);
    std::string characterModelName;
};

}  // namespace gn::game
