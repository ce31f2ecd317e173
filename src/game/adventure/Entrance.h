// A door or a ladder: using it darkens the screen, plays its sound, switches parts of the
// world on (an interior and its lights) and off, and moves the player to its destination.
// An entrance may not switch off an object it sits under: it would stop itself half way
// with the screen dark, so such a scene is refused at load.
#pragma once
#include <vector>

#include "game/frame/Enumerations.h"
#include "game/player/IInteractable.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace gn::game {

class Entrance : public Behaviour, public IInteractable {
    GN_COMPONENT(Entrance, Behaviour)
public:
    static void Fields(FieldList& f);

    void Interact() override;
    void OnVolumeEntered(Collider* other) override;
    void OnVolumeLeft(Collider* other) override;
    // Whether a passage through this entrance is under way.
    bool IsTeleporting() const { return teleporting_; }

    void OnValidate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider* other) override { OnVolumeEntered(other); }
    void OnTriggerExit(Collider* other) override { OnVolumeLeft(other); }

    Ref<GameObject> teleportDestination;
    MiscellanousSounds sound = MiscellanousSounds::EntranceDoor;
    bool enableThings = false;
    std::vector<Ref<GameObject>> thingsToEnable;
    bool disableThings = false;
    std::vector<Ref<GameObject>> thingsToDisable;

private:
    Routine TeleportRoutine();
    bool teleporting_ = false;
};

}  // namespace gn::game
