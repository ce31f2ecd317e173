/*
 * Follows a rewarded video from the offer button to the payment in a headless arena.
 * RewardedVideos is shared by the buttons: it makes a video ready after a delay, stops game time
 * while one plays and announces how it ended, and the arena's game controller or the offer window
 * then acts on a finished one. The tests set short delays, make offers through VideoRig, step past
 * those delays and count what was paid. Failure flags and the time scale outlive a world, so each
 * test holds a SettingsScope that clears them.
 */
#include <gtest/gtest.h>

#include "../arena/ArenaKit.h"
#include "game/services/RewardedAdWindowMultiController.h"
#include "game/services/RewardedAdsButton.h"
#include "game/services/RewardedButtonClick.h"
#include "game/shop/ShopController.h"
#include "platform/Settings.h"
#include "platform/ads/RewardedVideoOverlay.h"
#include "platform/ads/RewardedVideos.h"
#include "platform/core/PrefabLibrary.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;
using test::ArenaKit;

// The arena with its shop window and a rewarded offer button for each reward.
struct VideoRig {
    ArenaKit a;
    ShopController* shop = nullptr;
    // The shared service, not a copy: the delays set through it apply to every button the test
    // makes.
    RewardedVideos& videos;
    explicit VideoRig(HeadlessWorld& w) : a(w), videos(RewardedVideos::Get()) {
        // Ready after 0.5 s and playing for 2 s. The tests step 0.6 s and 2.5 s to get just past
        // each.
        videos.readyDelay = 0.5f;
        videos.videoSeconds = 2.0f;
        GameObject* window = Instantiate(w.GetWorld().GetSystem<PrefabLibrary>().Get("ui/ShopWindow"), a.hub->GetTransform());
        // The hub must know the window before ConfigureShop is called on it.
        a.hub->shopWindow = Ref<GameObject>(window);
        shop = window->GetComponent<ShopController>();
        a.hub->ConfigureShop();
    }
    Button* Offer(HeadlessWorld& w, AdRewards reward) {
        GameObject* o = w.Create("Offer", a.hub->GetGameObject());
        // Inactive while it is put together, so the reward is set before the components become
        // active.
        o->SetActive(false);
        auto* b = o->AddComponent<Button>();
        o->AddComponent<RewardedButtonClick>()->SetReward(reward);
        o->AddComponent<RewardedAdsButton>();
        o->SetActive(true);
        w.Step();
        return b;
    }
};

// Declared first in each test, so its destructor runs last, after the rig and the world are gone.
// Without it a failure flag or a stopped clock would carry over into the next case.
struct SettingsScope {
    ~SettingsScope() {
        Settings::DeleteKey(RewardedVideos::FailSettingsKey);
        Settings::DeleteKey(RewardedVideos::NoVideoSettingsKey);
        Time::timeScale = 1.0f;
    }
};

TEST(RewardedVideos, AButtonWaitsForAReadyVideoAndOnlyAWatchedOnePays) {
    struct Case {
        const char* how;
        bool skip, fail;
        VideoResult result;
        int claims;
    };
    // The three ways a video can end. The first alone leaves a claim in the shop.
    const Case cases[] = {
        {"watched", false, false, VideoResult::Finished, 1},
        {"skipped", true, false, VideoResult::Skipped, 0},
        {"failed", false, true, VideoResult::Failed, 0},
    };
    for (const Case& c : cases) {
        SettingsScope settings;
        HeadlessWorld w;
        VideoRig r(w);
        // Set before the press, since the flag has to be there when the video is asked for. The
        // button still becomes ready as usual.
        if (c.fail) Settings::SetInt(RewardedVideos::FailSettingsKey, 1);
        Button* offer = r.Offer(w, AdRewards::ShopMoney);
        int readyNotices = 0;
        // Subscribed well before the 0.5 s delay is over, so the one ready notice is not missed.
        offer->GetComponent<RewardedAdsButton>()->OnAdReady.Subscribe([&] { ++readyNotices; });
        EXPECT_FALSE(offer->Interactable()) << c.how << ": no video yet";
        w.StepSeconds(0.6f);
        EXPECT_TRUE(offer->Interactable()) << c.how;
        EXPECT_EQ(readyNotices, 1) << c.how;
        std::vector<VideoResult> ends;
        r.videos.OnVideoEnded.Subscribe([&](const std::string&, VideoResult v) { ends.push_back(v); });
        offer->Press();
        EXPECT_TRUE(r.a.game->HasBeenWatchingAds()) << c.how << ": any press counts";
        w.Step();
        // A failing video is left out, as it need not have an overlay or stop the time.
        if (!c.fail) {
            EXPECT_TRUE(r.videos.IsShowing()) << c.how;
            EXPECT_EQ(Time::timeScale, 0.0f) << c.how << ": the game stands still";
            EXPECT_NE(FindObjectOfType<RewardedVideoOverlay>(), nullptr) << c.how;
        }
        // Skipped through the overlay's own button, the way a player would do it.
        if (c.skip) FindObjectOfType<RewardedVideoOverlay>()->skipButton->Press();
        // The time scale is 0 while the video plays, so its 2 s must be counted in unscaled time
        // or it would never end.
        w.StepSeconds(2.5f);
        // Comparing the whole list also proves that the end was announced exactly once.
        EXPECT_EQ(ends, std::vector<VideoResult>{c.result}) << c.how;
        EXPECT_EQ(Time::timeScale, 1.0f) << c.how;
        EXPECT_EQ(FindObjectOfType<RewardedVideoOverlay>(), nullptr) << c.how;
        EXPECT_EQ(r.shop->PendingClaims(), c.claims) << c.how;
        EXPECT_EQ(r.a.gameOverWindow->ActiveSelf(), false) << c.how;
        EXPECT_EQ(w.GetLog().Count("The ad did not finish due to an error."), c.fail ? 1u : 0u) << c.how;
    }
}

