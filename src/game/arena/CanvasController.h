// The HUD of a game scene and the hub of its windows: sets the HUD up for the game mode,
// wires the arena's start-wave, shop and pause buttons, opens windows for the rest of
// the game, shows the bombs, cash and bosses counters and opens the game-over window
// when the player dies. References the scene does not use (the adventure's in the
// arena) may stay empty.
#pragma once
#include <string>

#include "game/player/StatsDisplay.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "game/frame/SingleInstance.h"

namespace gn {
class Button;
class Text;
}

namespace gn::game {

class BossHpController;
class FadeInOutController;
class IArenaShop;
class PlayerInputController;

// The night summary window's controller takes the outcome of the night through this.
class INightSummary {
public:
    virtual ~INightSummary() = default;
    virtual void SetSummaryShort(const std::string& outcome) = 0;
};

// The adventure pause window's controller: the pause key closes it as its continue does.
class IRpgPauseWindow {
public:
    virtual ~IRpgPauseWindow() = default;
    virtual void ContinueGame() = 0;
};

class CanvasController : public Behaviour, public IStatsDisplay {
    GN_COMPONENT(CanvasController, Behaviour)
public:
    static void Fields(FieldList& f);
    static CanvasController* Instance() { return instance.Get(); }

    Event<> OnWavesStartClicked;

    FadeInOutController* FadeInOut() const { return fadeInOut.Get(); }
    PlayerInputController* PlayerInput() const { return playerInput.Get(); }
    BossHpController* GetBossHpController() const { return bossHp.Get(); }
    // Null until the shop exists.
    IArenaShop* ShopController() const;
    // The shared windows, by their objects (their controllers live in higher layers).
    GameObject* InfoWindow() const { return infoWindow.Get(); }
    GameObject* RewardedAdsController() const { return rewardedAdUniversalWindow.Get(); }
    GameObject* ItemInspectionWindow() const { return itemInspectionWindow.Get(); }
    // The outcome last handed to the night summary window.
    const std::string& NightSummaryShort() const { return nightSummaryShort_; }

    void StartWaves();
    void OpenShop();
    // The empty shop window's close button, until the shop brings its own.
    void CloseShop();
    void PauseGame();
    void ShowGameOverScreen();
    void OpenInventoryWindow();
    // Refused while the night summary or the game-over window is open.
    void OpenRpgPauseWindow();
    // Escape or a controller's Start in the adventure: opens the pause window, or closes it.
    void ToggleRpgPauseWindow();
    // Hands the night's outcome (already translated) to the summary and opens it.
    void ShowNightSummaryWindow(const std::string& outcome);
    void OpenLevelUpWindow();
    void OpenWeaponLevelUpWindow();
    void OpenCraftingWindow();
    void OpenResourcesChestWindow();
    void ShowUnlockedSchematicWindow();
    void EnableStartWavesButton();
    void EnableShopButton();
    void DisableShopButton();
    void RerollShopContent();
    void ConfigureShop();
    void UpdateSlainBossesCounter();
    void UpdateBombsDisplay(int bombs) override;
    void UpdateCashDisplay(int cash) override;

    void Awake() override;
    // Escape or a controller's Start pauses the game, and closes the pause window again.
    void Update() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    Ref<GameObject> arenaButtonsGroup;
    Ref<Button> startWaveButton;
    Ref<Button> openShopButton;
    Ref<Button> openPauseButton;
    Ref<Button> rpgPauseButton;
    Ref<GameObject> shopWindow;
    Ref<GameObject> pauseWindow;
    Ref<GameObject> rpgPauseWindow;
    Ref<GameObject> gameOverWindow;
    Ref<GameObject> inventoryWindow;
    Ref<GameObject> nightSummaryWindow;
    Ref<GameObject> infoWindow;
    Ref<GameObject> levelUpWindow;
    Ref<GameObject> weaponLevelUpWindow;
    Ref<GameObject> rewardedAdUniversalWindow;
    Ref<GameObject> craftingWindow;
    Ref<GameObject> resourcesChest;
    Ref<GameObject> itemInspectionWindow;
    Ref<GameObject> schematicUnlockWindow;
    Ref<FadeInOutController> fadeInOut;
    Ref<GameObject> ammoCounterGroup;
    Ref<Text> pointsCounter;
    Ref<Text> slainBossesCounter;
    Ref<Text> bombsCounter;
    Ref<Text> cashCounter;
    Ref<GameObject> timeCounter;
    Ref<GameObject> expBarGroup;
    Ref<BossHpController> bossHp;
    Ref<PlayerInputController> playerInput;

private:
    Routine DelayedSetUpRoutine();
    static void Open(const Ref<GameObject>& window);
    static inline SingleInstance<CanvasController> instance;
    EventConnection startClick_, shopClick_, pauseClick_, rpgPauseClick_, inventory_, playerDeath_;
    EventConnection waveEnded_;
    std::string nightSummaryShort_;
};

}  // namespace gn::game
