// Base of the widgets a pointer operates (Button, Toggle, Slider): interactable, and the
// colour tint of its target graphic for the normal, highlighted, pressed and disabled
// states. Tints change at once (no fade). A canvas group above with interactable false
// makes it non-interactable too.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/FieldTraits.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/Graphic.h"

namespace gn {

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
enum class Transition { None, ColorTint };
template <>
struct EnumTraits<Transition> {
    static const std::vector<std::pair<std::string, Transition>>& Values();
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
    GN_COMPONENT(Selectable, Behaviour)
public:
    static void Fields(FieldList& f);

    Transition transition = Transition::ColorTint;
    Ref<Graphic> targetGraphic;  // default: the Graphic on this object
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Interactable itself, and allowed by the canvas groups above.
    bool IsInteractable() const;
    SelectionState CurrentSelectionState() const;
    // Holding the keyboard and controller focus (FocusNavigator): shown as highlighted.
    bool IsFocused() const { return focused_; }
    void SetFocused(bool value);

    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

    // Called by the layout pass before the children are laid out.
    virtual void OnUiLayout(bool groupsAllowInteraction);

protected:
    bool IsPointerDown() const { return pointersDown_ > 0; }
    bool IsPointerInside() const { return pointersInside_ > 0; }

private:
    void ApplyTint();
    bool interactable_ = true;
    bool groupsAllow_ = true;
    int pointersDown_ = 0;
    int pointersInside_ = 0;
    bool focused_ = false;
};

}  // namespace gn
