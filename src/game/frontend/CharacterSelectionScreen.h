// The character selection panel: the shown character's name and starting values (or
// "???" while it is locked), Select or Unlock, Back, Next and Previous. Every change to
// the profile is written at once; a write that fails leaves the profile in memory as it
// was and says so on the panel.
#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace gn {
class AudioSource;
class Button;
class Text;
}  // namespace gn

namespace gn::game {

class CharacterUnlockingKeysDisplay;
class PlayableCharacter;

class CharacterSelectionScreen : public Behaviour {
    GN_COMPONENT(CharacterSelectionScreen, Behaviour)
public:
    static void Fields(FieldList& f);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    Event<> OnGoBackClicked;
    Event<int> OnShowCharacterClicked;
    Event<> OnCharacterUnlocked;

    const PlayableCharacter* CharacterContainer() const { return characterContainer; }
    void SetCharacterContainer(const PlayableCharacter* character);

    void ShowNextCharacter();
    void ShowPreviousCharacter();
    void GoToMainMenu();
    // Stores the shown character as the one to play, writes the profile and goes back.
    void SelectCharacter();
    // Spends the keys and unlocks the shown character, if the keys pay for it. True when
    // the character was unlocked (and saved).
    bool TryToUnlockCharacter();
    void RefreshCharacterInformation();

    Ref<Button> selectCharacter, unlockCharacter, goBack, nextCharacterButton, previousCharacterButton;
    Ref<Text> charName, charHP, charSpeed, charDMG, charShootSpeed, charSpread, charMoney, charBombs, charItems;
    Ref<CharacterUnlockingKeysDisplay> keysDisplay;
    Ref<AudioSource> characterUnlockSound;
    // Badges that say in words and with a shape whether the shown character is owned.
    Ref<GameObject> lockedBadge, ownedBadge;
    // Marks the character the next game is played with.
    Ref<GameObject> selectedBadge;
    // Shown when the profile could not be written; hidden again by the next change.
    Ref<GameObject> saveFailedMessage;
    std::string lockedCharacterDescription = "???";

private:
    void ShowSaveFailed(bool failed);
    const PlayableCharacter* characterContainer = nullptr;
    EventConnection selectClick_, unlockClick_, backClick_, nextClick_, previousClick_;
};

}  // namespace gn::game
