/*
 * Redraws the row of hearts from the player's health. Awake starts one delayed Refresh, while each
 * OnEnable starts a routine that subscribes Refresh to OnHealthChanged, and OnDisable ends that
 * subscription. Both routines look up the player only at the end of the frame, which leaves
 * objects starting in the same frame time to set themselves up.
 */
#include "game/player/PlayerLifeController.h"

#include "game/player/EasyStats.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "platform/Log.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/core/Routine.h"
#include "platform/ui/Image.h"

namespace gn::game {

GN_REGISTER(PlayerLifeController)

void PlayerLifeController::Fields(FieldList& f) {
    f.Add("lifePoints", &PlayerLifeController::lifePoints)
        .Add("fullHeart", &PlayerLifeController::fullHeart)
        .Add("emptyHeart", &PlayerLifeController::emptyHeart);
}

void PlayerLifeController::Awake() { StartRoutine(RefreshAtEndOfFrameRoutine()); }

void PlayerLifeController::OnEnable() { StartRoutine(ListenAtEndOfFrameRoutine()); }

void PlayerLifeController::OnDisable() { healthConnection_.Disconnect(); }

Routine PlayerLifeController::ListenAtEndOfFrameRoutine() {
    co_await WaitEndOfFrame{};
    Player* p = Player::Instance();
    if (PlayerHealth* h = p ? p->GetPlayerHealth() : nullptr)
        healthConnection_ = Connect(h->OnHealthChanged, [this] { Refresh(); });
}

Routine PlayerLifeController::RefreshAtEndOfFrameRoutine() {
    co_await WaitEndOfFrame{};
    Player* p = Player::Instance();
    EasyStats* stats = p ? p->Stats() : nullptr;
    // Only reports the shortfall; Refresh still runs and cuts the row to the hearts it has. The
    // cast keeps the comparison between signed numbers.
    if (stats && static_cast<int>(lifePoints.size()) < stats->maxHealthPoints)
        Log::Error("hearts row {} holds {} hearts, fewer than the health cap {}", GetGameObject()->GetTransform()->Path(),
                   lifePoints.size(), stats->maxHealthPoints);
    Refresh();
}

void PlayerLifeController::Refresh() {
    for (auto& heart : lifePoints)
        if (GameObject* g = heart.Get()) g->SetActive(false);
    Player* p = Player::Instance();
    PlayerHealth* h = p ? p->GetPlayerHealth() : nullptr;
    // The hearts were switched off above, so without a player or its health the row stays empty.
    if (!h) return;
    // The row may hold fewer hearts than the maximum: show what there is.
    int shown = std::min(h->MaxHealthPoints(), static_cast<int>(lifePoints.size()));
    // With a maximum of 5, health of 3 and a row of 4, four hearts appear: indexes 0 to 2 full and
    // index 3 empty. Health at or below zero leaves them all empty.
    for (int i = 0; i < shown; ++i) {
        GameObject* g = lifePoints[static_cast<size_t>(i)].Get();
        if (!g) continue;
        g->SetActive(true);
        if (Image* img = g->GetComponent<Image>()) img->sprite = i < h->HealthPoints() ? fullHeart : emptyHeart;
    }
}

}  // namespace gn::game
