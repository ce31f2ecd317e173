#include "game/adventure/InformationWindowController.h"

#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace gn::game {

GN_REGISTER(InformationWindowController)

void InformationWindowController::Fields(FieldList& f) {
    f.Add("textInfo", &InformationWindowController::textInfo)
        .Add("okButton", &InformationWindowController::okButton)
        .Method("DismissMessage", &InformationWindowController::DismissMessage);
}

void InformationWindowController::DisplayInfo(const std::string& info, bool stopTime) {
    current_ = info;
    if (Text* t = textInfo.Get()) t->SetText(info);
    GetGameObject()->SetActive(true);
    if (stopTime) Time::timeScale = 0.0f;
}

void InformationWindowController::DismissMessage() {
    std::string text = current_;
    OnMessageDismissed.Invoke(text);
    GetGameObject()->SetActive(false);
    Time::timeScale = 1.0f;
}

void InformationWindowController::OnEnable() {
    if (Button* b = okButton.Get()) okClick_ = Connect(b->onClick, [this] { DismissMessage(); });
}

void InformationWindowController::OnDisable() { okClick_.Disconnect(); }

}  // namespace gn::game
