// The button for one weapon in the adventure's inventory window: it shows the weapon's
// picture and, if asked, its spare ammunition, can be pressed only once the weapon is
// unlocked in the adventure, and equips it when pressed.
#pragma once
#include <vector>

#include "game/frame/Enumerations.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Sprite.h"

namespace gn {
class Image;
class Text;
}

namespace gn::game {

class WeaponButton : public Behaviour {
    GN_COMPONENT(WeaponButton, Behaviour)
public:
    static void Fields(FieldList& f);

    Weapons ChosenWeapon() const { return chosenWeapon; }
    // Whether the adventure has unlocked the weapon (false without an adventure record).
    bool IsUnlocked() const;

    // A button on the same object equips the weapon when clicked; nothing to wire.
    void Awake() override;
    void OnEnable() override;
    // Refreshes the picture, the count and whether it can be pressed.
    void Show();
    // The button's click: equips the weapon on the player, if unlocked.
    void EquipChosenWeapon();

    Weapons chosenWeapon = Weapons::Minigun;
    bool displayAmmoCount = false;
    // At the index of the Weapons value.
    std::vector<Sprite> weaponSprites;
    Ref<GameObject> ammoCountGroup;
    Ref<Text> ammoCountText;
    Ref<Image> weaponIcon;

private:
    EventConnection clickConnection_;
};

}  // namespace gn::game
