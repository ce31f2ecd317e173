// Small game-wide operations that several subsystems share.
#pragma once

namespace gn::game {

class Item;

class Utilities {
public:
    // Appends the item's on-hit effects, in order, to every bullet under the player-bullet
    // pool (duplicates too: applying an item twice gives each bullet the effect twice).
    // Bullets the pool makes later take the list of its first child, so they get them too.
    static void ApplyItemOnHitEffects(const Item* item);
};

}  // namespace gn::game