TEST(RewardedVideos, WithNoVideoNothingCanBePressedAndNoContinueIsOffered) {
    SettingsScope settings;
    HeadlessWorld w;
    // Set before the rig is built, so no button sees a moment in which a video could become ready.
    Settings::SetInt(RewardedVideos::NoVideoSettingsKey, 1);
    VideoRig r(w);
    Button* offer = r.Offer(w, AdRewards::ShopMoney);
    // Six times the ready delay, so a button that was merely slow would be live by now.
    w.StepSeconds(3.0f);
    EXPECT_FALSE(offer->Interactable());
    r.videos.Show(RewardedVideos::DefaultPlacement);  // asked anyway: an error, at once
    EXPECT_FALSE(r.videos.IsShowing());
    EXPECT_EQ(r.shop->PendingClaims(), 0);
    r.a.health->ForceKillPlayer();
    // The continue depends on a video being there: with none, the game-over window keeps its
    // button hidden.
    EXPECT_FALSE(r.a.gameOver->watchAdToContinue->GetGameObject()->ActiveSelf());
}

TEST(RewardedVideos, AWatchedVideoPaysOnceAndTheLastOfferPressedIsWhatItPays) {
    SettingsScope settings;
    HeadlessWorld w;
    VideoRig r(w);
    Button* money = r.Offer(w, AdRewards::ShopMoney);
    Button* respawn = r.Offer(w, AdRewards::Respawn);
    Button* exp = r.Offer(w, AdRewards::ExpMultiplierIncrease);
    w.StepSeconds(0.6f);
    r.a.health->ForceKillPlayer();
    ASSERT_TRUE(r.a.gameOverWindow->ActiveSelf());
    // The continue is asked for, then the money, before the video ends.
    respawn->Press();
    money->Press();
    w.StepSeconds(2.5f);
    EXPECT_EQ(r.shop->PendingClaims(), 1) << "three live buttons, one payment";
    EXPECT_TRUE(r.a.gameOverWindow->ActiveSelf()) << "the money was the last request, not the continue";
    // A second video for the continue.
    w.StepSeconds(0.6f);
    ASSERT_TRUE(respawn->Interactable());
    respawn->Press();
    w.StepSeconds(2.5f);
    EXPECT_FALSE(r.a.gameOverWindow->ActiveSelf());
    EXPECT_EQ(r.a.health->HealthPoints(), 3);
    // Still the one claim from the first video: the money request does not linger into the second.
    EXPECT_EQ(r.shop->PendingClaims(), 1);
    (void)exp;
}

TEST(RewardedVideos, TheGameOverContinueComesThroughAWatchedVideo) {
    SettingsScope settings;
    HeadlessWorld w;
    VideoRig r(w);
    // The game-over window's own continue button, with the parts the authored one carries.
    GameObject* button = r.a.gameOver->watchAdToContinue->GetGameObject();
    button->AddComponent<RewardedButtonClick>()->SetReward(AdRewards::Respawn);
    button->AddComponent<RewardedAdsButton>();
    // The video becomes ready before the player dies.
    w.StepSeconds(0.6f);
    r.a.health->ForceKillPlayer();
    ASSERT_TRUE(r.a.gameOverWindow->ActiveSelf());
    // The kill has just brought the window up; one step lets the button take on the ready state.
    w.Step();
    ASSERT_TRUE(r.a.gameOver->watchAdToContinue->Interactable()) << "the video came ready while the game went on";
    r.a.gameOver->watchAdToContinue->Press();
    // One second of two has played. The 1.5 s below bring it to 2.5 s, past the end.
    w.StepSeconds(1.0f);
    EXPECT_TRUE(r.a.gameOverWindow->ActiveSelf()) << "not before the video has ended";
    w.StepSeconds(1.5f);
    EXPECT_FALSE(r.a.gameOverWindow->ActiveSelf());
    EXPECT_EQ(r.a.health->HealthPoints(), 3);
}

