// A survivor waiting in the world. Walking up offers the rescue; taking it shows what the
// survivor says, sends the survivor to the base (its figure there switches on) and
// takes this figure away. The rescue reaches the file with the next save.
#pragma once
#include <string>

#include "game/frame/Enumerations.h"
#include "game/player/IInteractable.h"
#include "platform/core/Behaviour.h"

namespace gn::game {

class SurvivorPickUp : public Behaviour, public IInteractable {
    GN_COMPONENT(SurvivorPickUp, Behaviour)
public:
    static void Fields(FieldList& f);

    void Interact() override;
    void OnVolumeEntered(Collider* other) override;
    void OnVolumeLeft(Collider* other) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider* other) override { OnVolumeEntered(other); }
    void OnTriggerExit(Collider* other) override { OnVolumeLeft(other); }

    Survivors survivorID = Survivors::Trainer;
    std::string survivorPhrase;
};

}  // namespace gn::game
