// The inspection window of a selected placed piece: its icon, and Move, Destroy and
// Cancel. Each button acts once per press and closes the window.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace gn {
class Button;
class Image;
}

namespace gn::game {

class ItemInspectionWindow : public Behaviour {
    GN_COMPONENT(ItemInspectionWindow, Behaviour)
public:
    static void Fields(FieldList& f);

    void DisplayItemWindow(GameObject* piece);
    void Move();
    void DestroyPiece();
    void Close();

    void OnEnable() override;
    void OnDisable() override;

    Ref<Button> moveItemButton;
    Ref<Button> destroyItemButton;
    Ref<Button> cancelButton;
    Ref<Image> itemPreview;

private:
    EventConnection move_, destroy_, cancel_;
};

}  // namespace gn::game
