// Browsing, unlocking and selecting characters in the menu; every change is in the file
// at once, and a write that fails changes nothing in memory either.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "game/frame/PlayerDataSerializer.h"
#include "game/frame/Utilities.h"
#include "game/frontend/CharacterSelectionScreen.h"
#include "game/frontend/PlayerCharacterInMainMenuController.h"
#include "game/player/Characters.h"
#include "MainMenuKit.h"
#include "platform/ui/Text.h"

namespace gn::game::menu_test {
namespace {

namespace fs = std::filesystem;

// Opens the menu on its character view and reads back what the player sees, by object path.
// Saved() reads the file separately, so tests can compare the screen, the profile in memory and
// the profile on disk.
struct CharacterSelection : MenuFixture {
    CharacterSelectionScreen* panel = nullptr;
    PlayerCharacterInMainMenuController* stage = nullptr;

    void OpenSelection() {
        Open();
        // The argument includes inactive objects, which is needed because the selection view is
        // still closed while the main view is up.
        panel = FindObjectOfType<CharacterSelectionScreen>(true);
        stage = FindObjectOfType<PlayerCharacterInMainMenuController>();
        ASSERT_TRUE(panel && stage);
        Tap(w, ButtonAt("Main View/Menu Panel/Character"));
    }
    const PlayableCharacter* Shown() const { return panel->CharacterContainer(); }
    // The name is a text object itself, while other fields keep their text in a child: charHP is
    // read from "Selection View/Panel/charHP/Value".
    std::string Line(const char* field) const {
        const char* path = std::string(field) == "charName" ? "Selection View/Panel/charName" : nullptr;
        std::string p = path ? path : std::string("Selection View/Panel/") + field + "/Value";
        return Object(p)->GetComponent<Text>()->GetText();
    }
    // Takes the parents into account, so a badge that is switched on inside a closed view does not
    // count as shown.
    bool Shows(const char* path) const { return Object(path)->ActiveInHierarchy(); }
    // The profile as the file holds it.
    PlayerData Saved() const {
        std::ifstream f(PlayerDataSerializer::SaveFile(), std::ios::binary);
        std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(f), {}};
        std::string error;
        auto p = PlayerDataSerializer::Decode(bytes, error);
        EXPECT_TRUE(p) << error;
        // A failed decode has already been recorded as a test failure; the default profile just
        // spares the caller an empty result.
        return p ? *p : PlayerData{};
    }
    void ShowCharacter(PlayableCharacters id) {
        // Thirty taps are more than one lap of the 26 characters, so the loop ends even if the id
        // is not in the list, and the assertion then reports it.
        for (int i = 0; i < 30 && Shown()->CharacterID() != id; ++i) Tap(w, ButtonAt("Selection View/Next"));
        ASSERT_EQ(Shown()->CharacterID(), id);
    }
    void BreakTheProfileFile() {
        // The file has to go first, because a directory cannot be created under a name that a file
        // already holds.
        fs::remove(PlayerDataSerializer::SaveFile());
        fs::create_directory(PlayerDataSerializer::SaveFile());  // no file can replace a folder
    }
};

TEST_F(CharacterSelection, BrowsingWrapsAroundAndShowsTheMatchingModel) {
    OpenSelection();
    const auto& list = stage->characterList->CharactersList();
    ASSERT_EQ(list.size(), 26u);
    EXPECT_EQ(Shown(), list.front()) << "the saved choice, LauraCraft, comes first";
    // Going back from index 0 wraps to the last entry, index 25, and Next from there returns to 0.
    Tap(w, ButtonAt("Selection View/Previous"));
    EXPECT_EQ(Shown(), list.back());
    Tap(w, ButtonAt("Selection View/Next"));
    EXPECT_EQ(Shown(), list.front());
    for (size_t i = 1; i < list.size(); ++i) {
        Tap(w, ButtonAt("Selection View/Next"));
        ASSERT_EQ(Shown(), list[i]);
        ASSERT_NE(stage->CurrentCharacterModel(), nullptr) << list[i]->CharacterName();
        // Models are matched to characters by object name, so a character's model name must equal
        // the name of an object in the stage's list.
        EXPECT_EQ(stage->CurrentCharacterModel()->Name(), list[i]->CharacterModelName());
        EXPECT_TRUE(stage->CurrentCharacterModel()->ActiveSelf());
    }
}

TEST_F(CharacterSelection, ALockedCharacterHidesItsValuesAndShowsItsPriceWithALabel) {
    OpenSelection();
    EXPECT_TRUE(Shows("Selection View/Panel/Owned Badge"));
    EXPECT_EQ(Line("charName"), Shown()->CharacterName());
    ShowCharacter(PlayableCharacters::Gerald);
    for (const char* field : {"charName", "charHP", "charSpeed", "charDMG", "charShootSpeed", "charSpread", "charMoney",
                              "charBombs", "charItems"})
        EXPECT_EQ(Line(field), "???") << field;
    EXPECT_TRUE(Shows("Selection View/Panel/Locked Badge"));
    EXPECT_FALSE(Shows("Selection View/Panel/Owned Badge"));
    EXPECT_FALSE(Shows("Selection View/Panel/Select"));
    EXPECT_TRUE(Shows("Selection View/Panel/Unlock"));
    EXPECT_EQ(Object("Selection View/Panel/Price Group/Price/Value")->GetComponent<Text>()->GetText(),
              std::to_string(Shown()->CharacterUnlockCost()));
    // A new profile has no keys, so a price above zero cannot be paid and the label has to say so.
    EXPECT_TRUE(Shows("Selection View/Panel/Price Group/Too Expensive"));
    EXPECT_FALSE(Shows("Selection View/Panel/Price Group/Affordable"));
    EXPECT_EQ(stage->ModelColor(stage->CurrentCharacterModel()), stage->lockedCharacterColor);
}

TEST_F(CharacterSelection, UnlockingSpendsTheKeysOnlyWhenTheyPayAndSavesAtOnce) {
    OpenSelection();
    ShowCharacter(PlayableCharacters::Gerald);
    int cost = Shown()->CharacterUnlockCost();
    ASSERT_GT(cost, 0);
    struct Case {
        int keys;
        bool unlocked;
        int keysAfter;
    };
    // The two sides of the limit: one key short changes nothing, and the exact price leaves 0. The
    // refusal must come first, because after the second case the character is already unlocked.
    for (const Case& c : {Case{cost - 1, false, cost - 1}, Case{cost, true, 0}}) {
        SCOPED_TRACE(c.keys);
        PlayerData::Instance()->SetKeys(c.keys);
        Tap(w, ButtonAt("Selection View/Panel/Unlock"));
        EXPECT_EQ(Utilities::IsCharacterUnlocked(PlayableCharacters::Gerald), c.unlocked);
        EXPECT_EQ(PlayerData::Instance()->Keys(), c.keysAfter);
    }
    // Read from disk with no save call in the test, so the unlock itself must have written the
    // file.
    PlayerData saved = Saved();
    EXPECT_EQ(saved.Keys(), 0);
    EXPECT_TRUE(saved.UnlockedCharacters()->Contains(PlayableCharacters::Gerald));
    EXPECT_EQ(Line("charName"), Shown()->CharacterName());
    EXPECT_TRUE(Shows("Selection View/Panel/Select"));
    EXPECT_FALSE(Shows("Selection View/Panel/Unlock"));
    EXPECT_FALSE(Shows("Selection View/Panel/Price Group"));
    EXPECT_EQ(Object("Selection View/Panel/Keys/Value")->GetComponent<Text>()->GetText(), "0");
}

TEST_F(CharacterSelection, TheRevealTurnsTheNewModelFromBlackToItsColoursAndStopsOnBrowsing) {
    OpenSelection();
    ShowCharacter(PlayableCharacters::Gerald);
    PlayerData::Instance()->SetKeys(1000);
    GameObject* gerald = stage->CurrentCharacterModel();
    // Called directly instead of through the button, so that its result can be checked.
    ASSERT_TRUE(panel->TryToUnlockCharacter());
    EXPECT_TRUE(stage->IsRevealing());
    w.StepSeconds(1.0f);
    // After one second the red channel should be about halfway from black. The wide range leaves
    // room for frame steps, and by 2.2 seconds the fade must have reached its final colour.
    Color half = stage->ModelColor(gerald);
    EXPECT_GT(half.r, 0.3f);
    EXPECT_LT(half.r, 0.7f);
    w.StepSeconds(1.2f);
    EXPECT_EQ(stage->ModelColor(gerald), stage->unlockedCharacterColor);

    // Unlock the next one and browse on mid-reveal: the next model keeps its own colour.
    Tap(w, ButtonAt("Selection View/Next"));
    GameObject* second = stage->CurrentCharacterModel();
    ASSERT_TRUE(panel->TryToUnlockCharacter());
    // Half a second is well inside the fade, so the next tap interrupts it.
    w.StepSeconds(0.5f);
    Tap(w, ButtonAt("Selection View/Next"));
    EXPECT_FALSE(stage->IsRevealing());
    GameObject* third = stage->CurrentCharacterModel();
    // Long enough for the interrupted fade to have finished. Had it kept running on the model now
    // shown, that model would no longer have the locked colour.
    w.StepSeconds(2.0f);
    EXPECT_EQ(stage->ModelColor(third), stage->lockedCharacterColor);
    Tap(w, ButtonAt("Selection View/Previous"));
    EXPECT_EQ(stage->CurrentCharacterModel(), second);
    EXPECT_EQ(stage->ModelColor(second), stage->unlockedCharacterColor) << "shown white at once when owned";
}

TEST_F(CharacterSelection, ACharacterWithoutAMatchingModelIsShownWithoutOneAndUnlocksWithoutAReveal) {
    OpenSelection();
    // Renaming breaks the match by name, which leaves Gerald in the character list with no model
    // to show.
    for (auto& m : stage->modelsList)
        if (m && m->Name() == "Gerald") m->SetName("Gerald (renamed)");
    ShowCharacter(PlayableCharacters::Gerald);
    EXPECT_EQ(stage->CurrentCharacterModel(), nullptr);
    // The model of the character shown before must be hidden too, instead of staying on stage
    // under the wrong character.
    for (auto& m : stage->modelsList) EXPECT_FALSE(m->ActiveSelf()) << m->Name();
    PlayerData::Instance()->SetKeys(1000);
    EXPECT_TRUE(panel->TryToUnlockCharacter());
    EXPECT_FALSE(stage->IsRevealing());
    EXPECT_EQ(Line("charName"), Shown()->CharacterName());
    // Runs past the time a reveal takes, so one started without a model would have its chance to
    // fail here.
    w.StepSeconds(2.5f);
}

TEST_F(CharacterSelection, SelectingStoresTheChoiceAndReturnsBackDoesNot) {
    OpenSelection();
    PlayerData::Instance()->SetKeys(1000);
    ShowCharacter(PlayableCharacters::Gerald);
    ASSERT_TRUE(panel->TryToUnlockCharacter());
    EXPECT_FALSE(Shows("Selection View/Panel/Selected Badge"));
    // Gerald is unlocked but not selected at this point, so leaving with Back must keep the old
    // choice.
    Tap(w, ButtonAt("Selection View/Back"));
    EXPECT_EQ(PlayerData::Instance()->SelectedCharacter(), PlayableCharacters::LauraCraft);
    Tap(w, ButtonAt("Main View/Menu Panel/Character"));
    // Select also closes the view, which is why the next tap uses the main view's button again.
    Tap(w, ButtonAt("Selection View/Panel/Select"));
    Tap(w, ButtonAt("Main View/Menu Panel/Character"));
    EXPECT_TRUE(Shows("Selection View/Panel/Selected Badge")) << "the new choice is marked";
    Tap(w, ButtonAt("Selection View/Back"));
    EXPECT_EQ(PlayerData::Instance()->SelectedCharacter(), PlayableCharacters::Gerald);
    EXPECT_EQ(Saved().SelectedCharacter(), PlayableCharacters::Gerald);
    EXPECT_TRUE(Object("Main View")->ActiveSelf());
    EXPECT_FALSE(Object("Selection View")->ActiveSelf());

    // The next menu opens the view on the saved choice.
    PlayerData::SetInstance(nullptr);
    // The profile in memory was dropped just above, so the choice shown here has to come from the
    // saved file.
    OpenSelection();
    EXPECT_EQ(Shown()->CharacterID(), PlayableCharacters::Gerald);
}

TEST_F(CharacterSelection, AFailedWriteKeepsKeysUnlocksAndChoiceAsTheyWereAndSaysSo) {
    OpenSelection();
    ShowCharacter(PlayableCharacters::Gerald);
    PlayerData::Instance()->SetKeys(1000);
    // Broken only after the menu is open and the keys are set, so the write inside the unlock is
    // what fails and not the loading before it.
    BreakTheProfileFile();
    EXPECT_FALSE(panel->TryToUnlockCharacter());
    EXPECT_EQ(PlayerData::Instance()->Keys(), 1000);
    EXPECT_FALSE(Utilities::IsCharacterUnlocked(PlayableCharacters::Gerald));
    // The new character must not stay in the list when the write fails; only LauraCraft is left,
    // and the keys are not spent.
    EXPECT_EQ(PlayerData::Instance()->UnlockedCharacters()->Count(), 1);
    EXPECT_TRUE(Shows("Selection View/Panel/Save Failed"));
    EXPECT_FALSE(stage->IsRevealing());
    EXPECT_TRUE(Shows("Selection View/Panel/Unlock"));

    ShowCharacter(PlayableCharacters::LauraCraft);
    EXPECT_FALSE(Shows("Selection View/Panel/Save Failed")) << "a new character clears the notice";
    PlayerData::Instance()->SetSelectedCharacter(PlayableCharacters::LauraCraft);
    // Owned, but the profile cannot be written: the choice stays and the view too.
    Tap(w, ButtonAt("Selection View/Panel/Select"));
    // Unlike a successful Select, a failed one keeps the view open, so the player can see the
    // notice and try again.
    EXPECT_TRUE(Shows("Selection View/Panel/Save Failed"));
    EXPECT_TRUE(Object("Selection View")->ActiveSelf());
}

}  // namespace
}  // namespace gn::game::menu_test
