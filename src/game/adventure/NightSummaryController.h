// The night summary window, opened at the end of every night: whether the player reached
// the base, the save's confirmation once the save has been written, the adventure's
// scores sent to the leaderboards, and the way on: the next night or the main menu.
// Continue is always pressable; a rewarded video beside it is an extra, never a gate.
#pragma once
#include <string>

#include "game/arena/CanvasController.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace gn {
class Button;
class Text;
}  // namespace gn

namespace gn::game {

class RPGSaveFileController;

class NightSummaryController : public Behaviour, public INightSummary {
    GN_COMPONENT(NightSummaryController, Behaviour)
public:
    static void Fields(FieldList& f);

    void SetSummaryShort(const std::string& outcome) override;
    void GenerateSummary(const std::string& summary) { SetSummaryShort(summary); }
    // Appends the save's confirmation to the summary, with nothing in between.
    void DisplaySaveSuccess();
    void ReportAllScores();
    void StartNextNight();
    void GoToMainMenu();
    void ChangeButtonTitle();
    // Whether a quit to the main menu has begun (the window then ignores its buttons).
    bool IsLeaving() const { return leaving_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Ref<Button> continueButton;
    Ref<Button> quitButton;
    Ref<Text> continueButtonText;
    // The rewarded-video offer of the window (optional).
    Ref<Button> adController;
    Ref<Text> summaryShort;
    std::string loadingButtonPhrase = "SummaryLoading";
    std::string continueButtonPhrase = "SummaryContinue";
    Ref<RPGSaveFileController> saveController;
    std::string saveSuccessString = "SummarySaved";

private:
    Routine LabelCheckRoutine();
    void FindSaveController();
    EventConnection continueClick_, quitClick_, saveSuccess_, adReady_;
    bool leaving_ = false;
};

}  // namespace gn::game
