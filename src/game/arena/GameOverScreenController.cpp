#include "game/arena/GameOverScreenController.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "game/arena/ArenaServices.h"
#include "game/arena/CanvasController.h"
#include "game/arena/FadeInOutController.h"
#include "game/arena/GameController.h"
#include "game/frame/GPGSIds.h"
#include "game/frame/GlobalVariables.h"
#include "game/frame/PlayerData.h"
#include "game/frame/PlayerDataSerializer.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "platform/ads/RewardedVideos.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/services/GameServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace gn::game {

GN_REGISTER(GameOverScreenController)

void GameOverScreenController::Fields(FieldList& f) {
    f.Add("totalPointsCounter", &GameOverScreenController::totalPointsCounter)
        .Add("slainBossesCounter", &GameOverScreenController::slainBossesCounter)
        .Add("collectedKeysCounter", &GameOverScreenController::collectedKeysCounter)
        .Add("adventureDeathText", &GameOverScreenController::adventureDeathText)
        .Add("watchAdToContinue", &GameOverScreenController::watchAdToContinue)
        .Add("giveUp", &GameOverScreenController::giveUp)
        .Add("playAgain", &GameOverScreenController::playAgain)
        .Method("ContinueForAd", &GameOverScreenController::ContinueForAd)
        .Method("GoToMainMenu", &GameOverScreenController::GoToMainMenu)
        .Method("PlayAgain", &GameOverScreenController::PlayAgain);
}

int GameOverScreenController::KeysFor(int points, int bosses) {
    if (bosses <= 0) return 0;
    int64_t keys = std::max(points, 0) / 1000 + static_cast<int64_t>(bosses) * bosses;
    return static_cast<int>(std::min<int64_t>(keys, INT32_MAX));
}

namespace {
void ShowRow(Text* t) {
    if (!t) return;
    t->GetGameObject()->SetActive(true);
    if (Transform* parent = t->GetTransform()->Parent()) parent->GetGameObject()->SetActive(true);
}
PlayerHealth* ThePlayerHealth() {
    if (Player* p = Player::Instance()) return p->GetPlayerHealth();
    return FindObjectOfType<PlayerHealth>();
}
}  // namespace

void GameOverScreenController::Awake() {
    // The continue button carries the rewarded-video parts: its press asks for a video,
    // and ContinueForAd comes when that video has been watched to the end.
    if (Button* b = giveUp.Get()) giveUpClick_ = Connect(b->onClick, [this] { GoToMainMenu(); });
    if (Button* b = playAgain.Get()) playAgainClick_ = Connect(b->onClick, [this] { PlayAgain(); });
}

void GameOverScreenController::OnDestroy() {
    giveUpClick_.Disconnect();
    playAgainClick_.Disconnect();
}

void GameOverScreenController::OnEnable() {
    if (CanvasController* hub = CanvasController::Instance())
        if (FadeInOutController* fade = hub->FadeInOut()) fade->FadeIn();
    if (GlobalVariables::GameMode == GameMode::Arena) {
        GenerateSummary();
        ReportScore();
    } else if (IAdventureDeath* adventure = ArenaServices::adventureDeath.Get()) {
        if (adventure->IsDeathPermanent()) {
            adventure->ForceDeleteSave();
        } else {
            adventure->ApplyDeathPenalty();
            if (Text* t = adventureDeathText.Get()) t->GetGameObject()->SetActive(true);
        }
    }
    if (Button* b = watchAdToContinue.Get()) b->GetGameObject()->SetActive(ContinueOffered());
    // An adventure is not started over from here: its save decides where it goes on.
    if (Button* b = playAgain.Get()) b->GetGameObject()->SetActive(GlobalVariables::GameMode == GameMode::Arena);
}

bool GameOverScreenController::ContinueOffered() const {
    // With permanent death the save is already gone: a revived adventure would be lost.
    if (GlobalVariables::GameMode == GameMode::Adventure)
        if (IAdventureDeath* adventure = ArenaServices::adventureDeath.Get(); adventure && adventure->IsDeathPermanent())
            return false;
    // Offered whenever videos are: the button itself waits until one is ready.
    if (ArenaServices::rewardedVideoReady) return ArenaServices::rewardedVideoReady();
    return RewardedVideos::Get().VideosOffered();
}

int GameOverScreenController::CalculatedKeysCount() const {
    GameController* game = GameController::Instance();
    return KeysFor(game ? game->Points() : 0, slainBosses);
}

void GameOverScreenController::GenerateSummary() {
    GameController* game = GameController::Instance();
    ShowRow(totalPointsCounter.Get());
    ShowRow(slainBossesCounter.Get());
    ShowRow(collectedKeysCounter.Get());
    if (Text* t = totalPointsCounter.Get()) t->SetText(std::to_string(game ? game->Points() : 0));
    slainBosses = game ? game->SlainBosses() : 0;
    if (Text* t = slainBossesCounter.Get()) t->SetText(std::to_string(slainBosses));
    if (slainBosses > 0) {
        int keys = CalculatedKeysCount();
        if (Text* t = collectedKeysCounter.Get()) t->SetText(std::to_string(keys));
        if (PlayerData* profile = PlayerData::Instance()) profile->SetKeys(AddSaturating(profile->Keys(), keys - keysGranted_));
        keysGranted_ = std::max(keysGranted_, keys);
    }
    // One write that carries everything: when the arena's own game-over handling is still
    // to come for this death, it runs now, counting the game and the zombies its clean-up
    // kills, and saves once after the last count. Otherwise the keys are saved here.
    if (game && game->GameOverPending())
        game->HandleGameOver();
    else
        PlayerDataSerializer::SaveToFile();
}

bool GameOverScreenController::HasWatchedAds() const {
    GameController* game = GameController::Instance();
    return game && game->HasBeenWatchingAds();
}

void GameOverScreenController::ReportScore() {
    // Read first: the board depends only on this game, never on the sign-in state.
    const char* board = HasWatchedAds() ? GPGSIds::leaderboard_highscores : GPGSIds::leaderboard_highscores__purists;
    GameServicesClient& services = GameServices::Current();
    if (!services.IsAuthenticated()) return;
    GameController* game = GameController::Instance();
    ScoreSummary summary;
    if (game) summary = {game->WavesStarted(), game->SlainBosses(), static_cast<int64_t>(game->SecondsPlayed())};
    services.ReportGame(game ? game->Points() : 0, board, summary, [](bool) {});
}

void GameOverScreenController::ContinueForAd() {
    GetGameObject()->SetActive(false);
    if (CanvasController* hub = CanvasController::Instance())
        if (FadeInOutController* fade = hub->FadeInOut()) fade->FadeOut();
    // A player who died deep below zero must come back alive.
    if (PlayerHealth* health = ThePlayerHealth())
        health->SetHealthPoints(std::min(health->MaxHealthPoints(), std::max(health->HealthPoints(), 0) + 3));
}

void GameOverScreenController::GoToMainMenu() { StartRoutine(LoadMenuAtEndOfFrameRoutine()); }

void GameOverScreenController::PlayAgain() { StartRoutine(ReloadAtEndOfFrameRoutine()); }

Routine GameOverScreenController::ReloadAtEndOfFrameRoutine() {
    co_await WaitEndOfFrame{};
    Time::timeScale = 1.0f;
    SceneManager::LoadScene(SceneManager::ActiveSceneName());
}

Routine GameOverScreenController::LoadMenuAtEndOfFrameRoutine() {
    co_await WaitEndOfFrame{};
    SceneManager::LoadScene(GlobalVariables::MainMenuScene);
}

}  // namespace gn::game
