/*
 * Turns a boss object into the boss described by a BossData: its size, its hit points and one body
 * out of several, with the animator and the hit flashes pointed at that body. Skills are rolled
 * apart from this, on the first enable, from a range set by the number of bosses slain. The flash
 * target is refreshed on every enable as well as after setup.
 */
#include "game/zombies/BossController.h"

#include <algorithm>

#include "game/zombies/ArenaGame.h"
#include "game/zombies/ZombieAnimatorController.h"
#include "game/zombies/ZombieHealth.h"
#include "platform/animation/Animator.h"
#include "game/zombies/ZombieOnHitEffectController.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Random.h"
#include "platform/core/Registration.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Model.h"

namespace gn::game {

GN_REGISTER(BossController)

void BossController::Fields(FieldList& f) {
    f.Add("availableSkills", &BossController::availableSkills)
        .Add("maxSkills", &BossController::maxSkills)
        .Add("zombieModels", &BossController::zombieModels)
        .Add("modelReference", &BossController::modelReference)
        .Add("zombieHealth", &BossController::zombieHealth);
}

void BossController::SetupBoss(const BossData& data) {
    scale = data.Scale();
    bodyType = data.BodyType();
    if (ZombieHealth* h = zombieHealth.Get()) {
        h->SetHealthPoints(data.MaxHp());
        h->SetMaxHealthPoints(data.MaxHp());
    }
    GetTransform()->SetLocalScale(Vector3(1.0f) * scale);
    // All bodies go off first, so a boss dressed a second time does not show two at once.
    for (auto& m : zombieModels)
        if (m) m->SetActive(false);
    // The enum value is the index into zombieModels, so that list must keep the enum's order. A
    // value outside the list leaves no body showing.
    size_t index = static_cast<size_t>(EnumValue(bodyType));
    if (index < zombieModels.size() && zombieModels[index]) zombieModels[index]->SetActive(true);
    // The body worn plays the death and rise.
    if (index < zombieModels.size() && zombieModels[index])
        if (ZombieHealth* h = zombieHealth.Get())
            if (ZombieAnimatorController* anim = h->ZombieAnimator())
                if (auto* a = zombieModels[index]->GetComponent<Animator>()) anim->animator.Reset(a);
    PointEffectsAtModel();
}

void BossController::OnEnable() {
    if (!skillsRolled_) {
        IArenaGame* game = ArenaGame::current.Get();
        // With no arena game the count is 0, which leaves the first skill as the only candidate.
        RollRandomSkillSet(game ? game->SlainBosses() : 0);
        skillsRolled_ = true;
    }
    PointEffectsAtModel();
}

void BossController::PointEffectsAtModel() {
    ZombieOnHitEffectController* effects = modelReference.Get();
    size_t index = static_cast<size_t>(EnumValue(bodyType));
    if (!effects || index >= zombieModels.size() || !zombieModels[index]) return;
    GameObject* model = zombieModels[index].Get();
    // The torso carries the clothes colour the flashes tint.
    MeshRenderer* renderer = nullptr;
    if (auto* m = model->GetComponent<Model>())
        if (GameObject* torso = m->FindPart("Torso")) renderer = torso->GetComponent<MeshRenderer>();
    if (!renderer) renderer = model->GetComponentInChildren<MeshRenderer>(true);
    if (!renderer) return;
    // Comes before the colour is read below, so that the colour belongs to the new renderer.
    effects->SetZombieMaterial(renderer);
    // Flashes fade back to the colour of the body now worn, not the one worn before.
    effects->SetOriginalModelColor(effects->CurrentModelColor());
}

void BossController::RollRandomSkillSet(int highestSkillAvailable) {
    if (maxSkills <= 0 || availableSkills.empty()) return;
    // Highest index that may be drawn. With 5 skills, 2 slain bosses allow indices 0 to 2, and 9
    // slain bosses are capped at 4. The next line lifts a negative count to 0.
    int top = std::min(highestSkillAvailable, static_cast<int>(availableSkills.size()) - 1);
    top = std::max(top, 0);
    for (int i = 0; i < maxSkills; ++i) {
        // Draws may repeat, so maxSkills is an upper limit: three draws of 1, 1 and 0 switch on
        // two skills.
        int k = Random::Range(0, top + 1);
        if (Behaviour* skill = availableSkills[static_cast<size_t>(k)].Get()) skill->SetEnabled(true);
    }
}

int BossController::EnabledSkillCount() const {
    int n = 0;
    for (auto& s : availableSkills)
        if (s && s->Enabled()) ++n;
    return n;
}

}  // namespace gn::game
