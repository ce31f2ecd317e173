// What zombies and their spawner ask of the game running the arena: how far it has come
// (bosses slain, health scaling), where a kill's points go, and which boss is on its way.
// The arena's game controller installs itself while it lives; with none installed there
// is no arena game, as in the adventure or a test world without one.
#pragma once
#include <type_traits>

#include "platform/core/Object.h"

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
};

class ArenaGame {
public:
    // The game is held by reference to its object, so a destroyed one is never asked.
    template <class T>
    static void Install(T* game) {
        static_assert(std::is_base_of_v<Object, T> && std::is_base_of_v<IArenaGame, T>);
        owner_.Reset(game);
        current_ = game;
    }
    static void Uninstall(const IArenaGame* game) {
        if (current_ != game) return;
        owner_.Reset();
        current_ = nullptr;
    }
    static IArenaGame* Current() { return owner_ ? current_ : nullptr; }

private:
    static inline Ref<Object> owner_;
    static inline IArenaGame* current_ = nullptr;
};

}  // namespace gn::game
