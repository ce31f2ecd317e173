/*
 * Fires a jet of particles at a box in a headless world and checks who is told of the hits and
 * what becomes of the particles. A recorder on both the emitter and the target counts the messages
 * and keeps the names it was given, while the particle positions show whether the jet was stopped,
 * bounced or let through. MakeRange builds the usual setup with the emitter inactive and lets a
 * test alter it before the jet starts; the tests then step the world and compare counts and
 * distances.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Behaviour.h"
#include "platform/core/Registration.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/HeadlessWorld.h"

namespace gn {

// Counts OnParticleCollision and remembers who it was told about.
class ParticleHitRecorder : public Behaviour {
    GN_COMPONENT(ParticleHitRecorder, Behaviour)
public:
    int hits = 0;
    std::set<std::string> others;
    bool destroyOnHit = false;  // an exploding target: gone at the first hit
    static void Fields(FieldList&) {}
    void OnParticleCollision(GameObject* other) override {
        ++hits;
        // A null object is counted as a hit but leaves no name.
        if (other) others.insert(other->Name());
        // Must stay the last statement: it destroys the object that owns this component, so no
        // member may be touched after it.
        if (destroyOnHit) DestroyImmediate(GetGameObject());
    }
};
GN_REGISTER(ParticleHitRecorder)

namespace {

using test::HeadlessWorld;

// Plain pointers that own nothing; once a test has destroyed the box or the emitter, those to it
// and its components must not be used.
struct Range {
    GameObject* emitter;
    ParticleSystem* flame;
    GameObject* box;
    ParticleHitRecorder* boxHits;
    ParticleHitRecorder* emitterHits;
};

// A flame-like jet along +Z from the origin at a 2 x 2 x 1 box 5 m away.
Range MakeRange(HeadlessWorld& w, const std::function<void(ParticleSystem*, GameObject* box)>& setup = nullptr) {
    Range r;
    r.box = w.Create("Target");
    r.box->GetTransform()->SetPosition({0, 0, 5});
    auto* collider = r.box->AddComponent<BoxCollider>();
    collider->SetSize({2, 2, 1});
    r.boxHits = r.box->AddComponent<ParticleHitRecorder>();
    r.emitter = w.Create("Flamethrower");
    // Kept inactive while it is configured, so that the system starts with the final settings and
    // not with defaults.
    r.emitter->SetActive(false);
    r.flame = r.emitter->AddComponent<ParticleSystem>();
    r.emitterHits = r.emitter->AddComponent<ParticleHitRecorder>();
    r.flame->main.startLifetime = 1.5f;
    r.flame->main.startSpeed = 10.0f;
    r.flame->main.startSize = 0.3f;
    r.flame->main.simulationSpace = ParticleSystemSimulationSpace::World;
    r.flame->shape.angle = 5.0f;
    r.flame->shape.radius = 0.1f;
    r.flame->emission.rateOverTime = 50.0f;
    r.flame->collision.enabled = true;
    // The whole lifetime is lost at a hit, so a particle dies on the box and reports one hit only.
    r.flame->collision.lifetimeLoss = 1.0f;
    // A fixed seed makes the spread the same in each run, which the limits on counts rely on.
    r.flame->useAutoRandomSeed = false;
    // Runs last, so it can override any value above, and before activation; the default is an
    // empty function, hence the test.
    if (setup) setup(r.flame, r.box);
    r.emitter->SetActive(true);
    return r;
}

float FarthestZ(const ParticleSystem* ps) {
    // With no particles the result stays minus infinity, which passes a "less than" check and
    // fails a "greater than" one.
    float z = -INFINITY;
    for (const Particle& p : ps->Particles()) z = std::max(z, p.position.z);
    return z;
}

TEST(ParticleCollisions, FlameHitsTheBoxAndBothObjectsAreTold) {
    HeadlessWorld w(0.02f);
    Range r = MakeRange(w);
    w.StepSeconds(1.0f);
    // Every particle that reached the box (0.45 s of flight) told both sides once, and died.
    EXPECT_GT(r.boxHits->hits, 20);
    EXPECT_EQ(r.boxHits->hits, r.emitterHits->hits);
    EXPECT_EQ(r.boxHits->others, std::set<std::string>{"Flamethrower"});
    EXPECT_EQ(r.emitterHits->others, std::set<std::string>{"Target"});
    // The front face of the box: centre 5 less half its depth of 1.
    EXPECT_LT(FarthestZ(r.flame), 4.5f);
    // At 50 a second about 50 are emitted, and those of the last 0.45 s, some 22, are still on
    // their way.
    EXPECT_LT(r.flame->ParticleCount(), 30);  // the rest were killed on the box
}

TEST(ParticleCollisions, ABodyWithItsColliderOnAChildHearsToo) {
    // A zombie-like target: the script and body on the root, the collider on a child part.
    HeadlessWorld w(0.02f);
    GameObject* zombie = w.Create("Zombie");
    zombie->SetActive(false);
    auto* body = zombie->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    auto* rootHits = zombie->AddComponent<ParticleHitRecorder>();
    zombie->SetActive(true);
    Range r = MakeRange(w);
    r.box->SetActive(false);  // the collider joins the body as it is enabled under it
    r.box->GetTransform()->SetParent(zombie->GetTransform());
    r.box->SetActive(true);
    w.StepSeconds(1.0f);
    EXPECT_GT(r.boxHits->hits, 0);
    // The script on the root, which holds the body, is told as often as the one on the child with
    // the collider.
    EXPECT_EQ(rootHits->hits, r.boxHits->hits);
    // The emitter is given the object that carries the collider, not the root with the body.
    EXPECT_EQ(r.emitterHits->others, std::set<std::string>{"Target"});
}

TEST(ParticleCollisions, MasksTriggersMessagesAndBounce) {
    // The two results are separate because they can differ: with messages off nothing is reported,
    // yet the particles are still stopped.
    struct Case {
        const char* what;
        std::function<void(ParticleSystem*, GameObject*)> setup;
        bool hitsReported;
        bool passesThrough;
    };
    const Case cases[] = {
        {"box layer not in collidesWith",
         [](ParticleSystem* p, GameObject* box) {
             box->SetLayer(Layers::NameToLayer("Zombie"));
             // Clears one bit and leaves the rest set: for layer 8, 1 << 8 is 256, and its
             // complement hits everything but that layer.
             p->collision.collidesWith.value = ~(1 << Layers::NameToLayer("Zombie"));
         },
         false, true},
        {"box layer in collidesWith",
         [](ParticleSystem* p, GameObject* box) {
             box->SetLayer(Layers::NameToLayer("Zombie"));
             p->collision.collidesWith.value = 1 << Layers::NameToLayer("Zombie");
         },
         true, false},
        {"trigger boxes are not hit",
         [](ParticleSystem*, GameObject* box) { box->GetComponent<BoxCollider>()->SetIsTrigger(true); }, false, true},
        {"collision off", [](ParticleSystem* p, GameObject*) { p->collision.enabled = false; }, false, true},
        {"messages off still stops them",
         [](ParticleSystem* p, GameObject*) { p->collision.sendCollisionMessages = false; }, false, false},
        {"bouncing particles come back",
         [](ParticleSystem* p, GameObject*) {
             // With no lifetime lost the particle outlives the hit, so it can be seen turning
             // back.
             p->collision.lifetimeLoss = 0.0f;
             p->collision.bounce = 1.0f;
         },
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessWorld w(0.02f);
        Range r = MakeRange(w, c.setup);
        w.StepSeconds(1.0f);
        EXPECT_EQ(r.boxHits->hits > 0, c.hitsReported);
        EXPECT_EQ(r.emitterHits->hits > 0, c.hitsReported);
        // The back face is at 5.5 (5 plus half the depth), so a particle beyond it was not
        // stopped.
        EXPECT_EQ(FarthestZ(r.flame) > 5.5f, c.passesThrough);
    }
    // Bounced ones fly back towards the emitter.
    HeadlessWorld w(0.02f);
    Range r = MakeRange(w, [](ParticleSystem* p, GameObject*) { p->collision.lifetimeLoss = 0.0f; });
    // The first particles reach the box after about 0.45 s, which leaves some 0.35 s for them to
    // fly back.
    w.StepSeconds(0.8f);
    // Particles start at about +10 along z, so a speed below -5 can only belong to one that has
    // been turned round.
    int returning = 0;
    for (const Particle& p : r.flame->Particles())
        if (p.velocity.z < -5.0f) ++returning;
    EXPECT_GT(returning, 5);
    EXPECT_FALSE(r.flame->CollisionEvents().empty() && returning == 0);
}

TEST(ParticleCollisions, ATargetThatDestroysItselfOnTheFirstHitEndsCleanly) {
    for (bool destroyEmitter : {false, true}) {
        SCOPED_TRACE(destroyEmitter ? "emitter destroys itself" : "box destroys itself");
        HeadlessWorld w(0.02f);
        Range r = MakeRange(w);
        // These references turn false when their object is destroyed, which the plain pointers in
        // the range cannot show.
        Ref<GameObject> box(r.box), emitter(r.emitter);
        (destroyEmitter ? r.emitterHits : r.boxHits)->destroyOnHit = true;
        w.StepSeconds(1.5f);
        EXPECT_EQ(static_cast<bool>(box), destroyEmitter);
        EXPECT_EQ(static_cast<bool>(emitter), !destroyEmitter);
        // The particle system may be read only if the emitter survived; in the other case it went
        // with its object.
        if (!destroyEmitter) {
            EXPECT_GT(FarthestZ(r.flame), 5.5f);  // nothing left to stop them
        }
    }
}

TEST(ParticleCollisions, ParticlesSampleSceneBurnsItsTarget) {
    HeadlessWorld w(0.02f);
    w.LoadScene(std::string(GN_TEST_SCENES_DIR) + "/ParticlesSample.json");
    GameObject* target = GameObject::Find("Target Box");
    GameObject* flame = GameObject::Find("Flamethrower");
    ASSERT_TRUE(target && flame);
    // The recorders are added to the loaded objects in code, so the scene needs no test component
    // of its own.
    auto* boxHits = target->AddComponent<ParticleHitRecorder>();
    auto* flameHits = flame->AddComponent<ParticleHitRecorder>();
    w.StepSeconds(2.0f);
    EXPECT_GT(boxHits->hits, 0);
    // Both sides must be told equally often here too, with the scene's own settings in place of
    // those from MakeRange.
    EXPECT_EQ(boxHits->hits, flameHits->hits);
    auto* sparks = GameObject::Find("Sparks")->GetComponent<ParticleSystem>();
    EXPECT_GT(sparks->ParticleCount(), 0);
    EXPECT_EQ(flame->GetComponent<ParticleSystem>()->renderer.blendMode, ParticleBlendMode::Additive);
}

}  // namespace
}  // namespace gn
