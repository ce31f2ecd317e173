/*
 * Shows a snapshot of the player's stats, with damage and shooting rate taken from the minigun.
 * The texts are filled when the window is enabled, so a value that changes while it stays open
 * shows only after the next RefreshStats. Open and CloseWindow just switch the object on and off;
 * filling the texts and hooking the close button are left to OnEnable.
 */
#include "game/progression/StatsWindowController.h"

#include <fmt/format.h>

#include <string>

#include "game/player/EasyStats.h"
#include "game/player/Player.h"
#include "platform/core/Registration.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace gn::game {

GN_REGISTER(StatsWindowController)

void StatsWindowController::Fields(FieldList& f) {
    f.Add("charName", &StatsWindowController::charName)
        .Add("currentHP", &StatsWindowController::currentHP)
        .Add("currentSpd", &StatsWindowController::currentSpd)
        .Add("currentDMG", &StatsWindowController::currentDMG)
        .Add("currentShootSpeed", &StatsWindowController::currentShootSpeed)
        .Add("currentMoney", &StatsWindowController::currentMoney)
        .Add("currentBombs", &StatsWindowController::currentBombs)
        .Add("closeButton", &StatsWindowController::closeButton)
        .Method("Open", &StatsWindowController::Open);
}

// Gives the shortest text that reads back as the same float, so 2.5 shows as 2.5 and not as
// 2.500000.
std::string StatsWindowController::FormatFloat(float value) { return fmt::format("{}", value); }

void StatsWindowController::OnEnable() {
    RefreshStats();
    if (Button* b = closeButton.Get()) close_ = Connect(b->onClick, [this] { CloseWindow(); });
}

void StatsWindowController::OnDisable() { close_.Disconnect(); }

void StatsWindowController::Open() { GetGameObject()->SetActive(true); }

void StatsWindowController::CloseWindow() { GetGameObject()->SetActive(false); }

void StatsWindowController::RefreshStats() {
    Player* p = Player::Instance();
    EasyStats* stats = p ? p->Stats() : nullptr;
    // Without a player the labels keep their last text.
    if (!stats) return;
    // A label that is not set is skipped, and the others are still filled.
    auto set = [](const Ref<Text>& label, const std::string& value) {
        if (Text* t = label.Get()) t->SetText(value);
    };
    set(charName, stats->CharacterName());
    set(currentHP, std::to_string(stats->GetPlayerHealth()) + "/" + std::to_string(stats->MaxPlayerHealth()));
    set(currentSpd, FormatFloat(stats->MovementSpeed()));
    set(currentDMG, std::to_string(stats->MinigunDamage()));
    set(currentShootSpeed, FormatFloat(stats->MinigunShootingRate()));
    set(currentMoney, std::to_string(stats->Money()));
    set(currentBombs, std::to_string(stats->Bombs()));
}

}  // namespace gn::game
