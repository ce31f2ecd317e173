/*
 * Counts frames while the story is up, then touches its next button and lifts the finger at the
 * same spot on the following call, so one tap spans two calls.
 */
#include "app/AutoplayStory.h"

#include "game/frontend/ClickableImage.h"
#include "game/frontend/StorySceneController.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

namespace gn::app {

namespace {
constexpr int kStoryFinger = 14;
}

bool AutoplayStory::Step() {
    // Comes before the story is looked up, so the finger is lifted even if the scene has gone.
    if (fingerDown_) {
        Input::TouchUp(kStoryFinger, at_);
        fingerDown_ = false;
        return true;
    }
    game::StorySceneController* story = game::StorySceneController::Instance();
    if (!story || story->IsLoading()) {
        frames_ = 0;
        return false;
    }
    if (++frames_ < kReadingFrames) return false;
    game::ClickableImage* area = story->nextButton.Get();
    auto* rect = area ? area->GetComponent<RectTransform>() : nullptr;
    if (!rect || !rect->LaidOut()) return false;
    frames_ = 0;
    at_ = rect->ScreenPosition();
    Input::TouchDown(kStoryFinger, at_);
    fingerDown_ = true;
    return true;
}

}  // namespace gn::app
