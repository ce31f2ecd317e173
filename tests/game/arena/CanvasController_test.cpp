// The HUD hub in the adventure: which groups it shows and hides, the pause and inventory
// wiring and its undoing, and the night summary handed its outcome.
#include <gtest/gtest.h>

#include "game/arena/CanvasController.h"
#include "game/frame/GlobalVariables.h"
#include "game/player/PlayerInputController.h"
#include "game/zombies/BossHpController.h"
#include "platform/core/Registration.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/HeadlessWorld.h"

namespace gn::game {

// Takes the place of the real night summary window. It keeps the last outcome it was handed, which
// lets a test read back what the hub passed through INightSummary.
class SummaryRecorder : public Behaviour, public INightSummary {
    GN_COMPONENT(SummaryRecorder, Behaviour)
public:
    static void Fields(FieldList&) {}
    std::string shown;
    void SetSummaryShort(const std::string& outcome) override { shown = outcome; }
};
GN_REGISTER(SummaryRecorder)

namespace {

using gn::test::HeadlessWorld;

// A HUD whose groups start in the arena's state: adventure groups off, arena groups on. The
// adventure therefore has to change every one of them, while in the arena they should stay as they
// were built.
struct Hud {
    GameObject* root = nullptr;
    CanvasController* hub = nullptr;
    GameObject *arenaButtons, *ammo, *time, *exp, *rpgPause, *inventory, *summary, *cashRow, *bossesRow, *bar;
    Button* rpgPauseButton = nullptr;
    PlayerInputController* input = nullptr;

