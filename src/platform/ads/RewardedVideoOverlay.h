// The full-screen picture of the stand-in rewarded video: a countdown, a bar that fills
// as the video plays and a skip button. The service makes it when a show starts and
// removes it when the show ends; it only shows the service's state.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace gn {

class Button;
class Image;
class Text;

class RewardedVideoOverlay : public Behaviour {
    GN_COMPONENT(RewardedVideoOverlay, Behaviour)
public:
    static void Fields(FieldList& f);

    Ref<Text> countdownText;
    Ref<Image> progressBar;
    Ref<Button> skipButton;
    // Circles its starting place while the video plays, so the picture is seen to run.
    Ref<GameObject> spinner;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    EventConnection skipClick_;
    int shownSeconds_ = -1;
};

}  // namespace gn
