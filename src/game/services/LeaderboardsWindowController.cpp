/*
 * Shows one leaderboard at a time and lets the player choose the name used on it. Opening,
 * refreshing and tab clicks all lead to ShowBoard, which clears the rows, sends a numbered request
 * and leaves ShowPage to fill the window when the answer arrives. The same path updates the
 * signed-in line and looks for a name problem, which can open the name panel. ConfirmName checks
 * the typed name, submits it, and either reloads the board or reopens the panel with the reason.
 * Service callbacks hold a Ref to the window, because it may be gone when they run.
 */
#include "game/services/LeaderboardsWindowController.h"

#include <algorithm>
#include <utility>

#include "game/frame/GPGSIds.h"
#include "platform/core/Registration.h"
#include "platform/core/Random.h"
#include "platform/localisation/Localisation.h"
#include "platform/ui/Button.h"
#include "platform/services/LocalGameServices.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace gn::game {

GN_REGISTER(LeaderboardsWindowController)

namespace {

struct BoardTitle {
    const char* leaderboard;
    const char* phraseKey;
};
// BoardPhraseKey searches this table, so a board added to GPGSIds::All() needs an entry here too,
// or its title is set from an empty key.
constexpr BoardTitle kBoardTitles[] = {
    {GPGSIds::leaderboard_highscores__purists, "LeaderboardArenaPurists"},
    {GPGSIds::leaderboard_highscores, "LeaderboardArenaWithVideos"},
    {GPGSIds::leaderboard_highest_experience_level_sandbox, "LeaderboardAdventureLevel"},
    {GPGSIds::leaderboard_passed_nights_sandbox, "LeaderboardAdventureNights"},
    {GPGSIds::leaderboard_crafted_items_sandbox, "LeaderboardAdventureCrafted"},
};

// `name` with "_" and two digits, cut so that the whole fits the boards' 20 characters.
std::string NameWithNumber(const std::string& name) {
    // The suffix is three ASCII characters, such as "_42", which leaves 17 for the name: a
    // 20-character name loses its last three, and a 5-character one is kept whole.
    std::string suffix = "_" + std::to_string(Random::Range(10, 100));
    std::string base;
    size_t characters = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        // In UTF-8, bytes of the form 10xxxxxx continue a character. Counting and stopping at lead
        // bytes alone means a multi-byte character is kept or dropped as a whole.
        bool lead = (static_cast<unsigned char>(name[i]) & 0xC0) != 0x80;
        if (lead && ++characters > 20 - suffix.size()) break;
        base += name[i];
    }
    return base + suffix;
}

void SetShown(Text* t, bool shown) {
    if (t) t->GetGameObject()->SetActive(shown);
}

}  // namespace

void LeaderboardsWindowController::Fields(FieldList& f) {
    f.Add("boardTabs", &LeaderboardsWindowController::boardTabs)
        .Add("boardTitle", &LeaderboardsWindowController::boardTitle)
        .Add("rows", &LeaderboardsWindowController::rows)
        .Add("rankTexts", &LeaderboardsWindowController::rankTexts)
        .Add("nameTexts", &LeaderboardsWindowController::nameTexts)
        .Add("scoreTexts", &LeaderboardsWindowController::scoreTexts)
        .Add("notice", &LeaderboardsWindowController::notice)
        .Add("ownLabel", &LeaderboardsWindowController::ownLabel)
        .Add("ownRow", &LeaderboardsWindowController::ownRow)
        .Add("ownRank", &LeaderboardsWindowController::ownRank)
        .Add("ownName", &LeaderboardsWindowController::ownName)
        .Add("ownScore", &LeaderboardsWindowController::ownScore)
        .Add("notRankedNotice", &LeaderboardsWindowController::notRankedNotice)
        .Add("signedInAs", &LeaderboardsWindowController::signedInAs)
        .Add("closeButton", &LeaderboardsWindowController::closeButton)
        .Add("changeNameButton", &LeaderboardsWindowController::changeNameButton)
        .Add("namePanel", &LeaderboardsWindowController::namePanel)
        .Add("nameNotice", &LeaderboardsWindowController::nameNotice)
        .Add("nameField", &LeaderboardsWindowController::nameField)
        .Add("nameConfirmButton", &LeaderboardsWindowController::nameConfirmButton)
        .Add("nameCancelButton", &LeaderboardsWindowController::nameCancelButton)
        .Add("tabColor", &LeaderboardsWindowController::tabColor)
        .Add("selectedTabColor", &LeaderboardsWindowController::selectedTabColor)
        .Method("Refresh", &LeaderboardsWindowController::Refresh)
        .Method("Close", &LeaderboardsWindowController::Close);
}

