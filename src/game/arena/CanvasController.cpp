/*
 * Runs the HUD as a relay between the game's events and the scene's objects. Awake claims the
 * single instance, OnEnable shows the parts the game mode needs and connects the buttons, and
 * Start hooks up the player's death, the first counter values and the shop. In the arena a click
 * on start hides the buttons and raises OnWavesStartClicked, and the wave's end comes back through
 * OnWaveEnded to show them again. Update turns the pause key into opening or closing the mode's
 * pause window. Unset references are skipped, so a scene may leave parts out.
 */
#include "game/arena/CanvasController.h"

#include <string>

#include "game/arena/ArenaServices.h"
#include "game/arena/FadeInOutController.h"
#include "game/arena/GameController.h"
#include "game/arena/PauseWindowController.h"
#include "game/frame/GlobalVariables.h"
#include "game/player/EasyStats.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerInputController.h"
#include "game/zombies/BossHpController.h"
#include "platform/ads/RewardedVideos.h"
#include "platform/core/Registration.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Text.h"

namespace gn::game {

GN_REGISTER(CanvasController)

void CanvasController::Fields(FieldList& f) {
    // Each member is registered under its own string, so renaming a member in C++ leaves the
    // registered name as it was unless the string is changed too.
    f.Add("arenaButtonsGroup", &CanvasController::arenaButtonsGroup)
        .Add("startWaveButton", &CanvasController::startWaveButton)
        .Add("openShopButton", &CanvasController::openShopButton)
        .Add("openPauseButton", &CanvasController::openPauseButton)
        .Add("rpgPauseButton", &CanvasController::rpgPauseButton)
        .Add("shopWindow", &CanvasController::shopWindow)
        .Add("pauseWindow", &CanvasController::pauseWindow)
        .Add("rpgPauseWindow", &CanvasController::rpgPauseWindow)
        .Add("gameOverWindow", &CanvasController::gameOverWindow)
        .Add("inventoryWindow", &CanvasController::inventoryWindow)
        .Add("nightSummaryWindow", &CanvasController::nightSummaryWindow)
        .Add("infoWindow", &CanvasController::infoWindow)
        .Add("levelUpWindow", &CanvasController::levelUpWindow)
        .Add("weaponLevelUpWindow", &CanvasController::weaponLevelUpWindow)
        .Add("rewardedAdUniversalWindow", &CanvasController::rewardedAdUniversalWindow)
        .Add("craftingWindow", &CanvasController::craftingWindow)
        .Add("resourcesChest", &CanvasController::resourcesChest)
        .Add("itemInspectionWindow", &CanvasController::itemInspectionWindow)
        .Add("schematicUnlockWindow", &CanvasController::schematicUnlockWindow)
        .Add("fadeInOut", &CanvasController::fadeInOut)
        .Add("ammoCounterGroup", &CanvasController::ammoCounterGroup)
        .Add("pointsCounter", &CanvasController::pointsCounter)
        .Add("slainBossesCounter", &CanvasController::slainBossesCounter)
        .Add("bombsCounter", &CanvasController::bombsCounter)
        .Add("cashCounter", &CanvasController::cashCounter)
        .Add("timeCounter", &CanvasController::timeCounter)
        .Add("expBarGroup", &CanvasController::expBarGroup)
        .Add("bossHp", &CanvasController::bossHp)
        .Add("playerInput", &CanvasController::playerInput)
        .Method("StartWaves", &CanvasController::StartWaves)
        .Method("OpenShop", &CanvasController::OpenShop)
        .Method("PauseGame", &CanvasController::PauseGame)
        .Method("CloseShop", &CanvasController::CloseShop);
}

namespace {
// Does nothing for an empty reference, which lets callers pass optional windows and groups without
// a check.
void Show(const Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.Get()) o->SetActive(on);
}
// Switches the text's parent object, so whatever else sits under that parent disappears or returns
// with the number. A text without a parent is left as it is.
void ShowParent(Text* t, bool on) {
    if (!t) return;
    if (Transform* parent = t->GetTransform()->Parent()) parent->GetGameObject()->SetActive(on);
}
}  // namespace

void CanvasController::Open(const Ref<GameObject>& window) { Show(window, true); }

void CanvasController::Awake() {
    // A second HUD loses the claim here. OnEnable, Start and Update compare the instance with this
    // and return early, so a loser does not connect to anything or answer keys.
    instance.ClaimOrDestroyObject(this);
}

