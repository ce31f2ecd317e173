// The window the HUD opens when the player dies. In the arena: the final score, the
// bosses defeated and the keys earned, which go into the profile, and the score report.
// Offers continue (after a rewarded video), play again (a fresh arena game; the arena
// only) and give up (back to the menu).
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace gn {
class Button;
class Text;
}

namespace gn::game {

class GameOverScreenController : public Behaviour {
    GN_COMPONENT(GameOverScreenController, Behaviour)
public:
    static void Fields(FieldList& f);

    // No keys without a boss; then a key per thousand points plus the bosses squared.
    static int KeysFor(int points, int slainBosses);

    void ContinueForAd();
    void GoToMainMenu();
    // Loads the scene being played again; the profile was already saved with this game.
    void PlayAgain();
    void GenerateSummary();
    int CalculatedKeysCount() const;
    void ReportScore();
    bool HasWatchedAds() const;
    // Whether the continue button is offered now.
    bool ContinueOffered() const;
    int KeysGrantedThisGame() const { return keysGranted_; }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    Ref<Text> totalPointsCounter;
    Ref<Text> slainBossesCounter;
    Ref<Text> collectedKeysCounter;
    Ref<Text> adventureDeathText;
    Ref<Button> watchAdToContinue;
    Ref<Button> giveUp;
    Ref<Button> playAgain;  // optional
    int slainBosses = 0;

private:
    Routine LoadMenuAtEndOfFrameRoutine();
    Routine ReloadAtEndOfFrameRoutine();
    EventConnection giveUpClick_, playAgainClick_;
    // The window opens again after every continue: only the difference is added.
    int keysGranted_ = 0;
};

}  // namespace gn::game
