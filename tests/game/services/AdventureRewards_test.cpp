// A rewarded video watched in the adventure pays its reward through the night controller.
#include <gtest/gtest.h>

#include "../adventure/AdventureKit.h"
#include "game/services/RewardedAdsButton.h"
#include "game/services/RewardedButtonClick.h"
#include "platform/Settings.h"
#include "platform/ads/RewardedVideos.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;
using test::AdventureKit;

// The night's end stops game time, the offer is pressed while it stands still, and the reward has
// to set the time scale from 0 back to 1.
TEST(AdventureRewards, AVideoWatchedBetweenNightsBringsGameTimeBack) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    AdventureKit a(w, assets, {.nightLength = 1});
    RewardedVideos& videos = RewardedVideos::Get();
    videos.readyDelay = 0.1f;
    videos.videoSeconds = 0.5f;
    GameObject* o = w.Create("Offer");
    // Kept inactive until the reward is set and both components are in place, so they become
    // active together.
    o->SetActive(false);
    auto* offer = o->AddComponent<Button>();
    o->AddComponent<RewardedButtonClick>()->SetReward(AdRewards::Respawn);
    o->AddComponent<RewardedAdsButton>();
    o->SetActive(true);
    ASSERT_TRUE(a.StepUntilNightEnds());
    ASSERT_EQ(Time::timeScale, 0.0f);
    // The time scale is 0 here, so the video's ready delay has to count down without game time.
    ASSERT_TRUE(w.StepUntil([&] { return offer->Interactable(); }, 120));
    offer->Press();
    EXPECT_EQ(a.night->Reward(), AdRewards::Respawn);
    // The log line marks the moment the reward is paid; the time scale is read just after it.
    ASSERT_TRUE(w.StepUntil([&] { return w.GetLog().Contains("RESPAWN!"); }, 240));
    EXPECT_EQ(Time::timeScale, 1.0f);
}

}  // namespace
}  // namespace gn::game
