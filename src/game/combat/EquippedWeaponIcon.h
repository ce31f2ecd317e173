// The HUD's picture of the weapon in hand, beside the ammunition counter; it changes with
// every equip, the melee weapon included (whose counter hides).
#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Sprite.h"

namespace gn {
class Image;
}

namespace gn::game {

class EquippedWeaponIcon : public Behaviour {
    GN_COMPONENT(EquippedWeaponIcon, Behaviour)
public:
    static void Fields(FieldList& f);

    void OnEnable() override;
    void OnDisable() override;
    void Show();

    Ref<Image> weaponIcon;
    // At the index of the Weapons value.
    std::vector<Sprite> weaponSprites;

private:
    EventConnection weaponConnection_;
};

}  // namespace gn::game
