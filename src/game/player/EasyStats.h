// The player's stats and carried goods: the one place where walking speed, health, the
// equipped gun's values, bombs, money, ammunition and items are read and changed. Its
// setters enforce the authored limits; callers apply changes as deltas through them.
#pragma once
#include <string>
#include <vector>

#include "game/frame/Ammunition.h"
#include "game/frame/Enumerations.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace gn::game {

class Player;
class PlayerHealth;
class PlayerGun;
class PlayerWeapons;
class MiscItem;

class EasyStats : public Behaviour {
    GN_COMPONENT(EasyStats, Behaviour)
public:
    static void Fields(FieldList& f);

    PlayerGun* CurrentGun() const { return gunController.Get(); }
    void SetCurrentGun(PlayerGun* gun);
    PlayerWeapons* GetWeaponEquipper() const { return weaponEquipper.Get(); }
    std::vector<const MiscItem*>& Items() { return items; }
    void SetItems(std::vector<const MiscItem*> value) { items = std::move(value); }
    std::vector<Ammunition>& GetAmmunition() { return ammunition; }
    void SetAmmunition(std::vector<Ammunition> value) { ammunition = std::move(value); }

    float MovementSpeed() const;
    void SetMovementSpeed(float value);
    int GetPlayerHealth() const;
    void SetPlayerHealth(int value);
    int MaxPlayerHealth() const;
    void SetMaxPlayerHealth(int value);
    int MinigunDamage() const;
    void SetMinigunDamage(int value);
    float MinigunShootingRate() const;
    void SetMinigunShootingRate(float value);
    float MinigunBulletSpread() const;
    void SetMinigunBulletSpread(float value);
    int Bombs() const { return bombs; }
    void SetBombs(int value);
    int Money() const { return money; }
    void SetMoney(int value);
    GameObject* Bomb() const { return bombObject.Get(); }
    const std::string& CharacterName() const { return characterName; }
    void SetCharacterName(std::string value) { characterName = std::move(value); }

    void AddAmmo(Weapons weapon, int amount);
    int GetAmmo(Weapons weapon, int targetAmount);
    int CheckAmmoCount(Weapons weapon) const;
    bool HasAnyAmmo(Weapons weapon) const;
    // While fewer items are carried than twice the adventure's strength skill.
    bool CanPickupItem() const;

    float maximumMovementSpeed = 0;
    float minimumMovementSpeed = 0;
    float minimumShootingRate = 0;
    float minimumBulletSpread = 0;
    int maxHealthPoints = 0;
    int minimumGunDamage = 0;
    Ref<Player> player;
    Ref<PlayerHealth> playerHealth;
    Ref<PlayerGun> gunController;
    int bombs = 0;
    int money = 0;
    std::vector<Ammunition> ammunition;
    std::vector<const MiscItem*> items;
    Ref<PlayerWeapons> weaponEquipper;
    Ref<GameObject> bombObject;
    std::string characterName;

private:
    Ammunition* FindAmmo(Weapons weapon);
    const Ammunition* FindAmmo(Weapons weapon) const;
};

}  // namespace gn::game
