// The HUD's ammunition counter: the bullets in the equipped gun's clip, shown only for
// guns that use ammunition.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace gn {
class Text;
}

namespace gn::game {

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

private:
    EventConnection countConnection_, weaponConnection_;
};

}  // namespace gn::game