std::string LeaderboardsWindowController::BoardPhraseKey(const std::string& leaderboard) {
    for (const BoardTitle& b : kBoardTitles)
        if (leaderboard == b.leaderboard) return b.phraseKey;
    return {};
}

// Connections made here last until OnDestroy, not just while the window is open. The handlers
// capture a bare `this`, so they have to be dropped before the window goes; the language event in
// particular outlives it.
void LeaderboardsWindowController::Awake() {
    for (size_t i = 0; i < boardTabs.size(); ++i)
        if (Button* b = boardTabs[i].Get())
            tabClicks_.push_back(Connect(b->onClick, [this, i] { ShowBoard(static_cast<int>(i)); }));
    if (Button* b = closeButton.Get()) closeClick_ = Connect(b->onClick, [this] { Close(); });
    if (Button* b = changeNameButton.Get())
        changeNameClick_ = Connect(b->onClick, [this] { OpenNamePanel("LeaderboardsNameChoose"); });
    if (Button* b = nameConfirmButton.Get()) confirmClick_ = Connect(b->onClick, [this] { ConfirmName(); });
    if (Button* b = nameCancelButton.Get()) cancelClick_ = Connect(b->onClick, [this] { CloseNamePanel(); });
    if (InputField* f = nameField.Get()) submit_ = Connect(f->onSubmit, [this](const std::string&) { ConfirmName(); });
    languageChanged_ = Connect(Localisation::OnLanguageChanged, [this] {
        ShowSignedInAs();
        // The panel's notice was translated when it was set, so an open panel has it rebuilt from
        // the remembered key.
        if (GameObject* p = namePanel.Get(); p && p->ActiveSelf()) OpenNamePanel(nameNoticeKey_);
    });
}

void LeaderboardsWindowController::OnDestroy() {
    tabClicks_.clear();
    closeClick_.Disconnect();
    languageChanged_.Disconnect();
    changeNameClick_.Disconnect();
    confirmClick_.Disconnect();
    cancelClick_.Disconnect();
    submit_.Disconnect();
}

void LeaderboardsWindowController::OnEnable() {
    nameProblemShown_ = false;
    // The panel is closed before Refresh, which may open it again for a name problem; in the other
    // order that panel would be hidden at once.
    if (GameObject* p = namePanel.Get()) p->SetActive(false);
    Refresh();
}

void LeaderboardsWindowController::Close() { GetGameObject()->SetActive(false); }

// shownBoard_ is kept while the window is closed, so reopening returns to the board last viewed
// and asks for its entries again.
void LeaderboardsWindowController::Refresh() { ShowBoard(shownBoard_); }

void LeaderboardsWindowController::ShowSignedInAs() {
    Text* t = signedInAs.Get();
    if (!t) return;
    std::string name = GameServices::Current().PlayerName();
    SetShown(t, !name.empty());
    if (!name.empty()) t->SetText(Localisation::Translate("LeaderboardsSignedInAs") + " " + name);
    ShowNameProblem();
}

void LeaderboardsWindowController::ShowNameProblem() {
    // Once per opening: a player who cancels is not asked again until the window reopens.
    if (nameProblemShown_) return;
    switch (GameServices::Current().PlayerNameProblem()) {
        // Returns without setting the flag, so a problem that turns up later in the same opening
        // can still bring up the panel.
        case GameServicesClient::NameProblem::None: return;
        case GameServicesClient::NameProblem::Taken: OpenNamePanel("LeaderboardsNameTaken"); break;
        case GameServicesClient::NameProblem::Refused: OpenNamePanel("LeaderboardsNameRefused"); break;
    }
    nameProblemShown_ = true;
}

