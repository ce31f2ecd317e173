/*
 * Passes the death of the zombie it sits on to the event shared by all givers, which carries
 * neither the zombie nor an amount. AttachTo puts the giver on the zombie, and Awake finds the
 * health and hooks its death.
 */
#include "game/progression/ExperienceGiver.h"

#include "game/zombies/BaseZombieController.h"
#include "game/zombies/ZombieHealth.h"
#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(ExperienceGiver)

void ExperienceGiver::Fields(FieldList& f) { f.Add("zombieHealth", &ExperienceGiver::zombieHealth); }

ExperienceGiver* ExperienceGiver::AttachTo(GameObject* zombie) {
    if (!zombie) return nullptr;
    if (auto* controller = zombie->GetComponent<BaseZombieController>(); controller && controller->IsStationary())
        return nullptr;
    // A second giver would announce the same death again and count the kill twice.
    if (zombie->GetComponent<ExperienceGiver>()) return nullptr;
    return zombie->AddComponent<ExperienceGiver>();
}

void ExperienceGiver::Awake() {
    if (!zombieHealth) zombieHealth = GetComponent<ZombieHealth>();
    // The connection ends with the giver, so a destroyed giver is never called.
    if (ZombieHealth* health = zombieHealth.Get())
        deathConnection_ = Connect(health->OnZombieDeath, [this](GameObject* zombie) { GiveExperience(zombie); });
}

void ExperienceGiver::GiveExperience(GameObject*) { OnExperienceGained(); }

}  // namespace gn::game
