// The leaderboards window: one board at a time, chosen by the tabs down the left, with its
// best entries and, below them, the player's own rank. It asks the installed game-services
// client each time it opens or a tab is chosen, so an answer that comes later (a networked
// provider) lands in the rows when it comes; one for a board no longer shown is dropped.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/Math.h"
#include "platform/services/GameServices.h"

namespace gn {
class Button;
class Image;
class InputField;
class Text;
}  // namespace gn

namespace gn::game {

class LeaderboardsWindowController : public Behaviour {
    GN_COMPONENT(LeaderboardsWindowController, Behaviour)
public:
    static void Fields(FieldList& f);

    // The phrase key of a board's title, or empty for an unknown board.
    static std::string BoardPhraseKey(const std::string& leaderboard);

    // Shows the board at this place of GPGSIds::All() and asks for its entries.
    void ShowBoard(int index);
    void Refresh();
    void Close();
    int ShownBoard() const { return shownBoard_; }
    // Opens the name panel with `noticeKey` ({name} stands for the name asked for).
    void OpenNamePanel(const std::string& noticeKey);
    void CloseNamePanel();
    // Signs in under the field's name; the panel closes once the boards accept it.
    void ConfirmName();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    std::vector<Ref<Button>> boardTabs;  // one per board, in GPGSIds::All() order
    Ref<Text> boardTitle;
    std::vector<Ref<GameObject>> rows;
    std::vector<Ref<Text>> rankTexts;
    std::vector<Ref<Text>> nameTexts;
    std::vector<Ref<Text>> scoreTexts;
    Ref<Text> notice;  // no scores yet, or the boards cannot be reached
    Ref<GameObject> ownLabel;  // heads the own row; hidden when nothing is known
    Ref<GameObject> ownRow;
    Ref<Text> ownRank;
    Ref<Text> ownName;
    Ref<Text> ownScore;
    Ref<Text> notRankedNotice;
    Ref<Text> signedInAs;
    Ref<Button> closeButton;
    // Choosing the name shown on the boards: opens by itself when the boards turned the
    // name down (taken by another player, or not showable), and from changeNameButton.
    Ref<Button> changeNameButton;
    Ref<GameObject> namePanel;
    Ref<Text> nameNotice;
    Ref<InputField> nameField;
    Ref<Button> nameConfirmButton;
    Ref<Button> nameCancelButton;
    Color tabColor = Color(0.23f, 0.25f, 0.29f, 0.93f);
    Color selectedTabColor = Color(0.79f, 0.54f, 0.17f, 1.0f);

private:
    void ShowPage(bool ok, const LeaderboardPage& page);
    void ShowSignedInAs();
    std::vector<EventConnection> tabClicks_;
    void ShowNameProblem();
    EventConnection closeClick_, languageChanged_, changeNameClick_, confirmClick_, cancelClick_, submit_;
    std::string nameNoticeKey_;
    bool nameProblemShown_ = false;
    int shownBoard_ = 0;
    // Answers to an earlier request are dropped.
    unsigned request_ = 0;
};

}  // namespace gn::game
