/*
 * Runs a zombie's ranged attack in two halves that meet through an event. A routine begun in Start
 * waits, halts the walker and plays the attack animation, while the projectiles leave only when
 * the movement component raises OnAttackSignal, which is tied to ShootProjectile while this
 * component is enabled. ShootProjectile picks one of three patterns, and each of them works out
 * its rotations and hands them to Launch, which draws from the shared enemy bullet pool.
 */
#include "game/zombies/ThrowingObject.h"

#include <algorithm>
#include <cmath>

#include "game/frame/GlobalVariables.h"
#include "game/frame/ObjectPool.h"
#include "game/frame/PooledObjects.h"
#include "game/zombies/BaseZombieController.h"
#include "game/zombies/ZombieAnimatorController.h"
#include "game/zombies/ZombieHealth.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Random.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"

namespace gn::game {

GN_REGISTER(ThrowingObject)

void ThrowingObject::Fields(FieldList& f) {
    f.Add("zombieHealth", &ThrowingObject::zombieHealth)
        .Add("zombieController", &ThrowingObject::zombieController)
        .Add("animator", &ThrowingObject::animator)
        .Add("attackRate", &ThrowingObject::attackRate)
        .Add("bulletSpeed", &ThrowingObject::bulletSpeed)
        .Add("bulletOffset", &ThrowingObject::bulletOffset)
        .Add("shotWave", &ThrowingObject::shotWave)
        .Add("waveSpread", &ThrowingObject::waveSpread)
        .Add("shotNova", &ThrowingObject::shotNova)
        .Add("randomizeNova", &ThrowingObject::randomizeNova)
        .Add("novaBullets", &ThrowingObject::novaBullets)
        .Add("maxNovaBullets", &ThrowingObject::maxNovaBullets);
}

void ThrowingObject::OnValidate() {
    // The drawn circle count lies in [novaBullets, maxNovaBullets]: an empty range has no
    // count to draw.
    if (maxNovaBullets < novaBullets) throw ValidationFailure("maxNovaBullets must not be below novaBullets");
    // Written as a negated test so that NaN is refused as well.
    if (!(attackRate > 0.0f)) throw ValidationFailure("attackRate must be above 0");
}

void ThrowingObject::OnEnable() {
    BaseZombieController* c = zombieController.Get();
    if (!c) return;
    // The handler looks the component up through a Ref on each signal, so one that is already gone
    // is skipped.
    Ref<ThrowingObject> self(this);
    attackSignal_ = Connect(c->OnAttackSignal, [self] {
        if (ThrowingObject* s = self.Get()) s->ShootProjectile();
    });
}

// OnEnable connects anew each time, so a connection left here would make one signal shoot twice.
void ThrowingObject::OnDisable() { attackSignal_.Disconnect(); }

// Started when the component first runs enabled: a boss's skill left off in its template
// throws nothing until its roll switches it on.
void ThrowingObject::Start() {
    UpdateAnimClipTimes();
    StartRoutine(AttackRoutine());
}

void ThrowingObject::UpdateAnimClipTimes() {
    // Stays 0 when the animator, its controller or the clip is missing, and AttackRoutine then
    // holds for a single frame.
    attackTime = 0.0f;
    ZombieAnimatorController* anim = animator.Get();
    Animator* a = anim ? anim->GetAnimator() : nullptr;
    const AnimatorController* controller = a ? a->RuntimeAnimatorController() : nullptr;
    if (!controller) return;
    // The last clip of that name counts, as when several share it.
    for (const AnimationClip* clip : controller->animationClips)
        if (clip && clip->name == "ZombiePunching") attackTime = clip->length;
}

bool ThrowingObject::Alive() const { return zombieHealth && zombieHealth->IsAlive(); }

Routine ThrowingObject::AttackRoutine() {
    while (Alive()) {
        co_await WaitSeconds{attackRate};
        // The zombie may have died during the wait, and a corpse must not play the attack.
        if (!Alive()) break;
        ToggleMovement(false);
        if (ZombieAnimatorController* anim = animator.Get()) anim->PlayAttackAnimation();
        // The attack animation signals its hit moment during this hold.
        if (attackTime > 0.0f)
            co_await WaitSeconds{attackTime};
        else
            co_await WaitFrame{};
        ToggleMovement(true);
    }
}

void ThrowingObject::ToggleMovement(bool move) {
    BaseZombieController* c = zombieController.Get();
    if (!c) return;
    c->SetIsChasingPlayer(move);
    if (c->IsIntelligent())
        if (NavMeshAgent* agent = c->Agent()) agent->SetIsStopped(!move);
}

// The circle wins when both shotNova and shotWave are set.
void ThrowingObject::ShootProjectile() {
    if (shotNova)
        ShootBulletNova();
    else if (shotWave)
        ShootProjectileWave();
    else
        ShootSingleProjectile();
}

// The offset is added along the world's axes and does not turn with the zombie.
Vector3 ThrowingObject::Muzzle() const {
    const Transform* root = zombieController ? zombieController->GetTransform() : GetTransform();
    return root->Position() + bulletOffset;
}

Quaternion ThrowingObject::AimAtPlayer() const {
    GameObject* player = GameObject::FindWithTag(GlobalVariables::PlayerTag);
    const Transform* root = zombieController ? zombieController->GetTransform() : GetTransform();
    if (!player) return root->Rotation();
    // bulletOffset is on both ends and cancels out: with the zombie at (0, 0, 0) and the player at
    // (0, 0, 5), the gap is (0, 0, 5), a level shot at the offset's height.
    Vector3 gap = player->GetTransform()->Position() + bulletOffset - Muzzle();
    // A gap of almost no length has no direction to normalize.
    if (glm::length(gap) < 1e-4f) return root->Rotation();
    return Quat::LookRotation(glm::normalize(gap), Vec3::up);
}

GameObject* ThrowingObject::Launch(const Quaternion& rotation) {
    PooledObjects* pools = PooledObjects::Instance();
    ObjectPool* pool = pools ? pools->EnemyBullets() : nullptr;
    if (!pool) return nullptr;
    GameObject* bullet = pool->TakeFromPool();
    if (!bullet) return nullptr;
    Vector3 at = Muzzle();
    bullet->GetTransform()->SetPositionAndRotation(at, rotation);
    if (Rigidbody* body = bullet->GetComponent<Rigidbody>()) {
        body->SetPosition(at);
        body->SetRotation(rotation);
        // A pooled bullet can still carry the speed of its last flight, which would add to the
        // push below.
        body->SetVelocity(Vec3::zero);
        // bulletSpeed is applied as a force, so the speed reached also depends on the body's mass.
        body->AddForce(rotation * Vec3::forward * bulletSpeed, ForceMode::Force);
    }
    return bullet;
}

void ThrowingObject::ShootSingleProjectile() { Launch(AimAtPlayer()); }

std::vector<float> ThrowingObject::WaveOffsets(int n, float spread) {
    std::vector<float> out;
    // Three shots with a spread of 10 start at 15 and get 15, 5 and -5.
    float offset = spread * static_cast<float>(n) * 0.5f;
    for (int i = 0; i < n; ++i, offset -= spread) out.push_back(offset);
    return out;
}

void ThrowingObject::ShootProjectileWave() {
    if (novaBullets <= 0) return;
    Quaternion aim = AimAtPlayer();
    // The fan takes its count from novaBullets too. Multiplying from the left turns the finished
    // aim about the world's vertical, so every shot keeps the same pitch.
    for (float offset : WaveOffsets(novaBullets, waveSpread)) Launch(Quat::AngleAxis(offset, Vec3::up) * aim);
}

std::vector<int> ThrowingObject::NovaYaws(int n) {
    std::vector<int> out;
    if (n <= 0) return out;
    // The division drops the remainder: 7 shots get a step of 51 and yaws from 0 to 306, which
    // leaves 54 degrees before the first one again.
    int step = 360 / n;
    for (int i = 0; i < n; ++i) out.push_back(i * step);
    return out;
}

void ThrowingObject::ShootBulletNova() {
    int n = novaBullets;
    if (randomizeNova) {
        // Stored back: the next circle never has fewer than this one.
        n = Random::Range(novaBullets, maxNovaBullets + 1);
        // From a range of 3 to 8, a draw of 5 leaves 5 to 8 for the next circle.
        novaBullets = n;
    }
    // The yaws are world angles without pitch, so neither the player's place nor the zombie's
    // facing matters.
    for (int yaw : NovaYaws(n)) Launch(Quat::Euler(0.0f, static_cast<float>(yaw), 0.0f));
}

}  // namespace gn::game