void CanvasController::OnEnable() {
    if (instance.Get() != this) return;
    StatsDisplay::Register(this);
    // Adventure is tested against everything else here, so the arena's buttons are connected in
    // any other mode, while DelayedSetUpRoutine goes on for GameMode::Arena alone.
    if (GlobalVariables::GameMode == GameMode::Adventure) {
        Show(ammoCounterGroup, true);
        Show(timeCounter, true);
        Show(expBarGroup, true);
        if (Button* b = rpgPauseButton.Get()) {
            b->GetGameObject()->SetActive(true);
            rpgPauseClick_ = Connect(b->onClick, [this] { OpenRpgPauseWindow(); });
        }
        // The start, shop and arena pause buttons get no click handlers in this branch, so their
        // group is taken off the screen.
        Show(arenaButtonsGroup, false);
        if (PlayerInputController* input = playerInput.Get())
            inventory_ = Connect(input->OnInventoryButtonPressed, [this] { OpenInventoryWindow(); });
        ShowParent(cashCounter.Get(), false);
        if (BossHpController* bar = bossHp.Get()) bar->GetGameObject()->SetActive(false);
        ShowParent(slainBossesCounter.Get(), false);
    } else {
        if (Button* b = startWaveButton.Get()) startClick_ = Connect(b->onClick, [this] { StartWaves(); });
        if (Button* b = openShopButton.Get()) shopClick_ = Connect(b->onClick, [this] { OpenShop(); });
        if (Button* b = openPauseButton.Get()) pauseClick_ = Connect(b->onClick, [this] { PauseGame(); });
        if (Text* t = pointsCounter.Get()) t->GetGameObject()->SetActive(true);
    }
    // Started in both modes; the routine itself drops out when the mode is not the arena.
    StartRoutine(DelayedSetUpRoutine());
}

Routine CanvasController::DelayedSetUpRoutine() {
    // The arena controller may come after the HUD in the scene.
    co_await WaitEndOfFrame{};
    if (GlobalVariables::GameMode != GameMode::Arena) co_return;
    // GameController raises OnWaveEnded after it has counted a slain boss, so the counter
    // refreshed in this handler already includes the boss of the wave just won.
    if (GameController* game = GameController::Instance())
        waveEnded_ = Connect(game->OnWaveEnded, [this] {
            UpdateSlainBossesCounter();
            EnableStartWavesButton();
            EnableShopButton();
            RerollShopContent();
        });
}

void CanvasController::Start() {
    if (instance.Get() != this) return;
    PlayerHealth* health = nullptr;
    if (Player* p = Player::Instance()) health = p->GetPlayerHealth();
    // Falls back to a search of the scene when there is no player instance or it has no health
    // yet. If that finds nothing either, no death is listened for.
    if (!health) health = FindObjectOfType<PlayerHealth>();
    if (health) playerDeath_ = Connect(health->OnPlayerDeath, [this] { ShowGameOverScreen(); });
    // The stats were filled in before this display listened: show what the player carries
    // from the first frame, not from the first change.
    if (Player* p = Player::Instance())
        if (EasyStats* stats = p->Stats()) {
            UpdateBombsDisplay(stats->Bombs());
            UpdateCashDisplay(stats->Money());
        }
    // Reaches the shop through ShopController, so it can be configured while its window is still
    // hidden. Without a shop this does nothing.
    ConfigureShop();
}

void CanvasController::OnDisable() {
    // Taken off the display list first, so a disabled HUD gets no more bomb or cash updates
    // through it. The handlers below capture this and are cut for the same reason.
    StatsDisplay::Unregister(this);
    startClick_.Disconnect();
    shopClick_.Disconnect();
    pauseClick_.Disconnect();
    rpgPauseClick_.Disconnect();
    inventory_.Disconnect();
    waveEnded_.Disconnect();
    playerDeath_.Disconnect();
}

// The order of the checks decides who owns the key: a window's back button, then a running video,
// then the game-over window, and only then the pause. Moving the pause up would let one press both
// close a window and pause the game.
void CanvasController::Update() {
    if (instance.Get() != this) return;
    if (!Input::GetKeyDown("escape") && !Input::GetButtonDown("Start")) return;
    if (FocusNavigator::WentBackThisFrame()) return;  // a window's back button took the key
    // A rewarded video holds the time itself and gives it back when it ends.
    if (RewardedVideos::Get().IsShowing()) return;
    GameObject* over = gameOverWindow.Get();
    if (over && over->ActiveInHierarchy()) return;
    if (GlobalVariables::GameMode == GameMode::Adventure) {
        ToggleRpgPauseWindow();
        return;
    }
    // The same key closes the pause window again, as its continue button does.
    GameObject* pause = pauseWindow.Get();
    // Closing goes through the window's own ContinueGame instead of hiding the object here,
    // because PauseGame has stopped the time and this class has no code that starts it again.
    if (pause && pause->ActiveInHierarchy()) {
        if (auto* window = pause->GetComponent<PauseWindowController>()) window->ContinueGame();
        return;
    }
    PauseGame();
}

void CanvasController::OnDestroy() {
    instance.Release(this);
}

// Asks the installed service first and then searches the shop window's components for one that
// implements IArenaShop. Callers must handle null, as RerollShopContent and ConfigureShop do.
IArenaShop* CanvasController::ShopController() const {
    if (IArenaShop* shop = ArenaServices::shop.Get()) return shop;
    // The window starts hidden, so its shop has not installed itself yet.
    if (GameObject* window = shopWindow.Get())
        for (auto& c : window->Components())
            if (auto* shop = dynamic_cast<IArenaShop*>(c.get())) return shop;
    return nullptr;
}

