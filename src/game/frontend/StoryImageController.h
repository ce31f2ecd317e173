// One panel of the story: its picture, its caption on a background, and the reveal
// animation driven by the bool "isRevealed".
#pragma once
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace gn {
class Animator;
class Image;
class Text;
}  // namespace gn

namespace gn::game {

class StoryImageController : public Behaviour {
    GN_COMPONENT(StoryImageController, Behaviour)
public:
    static void Fields(FieldList& f);

    Ref<Image> image;
    Ref<Text> caption;
    Ref<Image> captionBackground;
    Ref<Animator> animator;

    // Starts the reveal; the panel stays revealed.
    void IntroduceImage();
    // The alpha of the picture, the caption and its background: 0 hides them, 255 shows
    // them fully. For laying out the panels while authoring.
    void SetImageElementsAlpha(uint8_t alpha);
    bool IsRevealed() const;
};

}  // namespace gn::game
