// On the boss template: wears the prepared body at the prepared size and health, and
// switches on a random set of skills that grows with the bosses already defeated.
#pragma once
#include <vector>

#include "game/frame/Enumerations.h"
#include "game/zombies/BossData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace gn::game {

class ZombieHealth;
class ZombieOnHitEffectController;

class BossController : public Behaviour {
    GN_COMPONENT(BossController, Behaviour)
public:
    static void Fields(FieldList& f);

    void SetupBoss(const BossData& data);
    void RollRandomSkillSet(int highestSkillAvailable);
    // Skills switched on so far (for the HUD and tests).
    int EnabledSkillCount() const;

    void OnEnable() override;

    float scale = 1.0f;
    ZombieModel bodyType = ZombieModel::Bellhop;
    std::vector<Ref<Behaviour>> availableSkills;
    int maxSkills = 0;
    std::vector<Ref<GameObject>> zombieModels;
    Ref<ZombieOnHitEffectController> modelReference;
    Ref<ZombieHealth> zombieHealth;

private:
    void PointEffectsAtModel();
    // A boss is enabled once when created and again when its entry swaps it in: one roll.
    bool skillsRolled_ = false;
};

}  // namespace gn::game
