// The rewarded-video service the game talks to. This is our local stand-in: a video
// becomes ready a moment after the service starts and again a moment after each show
// (a placement counts as ready once the service has been initialised); showing it
// covers the screen with a countdown the player may skip, with game time stopped, and
// ends with Finished after the countdown or Skipped on skip. Two settings let a person or
// a test try the other paths: AdsReportFailed makes every show end Failed, AdsNoVideo
// keeps every placement unready.
#pragma once
#include <string>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/System.h"

namespace gn {

enum class VideoResult { Failed = 0, Skipped = 1, Finished = 2 };

class RewardedVideos : public System {
public:
    static inline const std::string DefaultPlacement = "rewardedVideo";
    static inline const std::string FailSettingsKey = "AdsReportFailed";
    static inline const std::string NoVideoSettingsKey = "AdsNoVideo";
    static inline const std::string OverlayPrefab = "ui/RewardedVideoOverlay";

    // The current world's service.
    static RewardedVideos& Get();

    // Notices, raised on the main thread after the frame's updates.
    Event<std::string> OnVideoReady;                 // placement
    Event<std::string> OnVideoStarted;               // placement
    Event<std::string> OnVideoError;                 // message
    Event<std::string, VideoResult> OnVideoEnded;    // placement, result

    // Real seconds from start-up (or the end of a show) until a video is ready.
    float readyDelay = 1.5f;
    // Real seconds a video runs before it counts as watched.
    float videoSeconds = 5.0f;

    // Repeated calls are harmless; the first one starts making a video ready.
    void Initialize(const std::string& gameId, bool testMode);
    bool IsInitialized() const { return initialized_; }
    const std::string& GameId() const { return gameId_; }
    // False while the AdsNoVideo setting is on.
    bool VideosOffered() const;
    bool IsReady(const std::string& placement) const;
    bool IsShowing() const { return showing_; }
    // Not ready: an error notice and a Failed end, at once. While one plays: nothing.
    void Show(const std::string& placement);
    // The overlay's skip button.
    void Skip();
    float SecondsLeft() const { return showing_ ? secondsLeft_ : 0.0f; }
    float VideoSeconds() const { return videoSeconds; }
    // Counts the shows that have ended: lets listeners tell one end from the next.
    int EndedShows() const { return endedShows_; }
    // True once for each video watched to the end: however many listeners hear the end,
    // the first to ask hands out the reward.
    bool TakeReward();

    void AfterUpdate() override;
    void SceneUnloading(Scene* scene) override;

private:
    void End(VideoResult result);
    bool initialized_ = false;
    std::string gameId_;
    bool ready_ = false;
    float untilReady_ = 0.0f;
    bool counting_ = false;
    bool showing_ = false;
    bool skipRequested_ = false;
    bool startedNoticePending_ = false;
    std::string placement_;
    float secondsLeft_ = 0.0f;
    float savedTimeScale_ = 1.0f;
    int endedShows_ = 0;
    bool rewardWaiting_ = false;
    Ref<GameObject> overlay_;
};

}  // namespace gn
