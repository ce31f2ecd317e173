/*
 * Keeps the reveal state in one bool on the animator, which is both written and read here. The
 * alpha path is separate: it writes into the colours of the graphics and leaves that bool alone.
 */
#include "game/frontend/StoryImageController.h"

#include "platform/animation/Animator.h"
#include "platform/core/FieldList.h"
#include "platform/core/Registration.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace gn::game {

GN_REGISTER(StoryImageController)

namespace {
constexpr const char* kRevealedParameter = "isRevealed";
}

void StoryImageController::Fields(FieldList& f) {
    f.Add("image", &StoryImageController::image)
        .Add("caption", &StoryImageController::caption)
        .Add("captionBackground", &StoryImageController::captionBackground)
        .Add("animator", &StoryImageController::animator)
        .Method("IntroduceImage", &StoryImageController::IntroduceImage);
}

void StoryImageController::IntroduceImage() {
    if (Animator* a = animator.Get()) a->SetBool(kRevealedParameter, true);
}

// True as soon as the flag is set, not when the animation has finished; false with no animator.
bool StoryImageController::IsRevealed() const {
    const Animator* a = animator.Get();
    return a && a->GetBool(kRevealedParameter);
}

void StoryImageController::SetImageElementsAlpha(uint8_t alpha) {
    float a = static_cast<float>(alpha) / 255.0f;
    // The casts give one common type to loop over; an unset reference is skipped. An alpha of 51
    // becomes 0.2.
    for (Graphic* g : {static_cast<Graphic*>(image.Get()), static_cast<Graphic*>(caption.Get()),
                       static_cast<Graphic*>(captionBackground.Get())})
        if (g) g->color.a = a;
}

}  // namespace gn::game
