#include "game/frontend/ClickableImage.h"

#include "platform/core/Registration.h"
#include "platform/core/Transform.h"

namespace gn::game {

GN_REGISTER(ClickableImage)

void ClickableImage::OnPointerUp(PointerEventData& data) {
    // The event system sends the release to whoever took the press; only a release over
    // this image (or what it holds) is a tap on it.
    GameObject* over = data.pointerCurrentRaycast.Get();
    for (Transform* t = over ? over->GetTransform() : nullptr; t; t = t->Parent()) {
        if (t->GetGameObject() == GetGameObject()) {
            ImageClicked();
            return;
        }
    }
}

}  // namespace gn::game
