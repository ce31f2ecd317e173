// The keys the profile holds and, for a locked character, its price. Whether the price
// can be paid is said in words and with an icon beside the number, not by colour alone.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace gn {
class Text;
}

namespace gn::game {

class CharacterUnlockingKeysDisplay : public Behaviour {
    GN_COMPONENT(CharacterUnlockingKeysDisplay, Behaviour)
public:
    static void Fields(FieldList& f);

    void RefreshPlayersKeysCount();
    void RefreshCharacterPrice(int price);
    void DisplayCharacterPrice(bool shouldDisplay);

    Ref<GameObject> characterPriceContainer;
    Ref<Text> characterUnlockCost;
    Ref<Text> currentKeys;
    // Shown beside the price when the keys held pay for it, and when they do not.
    Ref<GameObject> affordableLabel;
    Ref<GameObject> tooExpensiveLabel;

private:
    void ShowAffordability();
    int price_ = 0;
};

}  // namespace gn::game