void LeaderboardsWindowController::OpenNamePanel(const std::string& noticeKey) {
    GameObject* panel = namePanel.Get();
    if (!panel) return;
    nameNoticeKey_ = noticeKey;
    GameServicesClient& services = GameServices::Current();
    // The name last asked for comes first, as it is the one a notice about a taken or refused name
    // refers to; the locally chosen name stands in when there is none.
    std::string asked = services.RequestedPlayerName();
    if (asked.empty()) asked = LocalGameServices::ChosenPlayerName();
    if (Text* t = nameNotice.Get()) {
        std::string notice = Localisation::Translate(noticeKey);
        // Replaces the first marker, whose six characters are the length of "{name}"; a
        // translation without the marker is shown unchanged.
        if (size_t at = notice.find("{name}"); at != std::string::npos) notice.replace(at, 6, "\"" + asked + "\"");
        t->SetText(notice);
    }
    // Read before SetActive(true), after which the panel would always count as open and a first
    // opening would not fill the field.
    bool wasOpen = panel->ActiveSelf();
    panel->SetActive(true);
    if (InputField* f = nameField.Get()) {
        // A taken name comes back with a number added, so a player with only a controller
        // can take a free one with one press (and anyone can still type another).
        bool taken = noticeKey == "LeaderboardsNameTaken";
        // A panel that was already open keeps what the player has typed, unless the name was taken
        // and a numbered suggestion replaces it.
        if (!wasOpen || taken) f->SetText(taken ? NameWithNumber(asked) : asked);
        f->ActivateInputField();
    }
}

void LeaderboardsWindowController::CloseNamePanel() {
    if (InputField* f = nameField.Get()) f->DeactivateInputField();
    if (GameObject* p = namePanel.Get()) p->SetActive(false);
}

void LeaderboardsWindowController::ConfirmName() {
    InputField* field = nameField.Get();
    if (!field) return;
    // The online boards' own rule, checked here first so a plain mistake needs no round trip.
    std::optional<std::string> name = LocalGameServices::CheckedPlayerName(field->GetText());
    // The limits apply to characters, not bytes: "é" takes two bytes in UTF-8 but counts once,
    // because its continuation byte is skipped.
    long characters = 0;
    if (name)
        for (unsigned char c : *name) characters += (c & 0xC0) != 0x80;
    if (!name || characters < 3 || characters > 20) {
        if (Text* t = nameNotice.Get()) {
            // The notice is filled in here rather than through OpenNamePanel, which would quote
            // the last requested name; this text has not been sent, so it has to come from the
            // field.
            std::string notice = Localisation::Translate("LeaderboardsNameRefused");
            if (size_t at = notice.find("{name}"); at != std::string::npos)
                notice.replace(at, 6, "\"" + field->GetText() + "\"");
            t->SetText(notice);
        }
        return;
    }
    // The answer may come after the window is destroyed; the Ref then yields null and the callback
    // does nothing.
    Ref<LeaderboardsWindowController> self(this);
    GameServices::Current().ChangePlayerName(*name, [self](bool ok) {
        LeaderboardsWindowController* window = self.Get();
        if (!window) return;
        if (ok) {
            window->CloseNamePanel();
            window->Refresh();
            return;
        }
        switch (GameServices::Current().PlayerNameProblem()) {
            case GameServicesClient::NameProblem::Taken: window->OpenNamePanel("LeaderboardsNameTaken"); break;
            case GameServicesClient::NameProblem::Refused: window->OpenNamePanel("LeaderboardsNameRefused"); break;
            // A failure with no name problem recorded is not the name's fault, so the player is
            // told the boards are offline.
            case GameServicesClient::NameProblem::None: window->OpenNamePanel("LeaderboardsNameOffline"); break;
        }
    });
}

