// Sits on an adventure zombie that can give experience and announces its death; the
// adventure's experience controller turns each announcement into experience. A zombie
// despawned instead of killed gives nothing: only its death is listened to.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace gn::game {

class ZombieHealth;

class ExperienceGiver : public Behaviour {
    GN_COMPONENT(ExperienceGiver, Behaviour)
public:
    static void Fields(FieldList& f);

    // Raised once for every death of a zombie that carries a giver; shared by all givers.
    static inline Event<> OnExperienceGained;

    // What a spawner calls on every zombie it makes: adds a giver unless the zombie
    // stands still (or already has one). Returns the giver, or null when none was added.
    static ExperienceGiver* AttachTo(GameObject* zombie);

    ZombieHealth* GetZombieHealth() const { return zombieHealth.Get(); }
    void GiveExperience(GameObject* zombie);

    void Awake() override;

    Ref<ZombieHealth> zombieHealth;

private:
    EventConnection deathConnection_;
};

}  // namespace gn::game
