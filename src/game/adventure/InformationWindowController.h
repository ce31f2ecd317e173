// The HUD's information window: one message at a time with an OK button. Survivors, the
// resources chest, shopkeepers and the world's message queue all speak through it. OK is
// pressed by mouse or touch, by Enter, or by a controller's A while nothing else holds
// the keyboard focus.
//
// News from the world's queue is never covered before it is read: a keeper's or a
// survivor's word that comes meanwhile waits and is shown as soon as the news is put away,
// before the next news. Nor does news cover a word being read; the queue shows it once the
// word is put away. A word does replace an earlier word, as a conversation goes on.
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

    // A keeper's, a survivor's or the chest's word: shown at once, unless news is being
    // read; then it waits for that (a later word waits in its place).
    void DisplayInfo(const std::string& info, bool stopTime = false);
    // The head of the world's queue: shown unless a word is being read (the queue shows
    // it again when the window is dismissed).
    void DisplayNews(const std::string& info);
    // Raises OnMessageDismissed with the text read, then shows the waiting word, if any,
    // or switches the window off.
    void DismissMessage();
    const std::string& CurrentText() const { return current_; }
    bool IsShown() const;
    // The word waiting for the news on screen to be read; empty when none waits.
    const std::string& WaitingWord() const { return waiting_.text; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    Ref<Text> textInfo;
    Ref<Button> okButton;

private:
    struct WaitingMessage {
        std::string text;
        bool stopTime = false;
    };
    void Show(const std::string& info, bool stopTime, bool news);
    std::string current_;
    bool newsShown_ = false;
    WaitingMessage waiting_;
    EventConnection okClick_;
};

}  // namespace gn::game
