#include "game/adventure/InformationWindowController.h"

#include <utility>

#include "game/adventure/AdventurePause.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Text.h"

namespace gn::game {

GN_REGISTER(InformationWindowController)

void InformationWindowController::Fields(FieldList& f) {
    f.Add("textInfo", &InformationWindowController::textInfo)
        .Add("okButton", &InformationWindowController::okButton)
        .Method("DismissMessage", &InformationWindowController::DismissMessage);
}

bool InformationWindowController::IsShown() const { return GetGameObject()->ActiveInHierarchy(); }

void InformationWindowController::Show(const std::string& info, bool stopTime, bool news) {
    current_ = info;
    newsShown_ = news;
    if (Text* t = textInfo.Get()) t->SetText(info);
    GetGameObject()->SetActive(true);
    if (stopTime) Time::timeScale = 0.0f;
}

void InformationWindowController::DisplayInfo(const std::string& info, bool stopTime) {
    if (GetGameObject()->ActiveSelf() && newsShown_) {
        waiting_ = {info, stopTime};
        return;
    }
    Show(info, stopTime, false);
}

void InformationWindowController::DisplayNews(const std::string& info) {
    if (GetGameObject()->ActiveSelf() && !newsShown_) return;
    Show(info, false, true);
}

void InformationWindowController::DismissMessage() {
    // Nothing shown, nothing to dismiss: a second press in one frame must not take the
    // next queued message away unread.
    if (!GetGameObject()->ActiveSelf()) return;
    std::string text = current_;
    WaitingMessage next = std::exchange(waiting_, {});
    if (next.text.empty()) {
        newsShown_ = false;
        GetGameObject()->SetActive(false);
    } else {
        current_ = next.text;
        newsShown_ = false;
        if (Text* t = textInfo.Get()) t->SetText(next.text);
    }
    OnMessageDismissed.Invoke(text);
    // A message read while the summary or the pause window holds the night still must
    // not set the night running behind that window.
    if (!AdventurePause::IsAnyOpen()) Time::timeScale = 1.0f;
    if (next.stopTime) Time::timeScale = 0.0f;
}

void InformationWindowController::OnEnable() {
    if (Button* b = okButton.Get()) okClick_ = Connect(b->onClick, [this] { DismissMessage(); });
}

void InformationWindowController::OnDisable() { okClick_.Disconnect(); }

void InformationWindowController::Update() {
    // The window does not cover the game, so the focus navigator leaves it alone while the
    // player plays; Enter and A are ours then. With a control focused they are its.
    FocusNavigator* nav = World::Current() ? World::Current()->FindSystem<FocusNavigator>() : nullptr;
    if (nav && nav->Focused()) return;
    if (Input::GetRawKeyDown("return") || Input::GetRawKeyDown("enter") || Input::GetRawButtonDown("A")) DismissMessage();
}

}  // namespace gn::game
