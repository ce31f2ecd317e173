/*
 * Runs the character selection panel: button clicks lead to handlers that change the profile,
 * redraw the panel or raise an event for whoever listens. SetCharacterContainer supplies the
 * character on which the redraw, unlocking and selecting all depend; until then they do nothing.
 * Unlocking and selecting follow one pattern: remember the old value, change the profile in
 * memory, save, and on failure put the old value back and show the message. What is owned is asked
 * of the profile each time, never stored in the panel.
 */
#include "game/frontend/CharacterSelectionScreen.h"

#include <fmt/format.h>

#include "game/frame/Item.h"
#include "game/frame/PlayerData.h"
#include "game/frame/PlayerDataSerializer.h"
#include "game/frame/Utilities.h"
#include "game/frontend/CharacterUnlockingKeysDisplay.h"
#include "game/player/PlayableCharacter.h"
#include "platform/Log.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registration.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace gn::game {

GN_REGISTER(CharacterSelectionScreen)

void CharacterSelectionScreen::Fields(FieldList& f) {
    f.Add("selectCharacter", &CharacterSelectionScreen::selectCharacter)
        .Add("unlockCharacter", &CharacterSelectionScreen::unlockCharacter)
        .Add("goBack", &CharacterSelectionScreen::goBack)
        .Add("nextCharacterButton", &CharacterSelectionScreen::nextCharacterButton)
        .Add("previousCharacterButton", &CharacterSelectionScreen::previousCharacterButton)
        .Add("charName", &CharacterSelectionScreen::charName)
        .Add("charHP", &CharacterSelectionScreen::charHP)
        .Add("charSpeed", &CharacterSelectionScreen::charSpeed)
        .Add("charDMG", &CharacterSelectionScreen::charDMG)
        .Add("charShootSpeed", &CharacterSelectionScreen::charShootSpeed)
        .Add("charSpread", &CharacterSelectionScreen::charSpread)
        .Add("charMoney", &CharacterSelectionScreen::charMoney)
        .Add("charBombs", &CharacterSelectionScreen::charBombs)
        .Add("charItems", &CharacterSelectionScreen::charItems)
        .Add("keysDisplay", &CharacterSelectionScreen::keysDisplay)
        .Add("characterUnlockSound", &CharacterSelectionScreen::characterUnlockSound)
        .Add("lockedBadge", &CharacterSelectionScreen::lockedBadge)
        .Add("ownedBadge", &CharacterSelectionScreen::ownedBadge)
        .Add("selectedBadge", &CharacterSelectionScreen::selectedBadge)
        .Add("saveFailedMessage", &CharacterSelectionScreen::saveFailedMessage)
        .Method("SelectCharacter", &CharacterSelectionScreen::SelectCharacter)
        .Method("GoToMainMenu", &CharacterSelectionScreen::GoToMainMenu)
        .Method("ShowNextCharacter", &CharacterSelectionScreen::ShowNextCharacter)
        .Method("ShowPreviousCharacter", &CharacterSelectionScreen::ShowPreviousCharacter);
}

// The handlers capture this, so each connection is kept for OnDestroy to cut; a button that
// outlived the panel would otherwise call into a destroyed object. Buttons that are not set are
// skipped.
void CharacterSelectionScreen::Awake() {
    if (Button* b = selectCharacter.Get()) selectClick_ = Connect(b->onClick, [this] { SelectCharacter(); });
    if (Button* b = unlockCharacter.Get()) unlockClick_ = Connect(b->onClick, [this] { TryToUnlockCharacter(); });
    if (Button* b = goBack.Get()) backClick_ = Connect(b->onClick, [this] { GoToMainMenu(); });
    if (Button* b = nextCharacterButton.Get()) nextClick_ = Connect(b->onClick, [this] { ShowNextCharacter(); });
    if (Button* b = previousCharacterButton.Get())
        previousClick_ = Connect(b->onClick, [this] { ShowPreviousCharacter(); });
}

// Only the key count can be filled in without a character; the price waits for the first refresh
// that has one.
void CharacterSelectionScreen::Start() {
    if (CharacterUnlockingKeysDisplay* k = keysDisplay.Get()) k->RefreshPlayersKeysCount();
}

void CharacterSelectionScreen::OnDestroy() {
    selectClick_.Disconnect();
    unlockClick_.Disconnect();
    backClick_.Disconnect();
    nextClick_.Disconnect();
    previousClick_.Disconnect();
}

// The character is not owned by the panel and must stay alive while it is set here. A failure
// message belongs to the character shown before, so it is hidden first.
void CharacterSelectionScreen::SetCharacterContainer(const PlayableCharacter* character) {
    characterContainer = character;
    ShowSaveFailed(false);
    RefreshCharacterInformation();
}

// The panel does not know the order of the characters. It only raises a step, 1 or -1, and what it
// shows changes when SetCharacterContainer is called.
void CharacterSelectionScreen::ShowNextCharacter() { OnShowCharacterClicked.Invoke(1); }
void CharacterSelectionScreen::ShowPreviousCharacter() { OnShowCharacterClicked.Invoke(-1); }
void CharacterSelectionScreen::GoToMainMenu() {
    ShowSaveFailed(false);
    RefreshCharacterInformation();
    OnGoBackClicked.Invoke();
}

