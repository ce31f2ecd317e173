#include "platform/ads/RewardedVideos.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/core/PrefabLibrary.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace gn {

RewardedVideos& RewardedVideos::Get() { return World::Current()->GetSystem<RewardedVideos>(); }

void RewardedVideos::Initialize(const std::string& gameId, bool testMode) {
    if (initialized_) return;
    initialized_ = true;
    gameId_ = gameId;
    Log::Debug("rewarded videos: local stand-in for {} ({})", gameId, testMode ? "test mode" : "live");
}

bool RewardedVideos::VideosOffered() const { return Settings::GetInt(NoVideoSettingsKey, 0) == 0; }

bool RewardedVideos::IsReady(const std::string&) const { return initialized_ && ready_ && !showing_ && VideosOffered(); }

void RewardedVideos::Show(const std::string& placement) {
    // One video at a time: the one playing goes on.
    if (showing_) return;
    if (!IsReady(placement)) {
        OnVideoError("no rewarded video is ready for " + placement);
        ++endedShows_;
        rewardWaiting_ = false;
        OnVideoEnded(placement, VideoResult::Failed);
        return;
    }
    ready_ = false;
    showing_ = true;
    skipRequested_ = false;
    placement_ = placement;
    secondsLeft_ = std::max(videoSeconds, 0.0f);
    // Game time stands still while the video plays; whatever scale it had comes back.
    savedTimeScale_ = Time::timeScale;
    Time::timeScale = 0.0f;
    if (World* world = World::Current()) {
        PrefabLibrary& prefabs = world->GetSystem<PrefabLibrary>();
        if (prefabs.Exists(OverlayPrefab))
            if (GameObject* made = Instantiate(prefabs.Get(OverlayPrefab))) {
                made->SetActive(true);
                overlay_.Reset(made);
            }
    }
    startedNoticePending_ = true;
}

void RewardedVideos::Skip() {
    if (showing_) skipRequested_ = true;
}

void RewardedVideos::End(VideoResult result) {
    showing_ = false;
    if (GameObject* o = overlay_.Get()) Destroy(o);
    overlay_.Reset(nullptr);
    if (Time::timeScale == 0.0f) Time::timeScale = savedTimeScale_;
    untilReady_ = readyDelay;
    ++endedShows_;
    rewardWaiting_ = result == VideoResult::Finished;
    if (result == VideoResult::Failed) OnVideoError("the rewarded video could not be played");
    OnVideoEnded(placement_, result);
}

bool RewardedVideos::TakeReward() {
    bool waiting = rewardWaiting_;
    rewardWaiting_ = false;
    return waiting;
}

void RewardedVideos::AfterUpdate() {
    // The first video is on its way from the service's first frame, so that the first
    // offer seen is usually ready already.
    if (!counting_) {
        counting_ = true;
        untilReady_ = readyDelay;
    }
    if (showing_) {
        if (startedNoticePending_) {
            startedNoticePending_ = false;
            OnVideoStarted(placement_);
            // The switch that stands for a broken video service.
            if (Settings::GetInt(FailSettingsKey, 0) != 0) {
                End(VideoResult::Failed);
                return;
            }
        }
        if (skipRequested_) {
            End(VideoResult::Skipped);
            return;
        }
        secondsLeft_ -= Time::unscaledDeltaTime;
        if (secondsLeft_ <= 0.0f) End(VideoResult::Finished);
        return;
    }
    if (ready_ || !VideosOffered()) return;
    untilReady_ -= Time::unscaledDeltaTime;
    if (untilReady_ <= 0.0f) {
        ready_ = true;
        OnVideoReady(DefaultPlacement);
    }
}

void RewardedVideos::SceneUnloading(Scene*) {
    // The overlay goes with the scene (the unload destroys it); the video counts as
    // skipped.
    if (!showing_) return;
    overlay_.Reset(nullptr);
    End(VideoResult::Skipped);
}

}  // namespace gn
