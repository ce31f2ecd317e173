// A piece of the world that a key item removes: the police station's locked door goes
// once the player owns the station's key; without it the door stays. What the piece
// locked away (the door behind it) is switched on as it goes: the walkable mesh is baked
// once, so a way behind the piece cannot simply open up, and an entrance standing behind
// it must not be usable while the piece is there.
#pragma once
#include <vector>

#include "game/frame/Enumerations.h"
#include "game/player/IInteractable.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace gn::game {

class UsableEnviroPiece : public Behaviour, public IInteractable {
    GN_COMPONENT(UsableEnviroPiece, Behaviour)
public:
    static void Fields(FieldList& f);

    void Interact() override;
    void OnVolumeEntered(Collider* other) override;
    void OnVolumeLeft(Collider* other) override;

    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider* other) override { OnVolumeEntered(other); }
    void OnTriggerExit(Collider* other) override { OnVolumeLeft(other); }

    AbstractItems requiredItem = AbstractItems::PoliceStationKey;
    std::vector<Ref<GameObject>> thingsToEnableOnUnlock;
};

}  // namespace gn::game
