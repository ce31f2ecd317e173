/*
 * Mirrors the rewarded-video service on screen: each update pulls the remaining and total seconds
 * from it and turns them into a countdown, a bar fill and a circling spinner. Control flows back
 * only through the skip click, which sets a request that the service acts on in its own
 * AfterUpdate.
 */
#include "platform/ads/RewardedVideoOverlay.h"

#include <cmath>
#include <string>

#include "platform/ads/RewardedVideos.h"
#include "platform/core/Registration.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace gn {

namespace {
constexpr float kOrbit = 50.0f;  // the reel's radius, in reference pixels
}

GN_REGISTER(RewardedVideoOverlay)

void RewardedVideoOverlay::Fields(FieldList& f) {
    f.Add("countdownText", &RewardedVideoOverlay::countdownText)
        .Add("progressBar", &RewardedVideoOverlay::progressBar)
        .Add("skipButton", &RewardedVideoOverlay::skipButton)
        .Add("spinner", &RewardedVideoOverlay::spinner);
}

void RewardedVideoOverlay::Awake() {
    if (Button* b = skipButton.Get()) skipClick_ = Connect(b->onClick, [] { RewardedVideos::Get().Skip(); });
}

void RewardedVideoOverlay::OnDestroy() { skipClick_.Disconnect(); }

void RewardedVideoOverlay::Update() {
    RewardedVideos& videos = RewardedVideos::Get();
    float total = videos.VideoSeconds();
    float left = videos.SecondsLeft();
    // Rounded up, so 4.2 seconds left shows 5, and 0 appears only once the time is out.
    int seconds = static_cast<int>(std::ceil(std::max(left, 0.0f)));
    if (seconds != shownSeconds_) {
        shownSeconds_ = seconds;
        if (Text* t = countdownText.Get()) t->SetText(std::to_string(seconds));
    }
    // With 2 of 5 seconds left the fill is 0.6; a video of no length shows a full bar instead of
    // dividing by zero.
    if (Image* bar = progressBar.Get()) bar->SetFillAmount(total > 0.0f ? 1.0f - left / total : 1.0f);
    if (GameObject* s = spinner.Get())
        if (auto* r = s->GetComponent<RectTransform>()) {
            // Unscaled time, because the show sets the time scale to 0 and scaled time would
            // freeze the spinner.
            float angle = static_cast<float>(std::fmod(Time::unscaledTime * 2.0, 6.283185307179586));
            r->anchoredPosition = Vector2(std::sin(angle), std::cos(angle)) * kOrbit;
        }
}

}  // namespace gn
