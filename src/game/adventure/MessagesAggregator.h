// The queue of world messages: each is shown in the information window once the one
// before it has been dismissed, so two events of one night never hide each other.
#pragma once
#include <string>
#include <vector>

#include "game/adventure/InformationWindowController.h"
#include "game/frame/SingleInstance.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace gn::game {

class MessagesAggregator : public Behaviour {
    GN_COMPONENT(MessagesAggregator, Behaviour)
public:
    static void Fields(FieldList& f);
    static MessagesAggregator* Instance() { return instance.Get(); }

    void EnqueueMessage(const std::string& message);
    void TryDisplayingMessage();
    void HandleMessageDismiss(const std::string& info);
    const std::vector<std::string>& Messages() const { return messages; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    std::vector<std::string> messages;
    Ref<InformationWindowController> infoWindow;

private:
    Routine ShowNextRoutine();

    static inline SingleInstance<MessagesAggregator> instance;
    EventConnection dismissed_;
};

}  // namespace gn::game
