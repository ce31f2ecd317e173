// The HUD's ammunition counter: the bullets in the equipped gun's clip and, beside them,
// the player's spare ammunition for that gun, shown only for guns that use ammunition.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace gn {
class Text;
}

namespace gn::game {

class GunController;

class AmmoCounterController : public Behaviour {
    GN_COMPONENT(AmmoCounterController, Behaviour)
public:
    static void Fields(FieldList& f);

    void OnEnable() override;
    void OnDisable() override;

    void ShowCount(int bullets);
    void OnWeaponChanged();

    Ref<Text> ammoCounter;
    Ref<GameObject> ammoCounterIcon;
    Ref<Text> reserveCounter;  // optional

    // The spare ammunition the player carries for the equipped gun (0 with none).
    static int ReserveOfEquippedGun();
    static GunController* EquippedGun();

private:
    EventConnection countConnection_, weaponConnection_;
};

}  // namespace gn::game
