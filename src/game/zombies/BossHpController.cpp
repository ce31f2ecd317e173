/*
 * Follows one boss at a time. SetBoss connects to the damage and death events of its health
 * component; each hit recomputes the filled share, and death empties the bar, slides it out and
 * ends the listening. Filling and sliding in are separate, so the bar can be ready before it is
 * shown.
 */
#include "game/zombies/BossHpController.h"

#include <algorithm>

#include "game/zombies/ZombieHealth.h"
#include "platform/animation/Animator.h"
#include "platform/core/Registration.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace gn::game {

GN_REGISTER(BossHpController)

void BossHpController::Fields(FieldList& f) {
    f.Add("bossHealthBar", &BossHpController::bossHealthBar)
        .Add("bossHealthFill", &BossHpController::bossHealthFill)
        .Add("bossHpAnimator", &BossHpController::bossHpAnimator)
        .Add("bossHpInTrigger", &BossHpController::bossHpInTrigger)
        .Add("bossHpOutTrigger", &BossHpController::bossHpOutTrigger);
    f.Method("ShowBossHealthBar", &BossHpController::ShowBossHealthBar);
}

void BossHpController::SetBoss(GameObject* newBoss) {
    // The earlier boss is let go first, or its death would slide out the bar of the new one.
    StopListening();
    boss.Reset(newBoss);
    zombieHealth.Reset(newBoss ? newBoss->GetComponent<ZombieHealth>() : nullptr);
    if (ZombieHealth* h = zombieHealth.Get()) {
        Ref<BossHpController> self(this);
        death_ = Connect(h->OnZombieDeath, [self](GameObject* z) {
            if (auto* c = self.Get()) c->ProcessBossDeath(z);
        });
        damage_ = Connect(h->OnZombieReceivedDamage, [self] {
            if (auto* c = self.Get()) c->UpdateBossHealthBar();
        });
    }
    // Fills the bar at once instead of at the first hit. Without a health component the last value
    // stays.
    UpdateBossHealthBar();
}

void BossHpController::StopListening() {
    death_.Disconnect();
    damage_.Disconnect();
}

void BossHpController::OnDestroy() { StopListening(); }

void BossHpController::ShowValue(float value) {
    // Damage beyond the last hit point could make the share negative, for example -5 of 50, and
    // this shows it as 0.
    barValue_ = std::clamp(value, 0.0f, 1.0f);
    if (Slider* s = bossHealthBar.Get()) s->SetValue(barValue_);
    if (Image* i = bossHealthFill.Get()) i->SetFillAmount(barValue_);
}

void BossHpController::UpdateBossHealthBar() {
    ZombieHealth* h = zombieHealth.Get();
    if (!h) return;
    // A boss authored with no hit points shows an empty bar rather than dividing by 0.
    int maxHp = h->MaxHealthPoints();
    // Both sides are cast because whole-number division would give 0 for 30 of 120 instead of
    // 0.25.
    ShowValue(maxHp > 0 ? static_cast<float>(h->HealthPoints()) / static_cast<float>(maxHp) : 0.0f);
}

void BossHpController::ShowBossHealthBar() {
    // Set even when there is no animator, so IsShown follows the request and not the animation.
    shown_ = true;
    if (Animator* a = bossHpAnimator.Get()) a->SetTrigger(bossHpInTrigger);
}

void BossHpController::ProcessBossDeath(GameObject*) {
    // Written directly, so the bar ends empty whatever the hit points read at that moment.
    ShowValue(0.0f);
    shown_ = false;
    StopListening();
    if (Animator* a = bossHpAnimator.Get()) a->SetTrigger(bossHpOutTrigger);
}

}  // namespace gn::game
