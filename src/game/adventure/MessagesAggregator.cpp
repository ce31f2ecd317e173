#include "game/adventure/MessagesAggregator.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(MessagesAggregator)

void MessagesAggregator::Fields(FieldList& f) { f.Add("infoWindow", &MessagesAggregator::infoWindow); }

void MessagesAggregator::Awake() {
    if (!instance.Claim(this)) {
        Log::Warn("A second message queue in the scene removes itself; the first one speaks");
        Destroy(this);
        return;
    }
    messages.clear();
}

void MessagesAggregator::OnDestroy() { instance.Release(this); }

void MessagesAggregator::OnEnable() {
    if (instance.Get() != this) return;
    if (InformationWindowController* window = infoWindow.Get())
        dismissed_ = Connect(window->OnMessageDismissed, [this](const std::string& info) { HandleMessageDismiss(info); });
}

void MessagesAggregator::OnDisable() { dismissed_.Disconnect(); }

void MessagesAggregator::EnqueueMessage(const std::string& message) {
    messages.push_back(message);
    TryDisplayingMessage();
}

void MessagesAggregator::TryDisplayingMessage() {
    if (messages.empty()) return;
    if (InformationWindowController* window = infoWindow.Get()) window->DisplayNews(messages.front());
}

void MessagesAggregator::HandleMessageDismiss(const std::string& info) {
    if (messages.empty()) return;
    // The text read may be a keeper's or a survivor's word that came before the head:
    // only the text the player read leaves the queue.
    if (auto it = std::find(messages.begin(), messages.end(), info); it != messages.end()) messages.erase(it);
    StartRoutine(ShowNextRoutine());
}

Routine MessagesAggregator::ShowNextRoutine() {
    // The window switches itself off after telling us; show the next one after that.
    co_await WaitEndOfFrame{};
    TryDisplayingMessage();
}

}  // namespace gn::game
