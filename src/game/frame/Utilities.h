// Small game-wide operations that several subsystems share.
#pragma once
#include "game/frame/Enumerations.h"

namespace gn::game {

class Item;

class Utilities {
public:
    // Appends the item's on-hit effects, in order, to every bullet under the player-bullet
    // pool (duplicates too: applying an item twice gives each bullet the effect twice).
    // Bullets the pool makes later take the list of its first child, so they get them too.
    static void ApplyItemOnHitEffects(const Item* item);
    // The units of a resource in the resources chest: the first stock entry of that
    // resource; 0 without one (or outside an adventure).
    static int GetResourcesAmount(CraftingResources resource);
    // Stores units of a resource in the chest, creating its entry on the first unit. False
    // outside an adventure, where there is no chest.
    static bool AddResourcesToChest(CraftingResources resource, int units);
    // Adds the weapon to the adventure's unlocked weapons unless it is there already.
    // Outside an adventure (no record for this scene) there is nothing to unlock.
    static void UnlockWeapon(Weapons weapon);
    // Whether the current profile owns the character (false without a profile).
    static bool IsCharacterUnlocked(PlayableCharacters character);
    // Adds the character to the profile's owned ones and writes the profile at once.
    // When the write fails the owned list is put back as it was and false is returned,
    // so memory never claims more than the file holds.
    static bool UnlockCharacter(PlayableCharacters character);
};

}  // namespace gn::game