TEST(RewardedVideos, AGoneButtonIsNoLongerCalledAndAGoneControllerIsNotPaid) {
    SettingsScope settings;
    HeadlessWorld w;
    VideoRig r(w);
    Button* offer = r.Offer(w, AdRewards::ShopMoney);
    // Measured relative to this count because the button need not be the only listener.
    size_t listening = r.videos.OnVideoEnded.ListenerCount();
    Destroy(offer->GetGameObject());
    // The listener count is read after a step, once the destruction has taken effect.
    w.Step();
    EXPECT_EQ(r.videos.OnVideoEnded.ListenerCount(), listening - 1);
    Button* other = r.Offer(w, AdRewards::ShopMoney);
    w.StepSeconds(0.6f);
    other->Press();
    // The video still plays to its end and the shop still exists, but the controller that would
    // pass the payment on is gone, so no claim appears.
    Destroy(r.a.game->GetGameObject());  // the arena goes while the video plays
    w.StepSeconds(2.5f);
    EXPECT_EQ(r.shop->PendingClaims(), 0);
}

TEST(RewardedVideos, LeavingTheSceneMidVideoSkipsItAndGivesTheTimeBack) {
    SettingsScope settings;
    HeadlessWorld w;
    VideoRig r(w);
    Button* offer = r.Offer(w, AdRewards::ShopMoney);
    w.StepSeconds(0.6f);
    offer->Press();
    w.Step();
    ASSERT_TRUE(r.videos.IsShowing());
    std::vector<VideoResult> ends;
    // Subscribed once the video is already playing, so the list holds just the end caused by
    // leaving.
    r.videos.OnVideoEnded.Subscribe([&](const std::string&, VideoResult v) { ends.push_back(v); });
    SceneManager::LoadScene("MainMenu");
    // The scene change is requested above and carried out over the following steps.
    w.Step(3);
    EXPECT_EQ(ends, std::vector<VideoResult>{VideoResult::Skipped});
    EXPECT_FALSE(r.videos.IsShowing());
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(FindObjectOfType<RewardedVideoOverlay>(), nullptr);
}

TEST(RewardedVideos, TheOfferWindowConfirmsOnlyAWatchedVideo) {
    struct Case {
        bool skip;
        bool confirmed, windowOpen;
    };
    // Watched: the confirmation appears and the window stays open for the claim. Skipped: no
    // confirmation, and the window closes by itself.
    for (Case c : {Case{false, true, true}, Case{true, false, false}}) {
        SettingsScope settings;
        HeadlessWorld w;
        VideoRig r(w);
        GameObject* window =
            Instantiate(w.GetWorld().GetSystem<PrefabLibrary>().Get("ui/RewardedVideoOffer"), r.a.hub->GetTransform());
        auto* offerWindow = window->GetComponent<RewardedAdWindowMultiController>();
        // The reward and text are given after the window is made; the checks below confirm that
        // both reached the button and the label.
        offerWindow->SetupWindow(AdRewards::ExpMultiplierIncrease, "Twice the experience tonight");
        w.Step();
        Button* offer = offerWindow->button->GetComponent<Button>();
        GameObject* confirmation = offerWindow->rewardConfirmationWindow.Get();
        EXPECT_EQ(offerWindow->button->Reward(), AdRewards::ExpMultiplierIncrease);
        EXPECT_EQ(offerWindow->description->GetText(), "Twice the experience tonight");
        w.StepSeconds(0.6f);
        ASSERT_TRUE(offer->Interactable());
        offer->Press();
        w.Step();
        EXPECT_FALSE(confirmation->ActiveSelf()) << "not at the press";
        // Skipped through the service this time, so the result must not depend on the overlay's
        // button.
        if (c.skip) r.videos.Skip();
        w.StepSeconds(2.5f);
        EXPECT_EQ(confirmation->ActiveSelf(), c.confirmed);
        EXPECT_EQ(window->ActiveSelf(), c.windowOpen);
        EXPECT_EQ(r.shop->PendingClaims(), 0) << "the arena hands out nothing for this reward";
        if (c.confirmed) {
            // Claiming is what closes the window after a watched video.
            offerWindow->claimRewardButton->Press();
            EXPECT_FALSE(window->ActiveSelf());
        }
    }
}

}  // namespace
}  // namespace gn::game
