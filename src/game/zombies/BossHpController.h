// The HUD's boss health bar: follows the boss's hit points, slides in after the boss's
// entry and out when it dies.
#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace gn {
class Animator;
class Image;
class Slider;
}

namespace gn::game {

class ZombieHealth;

class BossHpController : public Behaviour {
    GN_COMPONENT(BossHpController, Behaviour)
public:
    static void Fields(FieldList& f);

    void SetBoss(GameObject* newBoss);
    GameObject* Boss() const { return boss.Get(); }
    void ShowBossHealthBar();
    void UpdateBossHealthBar();
    void ProcessBossDeath(GameObject* zombie);
    // The value shown, 0..1.
    float BarValue() const { return barValue_; }
    // Slid in and not yet out.
    bool IsShown() const { return shown_; }

    void OnDestroy() override;

    Ref<GameObject> boss;
    Ref<Slider> bossHealthBar;
    // A filled image may stand in for (or beside) the slider.
    Ref<Image> bossHealthFill;
    Ref<Animator> bossHpAnimator;
    Ref<ZombieHealth> zombieHealth;
    std::string bossHpInTrigger = "SlideIn";
    std::string bossHpOutTrigger = "SlideOut";

private:
    void StopListening();
    void ShowValue(float value);
    EventConnection death_, damage_;
    float barValue_ = 0.0f;
    bool shown_ = false;
};

}  // namespace gn::game
