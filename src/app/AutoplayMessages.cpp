/*
 * Times how long one text has stood in the active information window and presses OK after two
 * seconds of unscaled time; a hidden window or a changed text starts the timing over.
 */
#include "app/AutoplayMessages.h"

#include "game/adventure/InformationWindowController.h"
#include "game/arena/CanvasController.h"
#include "platform/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"

namespace gn::app {
namespace {
constexpr float kReadingSeconds = 2.0f;  // real time: messages are read while time may stand still
}  // namespace

bool AutoplayMessages::Read() {
    using game::CanvasController;
    using game::InformationWindowController;
    CanvasController* hub = CanvasController::Instance();
    GameObject* window = hub ? hub->InfoWindow() : nullptr;
    auto* info = window ? window->GetComponent<InformationWindowController>() : nullptr;
    if (!info || !window->ActiveInHierarchy()) {
        shownSince_ = -1.0f;
        return false;
    }
    if (shownSince_ < 0.0f || info->CurrentText() != shown_) {
        shown_ = info->CurrentText();
        shownSince_ = Time::unscaledTime;
        return false;
    }
    if (Time::unscaledTime - shownSince_ < kReadingSeconds) return false;
    Button* ok = info->okButton.Get();
    // The start time is kept here, so the button is looked for again on the next call.
    if (!ok) return false;
    ++read_;
    Log::Info("autoplay: read the message \"{}\"", shown_);
    // Makes the next call start a fresh timing, so a following message with the very same text
    // still gets its full two seconds.
    shownSince_ = -1.0f;
    ok->Press();
    return true;
}

}  // namespace gn::app
