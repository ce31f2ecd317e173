// "SA_Demo" as shipped: the player who starts a night inside the base is known to be there
// from the first frames, while still in the grace after the start's zero hit, and a hit
// taken in the base does not make the base think the player walked out, nor take back
// what is offered where the player stands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/adventure/PlayerBaseController.h"
#include "game/adventure/PlayerBedController.h"
#include "game/adventure/RPGSaveFileController.h"
#include "game/adventure/RPGameController.h"
#include "game/frame/GlobalVariables.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerInputController.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavMeshAgent.h"
#include "support/HeadlessWorld.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;

struct Presence {
    std::vector<bool> seen;
    EventConnection connection;
    explicit Presence(PlayerBaseController* base) {
        connection = Connect(base->OnPlayerPresenceChanged, [this](bool in) { seen.push_back(in); });
    }
};

// Loads the map and follows the base's reports from its first frame on.
PlayerBaseController* LoadTheMap(HeadlessWorld& w) {
    w.LoadScene("SA_Demo");
    return PlayerBaseController::Instance();
}

TEST(BasePresence, APlayerStartingInsideTheBaseIsThereFromTheFirstFrames) {
    for (const char* start : {"a new adventure", "a saved adventure loaded again"}) {
        SCOPED_TRACE(start);
        HeadlessWorld w;
        GlobalVariables::GameMode = GameMode::Adventure;
        if (std::string(start) == "a saved adventure loaded again") {
            LoadTheMap(w);
            w.Step(3);
            RPGameController* night = RPGameController::Instance();
            ASSERT_NE(night, nullptr);
            night->EndNightNow();
            ASSERT_TRUE(w.StepUntil([&] { return night->IsBetweenNights() && night->NightsPassed() == 1; }, 60 * 4));
            Time::timeScale = 1.0f;
        }
        PlayerBaseController* base = LoadTheMap(w);
        ASSERT_NE(base, nullptr);
        Presence presence(base);
        w.Step(3);
        EXPECT_TRUE(base->IsPlayerInside());
        EXPECT_EQ(presence.seen, std::vector<bool>{true});
        // Known while the start's grace still runs, not only once it is over.
        ASSERT_NE(Player::Instance(), nullptr);
        EXPECT_TRUE(Player::Instance()->GetPlayerHealth()->IsInvincible());
        EXPECT_TRUE(RPGameController::Instance()->IsPlayerInBase());
        if (std::string(start) == "a saved adventure loaded again") {
            EXPECT_EQ(RPGameController::Instance()->NightsPassed(), 1) << "the saved night was loaded";
        }
        GlobalVariables::GameMode = GameMode::Arena;
    }
}

TEST(BasePresence, AHitTakenInTheBaseLeavesThePlayerInIt) {
    HeadlessWorld w;
    GlobalVariables::GameMode = GameMode::Adventure;
    PlayerBaseController* base = LoadTheMap(w);
    ASSERT_NE(base, nullptr);
    w.StepSeconds(2.0f);  // past the start's grace
    PlayerHealth* health = Player::Instance()->GetPlayerHealth();
    ASSERT_FALSE(health->IsInvincible());
    Presence presence(base);
    health->ReceiveDamage(1);
    ASSERT_TRUE(health->IsInvincible());
    w.StepSeconds(0.6f);
    EXPECT_TRUE(base->IsPlayerInside()) << "while blinking";
    EXPECT_TRUE(RPGameController::Instance()->IsPlayerInBase());
    w.StepSeconds(1.0f);
    EXPECT_FALSE(health->IsInvincible());
    EXPECT_TRUE(base->IsPlayerInside());
    EXPECT_TRUE(presence.seen.empty()) << "no leaving and coming back for a hit";
    GlobalVariables::GameMode = GameMode::Arena;
    Input::ReleaseAll();
}

TEST(BasePresence, AHitTakenAtTheBedsideKeepsTheBedOffered) {
    HeadlessWorld w;
    GlobalVariables::GameMode = GameMode::Adventure;
    ASSERT_NE(LoadTheMap(w), nullptr);
    w.StepSeconds(2.0f);
    auto* bed = FindObjectOfType<PlayerBedController>();
    ASSERT_NE(bed, nullptr);
    ASSERT_TRUE(Player::Instance()->GetComponent<NavMeshAgent>()->Warp({-51.5f, 0, 181.9f}));
    w.StepSeconds(0.3f);
    PlayerInputController* input = PlayerInputController::Instance();
    ASSERT_NE(input, nullptr);
    ASSERT_EQ(input->Interaction(), static_cast<IInteractable*>(bed)) << "the bed is offered at its side";
    Player::Instance()->GetPlayerHealth()->ReceiveDamage(1);
    for (int frame = 0; frame < 90; ++frame) {
        w.Step();
        ASSERT_EQ(input->Interaction(), static_cast<IInteractable*>(bed)) << "frame " << frame << " after the hit";
    }
    GlobalVariables::GameMode = GameMode::Arena;
}

}  // namespace
}  // namespace gn::game
