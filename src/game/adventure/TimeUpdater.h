// The night clock of the adventure HUD: minutes and seconds left of the running night,
// and the number of the night.
#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace gn {
class Text;
}

namespace gn::game {

class TimeUpdater : public Behaviour {
    GN_COMPONENT(TimeUpdater, Behaviour)
public:
    static void Fields(FieldList& f);

    void UpdateTimer(int secondsLeft);
    // "0" when the seconds part is below 10, so 65 s reads 1:05.
    std::string OptionalZero() const { return tempSeconds < 10 ? "0" : ""; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    Ref<Text> minutes;
    Ref<Text> seconds;
    Ref<Text> nightCount;
    int tempSeconds = 0;

private:
    void TryListening();
    bool listening_ = false;
    // Disconnects itself; a night controller destroyed first is simply not touched.
    EventConnection timeLeft_;
};

}  // namespace gn::game
