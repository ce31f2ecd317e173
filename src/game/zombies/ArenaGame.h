// What zombies and their spawner ask of the game running the arena: how far it has come
// (bosses slain, health scaling), where a kill's points go, and which boss is on its way.
// The arena's game controller installs itself while it lives; with none installed there
// is no arena game, as in the adventure or a test world without one.
#pragma once
#include "game/frame/Installed.h"
#include "platform/Math.h"

namespace gn {
class GameObject;
}

namespace gn::game {

class IArenaGame {
public:
    virtual ~IArenaGame() = default;
    virtual int SlainBosses() const = 0;
    virtual int RegularZombieHealthScalingFactor() const = 0;
    virtual int BossesHealthScalingFactor() const = 0;
    virtual void AddPoints(int value) = 0;
    // The boss the spawner made for the coming entry, or null.
    virtual GameObject* CurrentBoss() const = 0;
    // One more regular zombie from the arena's spawner, counted in the running wave
    // (familiars); null when the arena has no spawner.
    virtual GameObject* SpawnZombie() { return nullptr; }
    // A fresh place in the arena away from the player (teleports); false when the arena
    // has no spawner to draw one.
    virtual bool RandomPositionInArena(Vector3& place) {
        (void)place;
        return false;
    }
};

struct ArenaGame {
    static inline Installed<IArenaGame> current;
};

}  // namespace gn::game