void LeaderboardsWindowController::ShowBoard(int index) {
    constexpr auto boards = GPGSIds::All();
    // Out-of-range places go to the nearest board: -1 gives the first, and a tab past the end
    // gives the last. This needs at least one board, since the upper bound would otherwise be -1.
    shownBoard_ = std::clamp(index, 0, static_cast<int>(boards.size()) - 1);
    const std::string board = boards[static_cast<size_t>(shownBoard_)];
    for (size_t i = 0; i < boardTabs.size(); ++i)
        if (Button* b = boardTabs[i].Get())
            if (Image* image = b->GetComponent<Image>())
                image->color = static_cast<int>(i) == shownBoard_ ? selectedTabColor : tabColor;
    if (Text* t = boardTitle.Get()) t->SetPhraseKey(BoardPhraseKey(board));
    ShowSignedInAs();
    // Until the answer comes the rows stay empty rather than showing the previous board.
    ShowPage(true, {});
    // The empty page above counts as a successful answer without scores and turns on the
    // "LeaderboardsEmpty" notice, which nothing has confirmed yet. Both calls stay ahead of the
    // request, so that an answer given within LoadLeaderboard is not wiped.
    SetShown(notice.Get(), false);
    // If request 4 is pending when another tab is chosen, request_ becomes 5 and the answer to 4
    // no longer matches. The same holds for two requests for one board: the latest wins.
    unsigned request = ++request_;
    Ref<LeaderboardsWindowController> self(this);
    int count = static_cast<int>(rows.size());
    GameServices::Current().LoadLeaderboard(board, count, [self, request](bool ok, LeaderboardPage page) {
        LeaderboardsWindowController* window = self.Get();
        if (!window || request != window->request_) return;
        window->ShowPage(ok, page);
    });
}

void LeaderboardsWindowController::ShowPage(bool ok, const LeaderboardPage& page) {
    auto textAt = [](std::vector<Ref<Text>>& texts, size_t i) { return i < texts.size() ? texts[i].Get() : nullptr; };
    for (size_t i = 0; i < rows.size(); ++i) {
        // With ten rows and three entries, rows 0 to 2 are filled and 3 to 9 are hidden. Entries
        // beyond the last row are ignored.
        bool filled = ok && i < page.top.size();
        if (GameObject* row = rows[i].Get()) row->SetActive(filled);
        if (!filled) continue;
        const LeaderboardEntry& e = page.top[i];
        // The rank comes from the entry, not from the row's place. The text lists may be shorter
        // than rows, in which case textAt gives null and that column is skipped.
        if (Text* t = textAt(rankTexts, i)) t->SetText(std::to_string(e.rank));
        if (Text* t = textAt(nameTexts, i)) t->SetText(e.player);
        if (Text* t = textAt(scoreTexts, i)) t->SetText(std::to_string(e.score));
    }
    if (Text* t = notice.Get()) {
        SetShown(t, !ok || page.top.empty());
        t->SetPhraseKey(ok ? "LeaderboardsEmpty" : "LeaderboardsUnavailable");
    }
    if (GameObject* row = ownRow.Get()) row->SetActive(ok && page.own.has_value());
    if (ok && page.own) {
        if (Text* t = ownRank.Get()) t->SetText(std::to_string(page.own->rank));
        if (Text* t = ownName.Get()) t->SetText(page.own->player);
        if (Text* t = ownScore.Get()) t->SetText(std::to_string(page.own->score));
    }
    // A successful answer has three outcomes: a ranked player sees the own row, a signed-in player
    // without a rank sees notRankedNotice, and with neither the label is hidden as well. A failed
    // answer hides all three.
    bool signedIn = !GameServices::Current().PlayerName().empty();
    SetShown(notRankedNotice.Get(), ok && !page.own && signedIn);
    if (GameObject* label = ownLabel.Get()) label->SetActive(ok && (page.own || signedIn));
}

}  // namespace gn::game
