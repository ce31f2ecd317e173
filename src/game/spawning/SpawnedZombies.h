// What both kinds of spawner do when a zombie they follow dies or leaves: drop the
// connections kept for it and its place among the zombies alive.
#pragma once
#include <algorithm>
#include <vector>

#include "game/zombies/ZombieHealth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace gn::game {

// `Listening` is a spawner's record of one zombie: its health (`health`) and the
// connections to its events, which let go when the record is erased.
template <class Listening>
void ForgetSpawnedZombie(std::vector<Listening>& listening, std::vector<Ref<GameObject>>& spawned, GameObject* zombie) {
    auto* health = zombie ? zombie->GetComponent<ZombieHealth>() : nullptr;
    auto it = std::find_if(listening.begin(), listening.end(), [health](const Listening& l) { return l.health.Get() == health; });
    if (it != listening.end()) listening.erase(it);
    std::erase_if(spawned, [zombie](const Ref<GameObject>& z) { return !z || z.Get() == zombie; });
}

}  // namespace gn::game