    // The mode has to be set before the root is switched on, because the global is the only way
    // the hub learns which game it serves. The root stays inactive until all links are in place.
    Hud(HeadlessWorld& w, GameMode mode) {
        GlobalVariables::GameMode = mode;
        root = w.Create("Hud");
        root->SetActive(false);
        hub = root->AddComponent<CanvasController>();
        // Gives each group its starting visibility under the inactive root, so nothing reacts to
        // it until the whole HUD is switched on.
        auto child = [&](const char* name, bool active) {
            GameObject* g = w.Create(name, root);
            g->SetActive(active);
            return g;
        };
        arenaButtons = child("ArenaButtons", true);
        ammo = child("Ammo", false);
        time = child("Time", false);
        exp = child("Exp", false);
        rpgPause = child("RpgPauseWindow", false);
        inventory = child("InventoryWindow", false);
        summary = child("NightSummary", false);
        cashRow = child("CashRow", true);
        bossesRow = child("BossesRow", true);
        bar = child("BossBar", true);
        GameObject* pauseButton = child("RpgPauseButton", false);
        rpgPauseButton = pauseButton->AddComponent<Button>();
        GameObject* inputObject = child("Input", true);
        input = inputObject->AddComponent<PlayerInputController>();
        // The recorder sits on the window object itself, where the hub looks for something to hand
        // the outcome to when it opens the window.
        summary->AddComponent<SummaryRecorder>();
        hub->arenaButtonsGroup = Ref<GameObject>(arenaButtons);
        hub->ammoCounterGroup = Ref<GameObject>(ammo);
        hub->timeCounter = Ref<GameObject>(time);
        hub->expBarGroup = Ref<GameObject>(exp);
        hub->rpgPauseWindow = Ref<GameObject>(rpgPause);
        hub->inventoryWindow = Ref<GameObject>(inventory);
        hub->nightSummaryWindow = Ref<GameObject>(summary);
        hub->rpgPauseButton = Ref<Button>(rpgPauseButton);
        hub->playerInput = Ref<PlayerInputController>(input);
        // The hub is given only the text, yet the tests look at the row around it: hiding a
        // counter means switching off the text's parent. The boss bar differs, as its controller
        // sits directly on the object that is hidden.
        hub->cashCounter = Ref<Text>(w.Create("Cash", cashRow)->AddComponent<Text>());
        hub->slainBossesCounter = Ref<Text>(w.Create("Bosses", bossesRow)->AddComponent<Text>());
        hub->bossHp = Ref<BossHpController>(bar->AddComponent<BossHpController>());
        root->SetActive(true);
        w.Step();
    }
    // The mode is global and outlives the fixture. Without this reset, a test that runs later in
    // the same process would start in the adventure.
    ~Hud() { GlobalVariables::GameMode = GameMode::Arena; }
};

// Runs the same HUD in both modes. One flag serves both halves: the adventure groups must equal it
// and the arena groups must be its opposite, so a group shown in both modes or in neither fails
// one of the two cases.
TEST(CanvasController, TheAdventureShowsItsGroupsAndHidesTheArenas) {
    struct Case {
        GameMode mode;
        bool adventureShown;
    };
    for (const Case c : {Case{GameMode::Adventure, true}, Case{GameMode::Arena, false}}) {
        HeadlessWorld w;
        Hud h(w, c.mode);
        SCOPED_TRACE(EnumName(c.mode));
        EXPECT_EQ(h.ammo->ActiveSelf(), c.adventureShown);
        EXPECT_EQ(h.time->ActiveSelf(), c.adventureShown);
        EXPECT_EQ(h.exp->ActiveSelf(), c.adventureShown);
        EXPECT_EQ(h.rpgPauseButton->GetGameObject()->ActiveSelf(), c.adventureShown);
        // The arena's groups keep their authored visibility there.
        EXPECT_EQ(h.arenaButtons->ActiveSelf(), !c.adventureShown);
        EXPECT_EQ(h.cashRow->ActiveSelf(), !c.adventureShown);
        EXPECT_EQ(h.bossesRow->ActiveSelf(), !c.adventureShown);
        EXPECT_EQ(h.bar->ActiveSelf(), !c.adventureShown);
    }
}

// Follows the inventory link through a full cycle: wired, cut when the HUD goes off, wired again
// when it returns.
TEST(CanvasController, TheAdventurePauseAndInventoryOpenTheirWindowsUntilTheHudIsOff) {
    HeadlessWorld w;
    Hud h(w, GameMode::Adventure);
    h.rpgPauseButton->Press();
    EXPECT_TRUE(h.rpgPause->ActiveSelf());
    h.input->OnInventoryButtonPressed();
    EXPECT_TRUE(h.inventory->ActiveSelf());
    // Both windows are closed by hand first. Otherwise the inventory would still be open from the
    // earlier press and the next check could not tell whether the handler had run.
    h.rpgPause->SetActive(false);
    h.inventory->SetActive(false);
    h.root->SetActive(false);
    // A direct call runs even though the input object hangs under the inactive root, so only the
    // hub's missing subscription can keep the window shut.
    h.input->OnInventoryButtonPressed();
    EXPECT_FALSE(h.inventory->ActiveSelf()) << "unwired when the HUD is switched off";
    h.root->SetActive(true);
    w.Step();
    h.input->OnInventoryButtonPressed();
    EXPECT_TRUE(h.inventory->ActiveSelf()) << "and wired once again when it comes back";
}

// The window starts hidden, so one call has to both open it and deliver the text. The outcome is
// checked at both ends: in the window's component and in the hub's own copy.
TEST(CanvasController, TheNightSummaryIsHandedItsOutcomeAndOpened) {
    HeadlessWorld w;
    Hud h(w, GameMode::Adventure);
    h.hub->ShowNightSummaryWindow("Home safe.");
    EXPECT_TRUE(h.summary->ActiveSelf());
    EXPECT_EQ(h.summary->GetComponent<SummaryRecorder>()->shown, "Home safe.");
    EXPECT_EQ(h.hub->NightSummaryShort(), "Home safe.");
}

// Loads the real Main scene in place of the hand-built HUD, so it checks the link to the boss bar
// as authored there. The first assertion stops the test before a missing hub would be
// dereferenced.
TEST(CanvasController, TheArenaHubKnowsTheBossBar) {
    HeadlessWorld w;
    w.LoadScene("Main");
    w.Step();
    ASSERT_NE(CanvasController::Instance(), nullptr);
    EXPECT_NE(CanvasController::Instance()->GetBossHpController(), nullptr);
}

}  // namespace
}  // namespace gn::game
