// Small zombies, a stand-in player and the damage-number pool, built in code for the
// zombie and spawning tests.
#pragma once
#include <utility>
#include <vector>

#include "game/frame/GlobalVariables.h"
#include "game/frame/ObjectPool.h"
#include "game/frame/PooledObjects.h"
#include "game/zombies/BaseZombieController.h"
#include "game/zombies/ChampionGenerator.h"
#include "game/zombies/DamageIndicatorController.h"
#include "game/zombies/ZombieAnimatorController.h"
#include "game/zombies/ZombieGameLinks.h"
#include "game/zombies/ZombieHealth.h"
#include "game/zombies/ZombieOnHitEffectController.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "support/HeadlessWorld.h"

namespace gn::game::test {

using gn::test::HeadlessWorld;

// Tests fill this with designated initializers such as {.healthPoints = 5, .effects = true}. C++
// wants those in declaration order, so reordering the fields can break callers.
struct ZombieLook {
    int healthPoints = 5;
    float speed = 2.0f;
    int contactDamage = 1;
    int points = 3;
    bool champion = false;   // a ChampionGenerator child
    bool effects = false;    // a ZombieOnHitEffectController with a torso renderer
    bool stationary = false;
};

// Fills an inactive object with the zombie core and activates it (unless it is a template).
inline GameObject* BuildZombie(GameObject* g, const ZombieLook& look = {}) {
    // The object leaves with the active state it came in with. An inactive one stays inactive,
    // which lets a caller add and wire further components before anything runs.
    bool wasActive = g->ActiveSelf();
    g->SetActive(false);
    g->SetTag(GlobalVariables::ZombieTag);
    g->SetLayer(Layers::NameToLayer("Zombie"));
    auto* anim = g->AddComponent<ZombieAnimatorController>();
    auto* body = g->AddComponent<CapsuleCollider>();
    // With a height of 1.8 around a centre at y 1, the capsule spans y 0.1 to 1.9.
    body->SetCenter({0, 1, 0});
    body->SetRadius(0.4f);
    body->SetHeight(1.8f);
    auto* rb = g->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    auto* health = g->AddComponent<ZombieHealth>();
    health->healthPoints = look.healthPoints;
    // These zombies skip the rise, so test timings need no allowance for it.
    health->playSpawnAnimation = false;
    health->zombieAnimator = Ref<ZombieAnimatorController>(anim);
    health->zombieCollider = Ref<Collider>(body);
    auto* ctrl = g->AddComponent<BaseZombieController>();
    ctrl->zombieHealth = Ref<ZombieHealth>(health);
    ctrl->baseWalkingSpeed = look.speed;
    ctrl->contactDamage = look.contactDamage;
    ctrl->zombiePoints = look.points;
    ctrl->isStationary = look.stationary;
    // Stays null unless look.effects is set; the champion block below reads it either way.
    ZombieOnHitEffectController* effects = nullptr;
    if (look.effects) {
        // Children are created in the scene of g, so the parts of a template stay in the template
        // scene along with it.
        GameObject* torso = GameObject::Create("Torso", g->GetScene());
        torso->GetTransform()->SetParent(g->GetTransform(), false);
        auto* mr = torso->AddComponent<MeshRenderer>();
        mr->GetMaterial()->color = Color(0.4f, 0.5f, 0.3f, 1.0f);
        effects = g->AddComponent<ZombieOnHitEffectController>();
        effects->zombieHealth = Ref<ZombieHealth>(health);
        effects->baseController = Ref<BaseZombieController>(ctrl);
        effects->zombieMaterial = Ref<MeshRenderer>(mr);
    }
    if (look.champion) {
        GameObject* c = GameObject::Create("Champion", g->GetScene());
        c->GetTransform()->SetParent(g->GetTransform(), false);
        auto* gen = c->AddComponent<ChampionGenerator>();
        gen->zombieHealth = Ref<ZombieHealth>(health);
        gen->zombieController = Ref<BaseZombieController>(ctrl);
        // Without look.effects this reference is built from null, so ask for both flags when a
        // test needs the champion to have a model.
        gen->zombieModel = Ref<ZombieOnHitEffectController>(effects);
    }
    g->SetActive(wasActive);
    return g;
}

// The position is set before building because BuildZombie reactivates an active object. The zombie
// may therefore be awake on return; a trait that must be wired before the first run needs an
// inactive object passed to BuildZombie.
inline GameObject* MakeZombie(HeadlessWorld& w, const Vector3& at, const ZombieLook& look = {}) {
    GameObject* g = w.Create("Zombie");
    g->GetTransform()->SetPosition(at);
    BuildZombie(g, look);
    g->SetActive(true);
    return g;
}

// A template in the template holder, as a prefab would be.
inline GameObject* MakeZombieTemplate(HeadlessWorld& w, const std::string& name, const ZombieLook& look = {}) {
    // Ends up marked active whatever state Create gave it.
    GameObject* t = GameObject::Create(name, w.GetWorld().TemplateScene());
    BuildZombie(t, look);
    t->SetActive(true);
    return t;
}

// What the player's pieces would do, recorded.
struct PlayerStandIn {
    int gunDamage = 1;
    int luck = 0;
    int nights = 0;
    // Copied out to whoever asks for bullet effects, so a test sets it up before the hit.
    BulletHit bullet;
    // One entry per call of damagePlayer, in order, with the object bitten and the damage.
    std::vector<std::pair<GameObject*, int>> bites;
    PlayerStandIn() {
        ZombieGameLinks::currentGunDamage = [this] { return gunDamage; };
        ZombieGameLinks::adventureLuck = [this] { return luck; };
        ZombieGameLinks::nightsPassed = [this] { return nights; };
        ZombieGameLinks::damagePlayer = [this](GameObject* p, int d) { bites.emplace_back(p, d); };
        ZombieGameLinks::bulletEffects = [this](GameObject*, BulletHit& out) {
            out = bullet;
            return true;
        };
        GlobalVariables::GameMode = GameMode::Arena;
    }
    ~PlayerStandIn() {
        ZombieGameLinks::Reset();
        // The mode is global, so a test that switched to Adventure must not pass that on to the
        // next one.
        GlobalVariables::GameMode = GameMode::Arena;
    }
    // Sums the damage and does not count bites: bites of 1 and 2 give 3, and no bites give 0.
    int Bitten() const {
        int total = 0;
        for (auto& b : bites) total += b.second;
        return total;
    }
};

// An object tagged "Player" with a body that zombies can touch.
inline GameObject* MakePlayer(HeadlessWorld& w, const Vector3& at, bool physical = false) {
    GameObject* p = w.Create("Player");
    p->SetActive(false);
    p->SetTag(GlobalVariables::PlayerTag);
    p->SetLayer(Layers::NameToLayer("Player"));
    p->GetTransform()->SetPosition(at);
    // Only a physical player gets a collider that something can hit. The default is a tagged
    // object at a position, enough for a zombie to chase.
    if (physical) {
        auto* c = p->AddComponent<CapsuleCollider>();
        c->SetCenter({0, 1, 0});
        c->SetRadius(0.4f);
        c->SetHeight(1.8f);
        auto* rb = p->AddComponent<Rigidbody>();
        // With height and rotation frozen and gravity off, the player needs no floor and can only
        // be pushed sideways.
        rb->SetConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY);
        rb->SetUseGravity(false);
        rb->SetMass(80.0f);
    }
    p->SetActive(true);
    return p;
}

// The damage-number pool of the scene: a template with its text and a pool of `amount`.
inline ObjectPool* MakeDamagePool(HeadlessWorld& w, int amount = 4) {
    GameObject* t = GameObject::Create("DamageNumber", w.GetWorld().TemplateScene());
    // Assembled while inactive, so the controller has its text before it can wake.
    t->SetActive(false);
    auto* text = t->AddComponent<TextMesh>();
    auto* number = t->AddComponent<DamageIndicatorController>();
    number->text = Ref<TextMesh>(text);
    t->SetActive(true);
    GameObject* poolObject = w.Create("DamageNumbers");
    poolObject->SetActive(false);
    auto* pool = poolObject->AddComponent<ObjectPool>();
    // The template and the amount are set while the pool object is inactive, so the pool finds
    // both when it wakes.
    pool->objectTemplate = Ref<GameObject>(t);
    pool->amountOfObjects = amount;
    GameObject* pools = w.Create("Pools");
    pools->SetActive(false);
    auto* all = pools->AddComponent<PooledObjects>();
    all->damageIndicatorPool = Ref<ObjectPool>(pool);
    pools->SetActive(true);
    poolObject->SetActive(true);
    return pool;
}

}  // namespace gn::game::test
