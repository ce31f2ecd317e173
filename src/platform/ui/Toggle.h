// An on/off switch: a click flips isOn and raises onValueChanged(isOn); the checkmark
// graphic shows only while on.
#pragma once
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace gn {

class Toggle : public Selectable, public IPointerClickHandler {
    GN_COMPONENT(Toggle, Selectable)
public:
    static void Fields(FieldList& f);

    Ref<Graphic> graphic;  // the checkmark
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void Awake() override;
    void OnPointerClick(PointerEventData& data) override;

private:
    void ShowCheckmark();
    bool isOn_ = true;
};

}  // namespace gn
