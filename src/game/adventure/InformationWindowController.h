// The HUD's information window: one message at a time with an OK button. Survivors, the
// resources chest, shopkeepers and the world's message queue all speak through it. OK is
// pressed by mouse or touch, by Enter, or by a controller's A while nothing else holds
// the keyboard focus.
#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace gn {
class Button;
class Text;
}  // namespace gn

namespace gn::game {

class InformationWindowController : public Behaviour {
    GN_COMPONENT(InformationWindowController, Behaviour)
public:
    static void Fields(FieldList& f);

    // Raised with the text of the message the player has just dismissed.
    Event<std::string> OnMessageDismissed;

    void DisplayInfo(const std::string& info, bool stopTime = false);
    void DismissMessage();
    const std::string& CurrentText() const { return current_; }
    bool IsShown() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    Ref<Text> textInfo;
    Ref<Button> okButton;

private:
    std::string current_;
    EventConnection okClick_;
};

}  // namespace gn::game