namespace {
void Show(const Ref<Text>& text, const std::string& value) {
    if (Text* t = text.Get()) t->SetText(value);
}
void ShowObject(const Ref<GameObject>& g, bool shown) {
    if (GameObject* o = g.Get()) o->SetActive(shown);
}
void ShowButton(const Ref<Button>& b, bool shown) {
    if (Button* button = b.Get()) button->GetGameObject()->SetActive(shown);
}
}  // namespace

// Redraws everything that depends on the character and the profile. It has to be called again
// after either changes, as nothing here watches them.
void CharacterSelectionScreen::RefreshCharacterInformation() {
    const PlayableCharacter* c = characterContainer;
    if (!c) return;
    bool owned = Utilities::IsCharacterUnlocked(c->CharacterID());
    if (owned) {
        std::string items;
        // Empty item slots are skipped, and each name is followed by a space, so items A and B
        // read "A B ".
        for (const Item* item : c->Items())
            if (item) items += item->ItemName() + " ";
        Show(charName, c->CharacterName());
        Show(charHP, std::to_string(c->HealthPoints()));
        Show(charSpeed, std::to_string(c->MovementSpeed()));
        Show(charDMG, std::to_string(c->Damage()));
        // fmt writes a floating-point value in its shortest form, such as 0.5, where
        // std::to_string would give 0.500000.
        Show(charShootSpeed, fmt::format("{}", c->ShootingRate()));
        Show(charSpread, fmt::format("{}", c->BulletSpread()));
        Show(charMoney, std::to_string(c->Money()));
        Show(charBombs, std::to_string(c->Bombs()));
        Show(charItems, items);
    } else {
        // All nine lines are overwritten, so no value of a character shown earlier stays visible
        // beside a locked one.
        for (const Ref<Text>* line : {&charName, &charHP, &charSpeed, &charDMG, &charShootSpeed, &charSpread,
                                      &charMoney, &charBombs, &charItems})
            Show(*line, lockedCharacterDescription);
    }
    ShowButton(selectCharacter, owned);
    ShowButton(unlockCharacter, !owned);
    ShowObject(lockedBadge, !owned);
    ShowObject(ownedBadge, owned);
    const PlayerData* profile = PlayerData::Instance();
    // A character that is stored as selected but not owned gets no badge, and neither does any
    // character without a profile.
    ShowObject(selectedBadge, owned && profile && profile->SelectedCharacter() == c->CharacterID());
    if (CharacterUnlockingKeysDisplay* k = keysDisplay.Get()) {
        k->DisplayCharacterPrice(!owned);
        k->RefreshCharacterPrice(c->CharacterUnlockCost());
    }
}

// All refusals come before the first change to the profile, so returning false there needs nothing
// undone. Holding exactly the price is enough.
bool CharacterSelectionScreen::TryToUnlockCharacter() {
    const PlayableCharacter* c = characterContainer;
    PlayerData* p = PlayerData::Instance();
    if (!c || !p) return false;
    if (Utilities::IsCharacterUnlocked(c->CharacterID())) return false;
    int cost = c->CharacterUnlockCost();
    if (p->Keys() < cost) return false;
    int keysBefore = p->Keys();
    // The keys are taken before UnlockCharacter because that call saves the profile: one write
    // then holds both the payment and the character. With 5 keys and a price of 3, the file gets 2
    // keys and the new character; if the write fails, UnlockCharacter restores the list and the 5
    // keys are put back below.
    p->SetKeys(keysBefore - cost);
    if (!Utilities::UnlockCharacter(c->CharacterID())) {
        // Nothing is spent that the file does not show as spent.
        p->SetKeys(keysBefore);
        Log::Warn("{} was not unlocked: the profile could not be saved; the keys are kept", c->CharacterName());
        ShowSaveFailed(true);
        return false;
    }
    ShowSaveFailed(false);
    // The character now counts as owned, so this swaps Unlock for Select and fills in the real
    // values. The key count is not part of it and is refreshed separately below.
    RefreshCharacterInformation();
    OnCharacterUnlocked.Invoke();
    if (AudioSource* s = characterUnlockSound.Get()) s->Play();
    if (CharacterUnlockingKeysDisplay* k = keysDisplay.Get()) {
        k->RefreshPlayersKeysCount();
        k->DisplayCharacterPrice(false);
    }
    return true;
}

void CharacterSelectionScreen::SelectCharacter() {
    const PlayableCharacter* c = characterContainer;
    PlayerData* p = PlayerData::Instance();
    // Ownership is checked here as well as by hiding the button, since this method is also
    // registered by name and public.
    if (!c || !p || !Utilities::IsCharacterUnlocked(c->CharacterID())) return;
    PlayableCharacters before = p->SelectedCharacter();
    p->SetSelectedCharacter(c->CharacterID());
    // Written before leaving the view, so a failed write can still be shown here.
    if (!PlayerDataSerializer::SaveToFile()) {
        p->SetSelectedCharacter(before);
        Log::Warn("{} was not selected: the profile could not be saved", c->CharacterName());
        ShowSaveFailed(true);
        return;
    }
    ShowSaveFailed(false);
    // The selected badge is brought up to date before leaving, so it is already right if the panel
    // is shown again unchanged.
    RefreshCharacterInformation();
    OnGoBackClicked.Invoke();
}

void CharacterSelectionScreen::ShowSaveFailed(bool failed) { ShowObject(saveFailedMessage, failed); }

}  // namespace gn::game