// The buttons are hidden before the event is raised. Should a wave end while the event's handlers
// are still running, OnWaveEnded shows both again, and hiding them afterwards would leave the
// player with no way to start the next one.
void CanvasController::StartWaves() {
    if (Button* b = startWaveButton.Get()) b->GetGameObject()->SetActive(false);
    DisableShopButton();
    OnWavesStartClicked();
}

void CanvasController::OpenShop() { Open(shopWindow); }
void CanvasController::CloseShop() { Show(shopWindow, false); }

// Stops the game through the time scale as well as opening the window, so both must be undone to
// resume.
void CanvasController::PauseGame() {
    Time::timeScale = 0.0f;
    Open(pauseWindow);
}

void CanvasController::ShowGameOverScreen() { Open(gameOverWindow); }
void CanvasController::OpenInventoryWindow() { Open(inventoryWindow); }
void CanvasController::OpenRpgPauseWindow() {
    // The pause belongs to a running night: between nights the summary holds the game, and
    // once a quit has begun there is nothing left to pause.
    GameObject* summary = nightSummaryWindow.Get();
    // Both tests use ActiveInHierarchy, so a window that is switched on under a hidden parent does
    // not block the pause. Unlike PauseGame, this method leaves Time::timeScale alone.
    if (summary && summary->ActiveInHierarchy()) return;
    if (GameObject* over = gameOverWindow.Get(); over && over->ActiveInHierarchy()) return;
    Open(rpgPauseWindow);
}

// Closing is allowed whenever the window is up, while opening goes through OpenRpgPauseWindow and
// keeps its refusals. The controller is found by its interface, so this file needs no knowledge of
// the concrete class. If no component implements it, the key leaves the window open.
void CanvasController::ToggleRpgPauseWindow() {
    GameObject* pause = rpgPauseWindow.Get();
    if (pause && pause->ActiveInHierarchy()) {
        // The same key closes it again, as its continue button does.
        for (const auto& c : pause->Components())
            if (auto* window = dynamic_cast<IRpgPauseWindow*>(c.get())) window->ContinueGame();
        return;
    }
    OpenRpgPauseWindow();
}
// The outcome is stored and handed over before the window is activated, so the summary already has
// its text when it appears. With no window set, the text can still be read through
// NightSummaryShort.
void CanvasController::ShowNightSummaryWindow(const std::string& outcome) {
    nightSummaryShort_ = outcome;
    if (GameObject* window = nightSummaryWindow.Get())
        for (const auto& c : window->Components())
            if (auto* summary = dynamic_cast<INightSummary*>(c.get())) summary->SetSummaryShort(outcome);
    Open(nightSummaryWindow);
}
void CanvasController::OpenLevelUpWindow() { Open(levelUpWindow); }
void CanvasController::OpenWeaponLevelUpWindow() { Open(weaponLevelUpWindow); }
void CanvasController::OpenCraftingWindow() { Open(craftingWindow); }
void CanvasController::OpenResourcesChestWindow() { Open(resourcesChest); }
void CanvasController::ShowUnlockedSchematicWindow() { Open(schematicUnlockWindow); }

// Called at the end of a wave to undo what StartWaves hid; EnableShopButton does the same for the
// shop.
void CanvasController::EnableStartWavesButton() {
    if (Button* b = startWaveButton.Get()) b->GetGameObject()->SetActive(true);
}
void CanvasController::EnableShopButton() {
    if (Button* b = openShopButton.Get()) b->GetGameObject()->SetActive(true);
}
void CanvasController::DisableShopButton() {
    if (Button* b = openShopButton.Get()) b->GetGameObject()->SetActive(false);
}

// Runs after every arena wave, lost or cleared, because OnWaveEnded is raised for both.
void CanvasController::RerollShopContent() {
    if (IArenaShop* shop = ShopController()) shop->RerollShop();
}
void CanvasController::ConfigureShop() {
    if (IArenaShop* shop = ShopController()) shop->InitiateShopConfiguration();
}

void CanvasController::UpdateSlainBossesCounter() {
    GameController* game = GameController::Instance();
    // Left unchanged when there is no GameController, as in a scene without the arena game.
    if (Text* t = slainBossesCounter.Get(); t && game) t->SetText(std::to_string(game->SlainBosses()));
}

// Takes the new total, not a difference. Start calls this and UpdateCashDisplay once by hand, and
// later calls come through IStatsDisplay.
void CanvasController::UpdateBombsDisplay(int bombs) {
    if (Text* t = bombsCounter.Get()) t->SetText(std::to_string(bombs));
}
void CanvasController::UpdateCashDisplay(int cash) {
    if (Text* t = cashCounter.Get()) t->SetText(std::to_string(cash));
}

}  // namespace gn::game
