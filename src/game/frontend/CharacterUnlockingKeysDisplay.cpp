/*
 * Shows the keys held and a character's price, and turns on one of two labels depending on whether
 * the first covers the second. Either number can change alone, so both refresh calls end in the
 * same comparison, which uses the last price given.
 */
#include "game/frontend/CharacterUnlockingKeysDisplay.h"

#include <string>

#include "game/frame/PlayerData.h"
#include "platform/core/Registration.h"
#include "platform/ui/Text.h"

namespace gn::game {

GN_REGISTER(CharacterUnlockingKeysDisplay)

void CharacterUnlockingKeysDisplay::Fields(FieldList& f) {
    f.Add("characterPriceContainer", &CharacterUnlockingKeysDisplay::characterPriceContainer)
        .Add("characterUnlockCost", &CharacterUnlockingKeysDisplay::characterUnlockCost)
        .Add("currentKeys", &CharacterUnlockingKeysDisplay::currentKeys)
        .Add("affordableLabel", &CharacterUnlockingKeysDisplay::affordableLabel)
        .Add("tooExpensiveLabel", &CharacterUnlockingKeysDisplay::tooExpensiveLabel);
}

void CharacterUnlockingKeysDisplay::RefreshPlayersKeysCount() {
    const PlayerData* p = PlayerData::Instance();
    if (Text* t = currentKeys.Get()) t->SetText(std::to_string(p ? p->Keys() : 0));
    ShowAffordability();
}

void CharacterUnlockingKeysDisplay::RefreshCharacterPrice(int price) {
    price_ = price;
    if (Text* t = characterUnlockCost.Get()) t->SetText(std::to_string(price));
    ShowAffordability();
}

// Hides or shows the container only; the remembered price and the labels are left as they are.
void CharacterUnlockingKeysDisplay::DisplayCharacterPrice(bool shouldDisplay) {
    if (GameObject* g = characterPriceContainer.Get()) g->SetActive(shouldDisplay);
}

// Keys equal to the price are enough: 3 keys pay for 3. Without a profile nothing is affordable,
// not even a price of 0.
void CharacterUnlockingKeysDisplay::ShowAffordability() {
    const PlayerData* p = PlayerData::Instance();
    bool affordable = p && p->Keys() >= price_;
    if (GameObject* g = affordableLabel.Get()) g->SetActive(affordable);
    if (GameObject* g = tooExpensiveLabel.Get()) g->SetActive(!affordable);
}

}  // namespace gn::game
