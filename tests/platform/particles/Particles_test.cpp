/*
 * Runs particle systems in a headless world and checks what they emit, where the particles start,
 * how they move and age, and when the system counts as stopped. MakeSystem builds an emitter with
 * known settings while it is inactive; a test then steps the world or calls Emit and reads the
 * particle list. The scene test instead loads JSON from a temporary folder and expects bad values
 * to be refused with an error that names the problem. Expected counts follow from rate and elapsed
 * time, so they depend on the 0.02 s step and on lifetimes that outlast the run unless a test
 * shortens them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/AssetError.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleSimulation.h"
#include "platform/particles/ParticleSystem.h"
#include "support/HeadlessWorld.h"

namespace gn {
namespace {

using test::HeadlessWorld;
constexpr float kFrame = 0.02f;  // one fixed step per frame

// A system that keeps every particle (long life) and emits only what a test asks for.
ParticleSystem* MakeSystem(HeadlessWorld& w, const std::function<void(ParticleSystem*)>& setup) {
    GameObject* g = w.Create("Emitter");
    // The object stays inactive until the settings are complete. Activation at the end is what
    // starts a system with playOnAwake, so a setup that turns playOnAwake off, or adds a burst at
    // time 0, has to run before it.
    g->SetActive(false);
    auto* ps = g->AddComponent<ParticleSystem>();
    // 100 s is far longer than these tests simulate, so with the defaults no particle expires and
    // no cycle wraps, and ParticleCount equals the number emitted.
    ps->main.startLifetime = 100.0f;
    ps->main.duration = 100.0f;
    ps->main.startSpeed = 1.0f;
    ps->emission.rateOverTime = 0.0f;
    // A fixed seed makes the random draws the same on each run, so range and shape checks can't
    // pass once and fail the next time.
    ps->useAutoRandomSeed = false;
    ps->randomSeed = 7;
    // The test's setup runs after the defaults, so it can override them.
    if (setup) setup(ps);
    g->SetActive(true);
    return ps;
}

// The expected count is rate times seconds with the fraction dropped: 0.5/s for 3.9 s is 1.95, so
// 1. One particle of slack allows for rounding in the accumulated step time. The 1000/s case also
// needs a default particle cap of at least 999.
TEST(ParticleSystem, EmitsAtItsRate) {
    struct Case {
        float rate;
        float seconds;
        int expected;
    };
    const Case cases[] = {{10, 1, 10}, {50, 1, 50}, {50, 0.5f, 25}, {3, 2, 6}, {0.5f, 3.9f, 1}, {0, 5, 0}, {1000, 1, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << "/s for " << c.seconds << " s");
        // Each case gets its own world, so particles from an earlier rate are not counted.
        HeadlessWorld w(kFrame);
        ParticleSystem* ps = MakeSystem(w, [&](ParticleSystem* p) { p->emission.rateOverTime = c.rate; });
        w.StepSeconds(c.seconds);
        EXPECT_NEAR(ps->ParticleCount(), c.expected, 1);
        EXPECT_TRUE(ps->IsPlaying());
    }
}

// With a 1 s cycle, the first burst gives 10 at 0 and the second gives 5 at 0.5, 0.6 and 0.7. The
// running totals are therefore 10, 15, 20, 25, and then 35 once the next cycle repeats the burst
// at 0.
TEST(ParticleSystem, BurstsFireAtTheirTimesEveryCycle) {
    HeadlessWorld w(kFrame);
    ParticleSystem* ps = MakeSystem(w, [](ParticleSystem* p) {
        p->main.duration = 1.0f;
        p->emission.bursts = {Burst{0.0f, MinMaxCurve(10.0f), 1, 0.01f, 1.0f},
                              Burst{0.5f, MinMaxCurve(5.0f), 3, 0.1f, 1.0f}};
    });
    w.Step();
    EXPECT_EQ(ps->ParticleCount(), 10);
    w.StepSeconds(0.48f);  // t = 0.5: the first of three
    EXPECT_EQ(ps->ParticleCount(), 15);
    w.StepSeconds(0.2f);  // 0.6 and 0.7
    EXPECT_EQ(ps->ParticleCount(), 25);
    // The clock goes from 0.7 to 0.9 here. A fourth repeat would come at 0.8 and raise the count
    // to 30, so 25 shows that the repeats end after three.
    w.StepSeconds(0.2f);
    EXPECT_EQ(ps->ParticleCount(), 25);
    // This takes the clock to 1.02, just past the 1 s duration. The burst at 0 has fired again,
    // while the one at 0.5 is not due until 1.5.
    w.StepSeconds(0.12f);  // next cycle's burst at 0
    EXPECT_EQ(ps->ParticleCount(), 35);

    // Not looping: one cycle only.
    HeadlessWorld w2(kFrame);
    ParticleSystem* once = MakeSystem(w2, [](ParticleSystem* p) {
        p->main.duration = 1.0f;
        p->main.loop = false;
        p->emission.bursts = {Burst{0.0f, MinMaxCurve(10.0f), 1, 0.01f, 1.0f}};
    });
    w2.StepSeconds(3.0f);
    EXPECT_EQ(once->ParticleCount(), 10);
    // Emission ended with the single cycle at 1 s, but the particles live for 100 s. IsEmitting
    // and IsPlaying therefore differ for as long as some are alive.
    EXPECT_FALSE(once->IsEmitting());
    EXPECT_TRUE(once->IsPlaying());  // until its particles are gone
}

TEST(ParticleSystem, LifetimeKillsParticlesAndAOneShotStopsItself) {
    HeadlessWorld w(kFrame);
    ParticleSystem* ps = MakeSystem(w, [](ParticleSystem* p) {
        p->main.duration = 0.1f;
        p->main.loop = false;
        p->main.startLifetime = 0.5f;
        p->emission.bursts = {Burst{0.0f, MinMaxCurve(10.0f), 1, 0.01f, 1.0f}};
    });
    // The particles are born at the start and live 0.5 s. All ten are present at 0.46 s and gone
    // at 0.54 s. Emission already ended at 0.1 s, so the death of the last particle is what lets
    // the system stop by itself.
    w.StepSeconds(0.46f);
    EXPECT_EQ(ps->ParticleCount(), 10);
    w.StepSeconds(0.08f);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsStopped());

    // Lifetimes drawn from a range end within it.
    HeadlessWorld w2(kFrame);
    ParticleSystem* ranged = MakeSystem(w2, [](ParticleSystem* p) {
        // Two values make a range, and each particle draws its own lifetime from it.
        p->main.startLifetime = MinMaxCurve(0.2f, 0.6f);
        p->emission.bursts = {Burst{0.0f, MinMaxCurve(200.0f), 1, 0.01f, 1.0f}};
    });
    w2.Step();
    for (const Particle& p : ranged->Particles()) {
        EXPECT_GE(p.startLifetime, 0.2f);
        EXPECT_LE(p.startLifetime, 0.6f);
    }
    // At 0.32 s the lifetimes between 0.2 and 0.6 are partly used up, so some of the 200 particles
    // must be dead and some alive. At 0.64 s even the longest has run out.
    w2.StepSeconds(0.3f);
    EXPECT_GT(ranged->ParticleCount(), 0);
    EXPECT_LT(ranged->ParticleCount(), 200);
    w2.StepSeconds(0.32f);
    EXPECT_EQ(ranged->ParticleCount(), 0);
}

TEST(ParticleSystem, PlayStopClearEmitAndTheParticleCap) {
    HeadlessWorld w(kFrame);
    ParticleSystem* ps = MakeSystem(w, [](ParticleSystem* p) {
        p->main.playOnAwake = false;
        p->main.maxParticles = 30;
        p->emission.rateOverTime = 100.0f;
    });
    // A rate of 100/s is set, so a system that played on activation would have particles by now.
    w.StepSeconds(0.5f);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 0);
    ps->Emit(5);  // works while stopped
    EXPECT_EQ(ps->ParticleCount(), 5);
    ps->Play();
    // The 5 emitted by hand plus 100 from the rate would make 105, but maxParticles holds the
    // count at 30. None of them expires to make room.
    w.StepSeconds(1.0f);
    EXPECT_EQ(ps->ParticleCount(), 30);  // capped
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsStopped());  // its particles live on
    w.StepSeconds(0.2f);
    EXPECT_EQ(ps->ParticleCount(), 30);
    // Stop left the system in between: not playing, yet not stopped. Removing the last particles
    // completes the stop without another step.
    ps->Clear();
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_TRUE(ps->IsStopped());
    ps->Play();
    // Pausing before any step has run means nothing has been emitted yet. Half a second at 100/s
    // would otherwise give 50.
    ps->Pause();
    w.StepSeconds(0.5f);
    EXPECT_EQ(ps->ParticleCount(), 0);
    ps->Play();  // resumes
    // Only the time after resuming counts: 0.1 s at 100/s is 10. Emission for the paused half
    // second is not made up.
    w.StepSeconds(0.1f);
    EXPECT_NEAR(ps->ParticleCount(), 10, 1);
    // Deactivating clears; activating plays again (playOnAwake aside, Play was asked).
    ps->GetGameObject()->SetActive(false);
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST(ParticleSystem, PlayAndStopReachChildSystemsUnlessToldNot) {
    HeadlessWorld w(kFrame);
    auto quiet = [](ParticleSystem* p) {
        p->main.playOnAwake = false;
        p->emission.rateOverTime = 50.0f;
    };
    ParticleSystem* parent = MakeSystem(w, quiet);
    ParticleSystem* child = MakeSystem(w, quiet);
    // Both systems are created separately and linked only afterwards, so the parent has to find
    // its children when Play or Stop is called.
    child->GetTransform()->SetParent(parent->GetTransform());
    // The argument says whether children are included. False starts the parent alone, while the
    // call without an argument below reaches the child as well.
    parent->Play(false);
    EXPECT_TRUE(parent->IsPlaying());
    EXPECT_FALSE(child->IsPlaying());
    parent->Play();
    EXPECT_TRUE(child->IsPlaying());
    w.StepSeconds(0.2f);
    EXPECT_GT(child->ParticleCount(), 0);
    parent->Stop();
    EXPECT_FALSE(child->IsPlaying());
    EXPECT_GT(child->ParticleCount(), 0);  // stop emitting: particles play out
    parent->Play();
    // The first argument includes children and the second also removes living particles, so both
    // counts drop to 0 at once instead of playing out as after the plain Stop above.
    parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(child->ParticleCount(), 0);
    EXPECT_EQ(parent->ParticleCount(), 0);
}

TEST(ParticleSystem, ShapesPlaceAndAimParticles) {
    struct Case {
        const char* what;
        std::function<void(ParticleSystem*)> setup;
        // Called once for each particle. The position is in the emitter's own space, while
        // worldDir is the velocity's direction already turned into world space.
        std::function<void(const Particle&, const Vector3& worldDir)> check;
    };
    const Case cases[] = {
        {"narrow cone points along the rotated forward",
         [](ParticleSystem* p) {
             p->shape.angle = 0.0f;
             p->shape.radius = 0.0f;
             p->GetTransform()->SetEulerAngles({-90, 0, 0});  // forward is up
         },
         [](const Particle&, const Vector3& d) { EXPECT_NEAR(d.y, 1.0f, 1e-4f); }},
        {"cone spreads within its angle",
         [](ParticleSystem* p) {
             p->shape.angle = 30.0f;
             p->shape.radius = 0.5f;
         },
         [](const Particle& q, const Vector3& d) {
             EXPECT_LE(Vec3::Angle(Vec3::forward, d), 30.01f);
             EXPECT_LE(glm::length(Vector2(q.position.x, q.position.y)), 0.5001f);
             // Cone particles start on the flat disc at its base, so z is 0 and the radius limits
             // only x and y.
             EXPECT_NEAR(q.position.z, 0.0f, 1e-5f);
         }},
        {"sphere volume, outward",
         [](ParticleSystem* p) {
             p->shape.shapeType = ParticleSystemShapeType::Sphere;
             p->shape.radius = 2.0f;
         },
         [](const Particle& q, const Vector3& d) {
             EXPECT_LE(glm::length(q.position), 2.0001f);
             // Close to the centre the outward direction is poorly defined, so the comparison is
             // skipped there.
             if (glm::length(q.position) > 1e-3f) {
                 EXPECT_GT(Vec3::Dot(d, Vec3::Normalized(q.position)), 0.999f);
             }
         }},
        {"sphere surface",
         [](ParticleSystem* p) {
             p->shape.shapeType = ParticleSystemShapeType::Sphere;
             p->shape.radius = 2.0f;
             // Zero thickness leaves only the shell, so each distance must equal the radius
             // instead of merely staying below it.
             p->shape.radiusThickness = 0.0f;
         },
         [](const Particle& q, const Vector3&) { EXPECT_NEAR(glm::length(q.position), 2.0f, 1e-3f); }},
        {"hemisphere stays in front",
         [](ParticleSystem* p) { p->shape.shapeType = ParticleSystemShapeType::Hemisphere; },
         [](const Particle& q, const Vector3& d) {
             EXPECT_GE(q.position.z, 0.0f);
             EXPECT_GE(d.z, 0.0f);
         }},
        {"box within its size",
         [](ParticleSystem* p) {
             p->shape.shapeType = ParticleSystemShapeType::Box;
             // The scale is the full size of the box, so positions reach half of it to each side:
             // 1, 2 and 3.
             p->shape.scale = {2, 4, 6};
         },
         [](const Particle& q, const Vector3& d) {
             EXPECT_LE(std::fabs(q.position.x), 1.0f);
             EXPECT_LE(std::fabs(q.position.y), 2.0f);
             EXPECT_LE(std::fabs(q.position.z), 3.0f);
             EXPECT_NEAR(d.z, 1.0f, 1e-5f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessWorld w(kFrame);
        ParticleSystem* ps = MakeSystem(w, [&](ParticleSystem* p) {
            // Without playOnAwake and without a step, the list holds just the 300 from Emit, still
            // at their starting positions and velocities.
            p->main.playOnAwake = false;
            c.setup(p);
        });
        ps->Emit(300);
        ASSERT_EQ(ps->ParticleCount(), 300);
        for (const Particle& q : ps->Particles())
            c.check(q, ps->GetTransform()->TransformDirection(Vec3::Normalized(q.velocity)));
    }
}

TEST(ParticleSystem, GravityAndSimulationSpace) {
    HeadlessWorld w(kFrame);
    ParticleSystem* local = MakeSystem(w, [](ParticleSystem* p) {
        p->main.playOnAwake = false;
        p->main.startSpeed = 0.0f;
        p->main.gravityModifier = 1.0f;
        // With the shape off, particles start at the emitter's position instead of somewhere on a
        // shape, which the position checks below rely on.
        p->shape.enabled = false;
    });
    ParticleSystem* world = MakeSystem(w, [](ParticleSystem* p) {
        p->main.playOnAwake = false;
        p->main.startSpeed = 0.0f;
        p->main.simulationSpace = ParticleSystemSimulationSpace::World;
        p->shape.enabled = false;
    });
    local->Emit(1);
    world->Emit(1);
    w.StepSeconds(1.0f);
    // 50 steps of 0.02 s add up to 9.81 m/s. Adding velocity before position gives 1275 × 0.0004 ×
    // 9.81 = 5.00 m of fall, about 0.10 past 4.905 and within the 0.15 allowed.
    EXPECT_NEAR(local->Particles()[0].velocity.y, -9.81f, 0.01f);
    // Velocity first, then position, each step: a little past the exact 4.905.
    EXPECT_NEAR(local->Particles()[0].position.y, -0.5f * 9.81f, 0.15f);
    // Moving the emitters carries local particles along and leaves world ones behind.
    local->GetTransform()->SetPosition({10, 0, 0});
    world->GetTransform()->SetPosition({10, 0, 0});
    EXPECT_NEAR(local->WorldPosition(local->Particles()[0]).x, 10.0f, 1e-4f);
    EXPECT_NEAR(world->WorldPosition(world->Particles()[0]).x, 0.0f, 1e-4f);
    // The bounds are in world space and follow the particle at 0, not the emitter that moved to
    // 10. Half the particle's size is added around its position.
    Bounds b = world->GetBounds();
    EXPECT_NEAR(b.center.x, 0.0f, 1e-4f);
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-4f);  // start size 1
}

TEST(ParticleSystem, ColourAndSizeOverLifetime) {
    HeadlessWorld w(kFrame);
    ParticleSystem* ps = MakeSystem(w, [](ParticleSystem* p) {
        p->main.playOnAwake = false;
        p->main.startLifetime = 1.0f;
        p->main.startSize = 2.0f;
        // Blue starts at 0 to show that the colours are multiplied: half way through, the
        // gradient's blue is 0.5, yet the result must stay 0.
        p->main.startColor = Color(1, 1, 0, 1);
        p->colorOverLifetime.enabled = true;
        p->colorOverLifetime.color.keys = {{0.0f, Color(1, 1, 1, 1)}, {1.0f, Color(1, 0, 0, 0)}};
        p->sizeOverLifetime.enabled = true;
        p->sizeOverLifetime.size.keys = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    });
    ps->Emit(1);
    w.StepSeconds(0.5f);
    const Particle& q = ps->Particles()[0];
    EXPECT_NEAR(q.NormalizedAge(), 0.5f, 1e-3f);
    EXPECT_NEAR(q.color.g, 0.5f, 1e-3f);
    EXPECT_NEAR(q.color.b, 0.0f, 1e-5f);
    EXPECT_NEAR(q.color.a, 0.5f, 1e-3f);
    // The curve scales the start size: half way it reads 0.5, and 2 × 0.5 is 1.
    EXPECT_NEAR(q.size, 1.0f, 1e-3f);
}

// The first run records the positions and the second must match them exactly, with no tolerance. A
// change in the order or number of random draws between runs would show up here.
TEST(ParticleSystem, FixedSeedRepeatsTheSameParticles) {
    std::vector<Vector3> first;
    for (int run = 0; run < 2; ++run) {
        HeadlessWorld w(kFrame);
        ParticleSystem* ps = MakeSystem(w, [](ParticleSystem* p) { p->emission.rateOverTime = 20.0f; });
        w.StepSeconds(1.0f);
        if (run == 0) {
            for (auto& p : ps->Particles()) first.push_back(p.position);
        } else {
            // The sizes must agree before the loop below indexes the second list by the first
            // one's length.
            ASSERT_EQ(first.size(), ps->Particles().size());
            for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], ps->Particles()[i].position);
        }
    }
}

TEST(ParticleSystem, ReadsFromSceneJsonAndRejectsBadValues) {
    HeadlessWorld w(kFrame);
    std::string dir = test::MakeTempDir("gn-particles");
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before LoadScene reads it. A two-number list is a range, so the count [4, 4] gives
    // exactly 4 particles.
    std::ofstream(dir + "/Good.json") << R"({"objects": [{"name": "Fx", "components": [{"type": "ParticleSystem",
        "main": {"duration": 2, "loop": false, "startLifetime": [0.5, 1], "startSpeed": 3, "startColor": "#ff8800",
                 "simulationSpace": "World", "maxParticles": 50},
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": [4, 4]}]},
        "shape": {"shapeType": "Sphere", "radius": 0.5},
        "renderer": {"blendMode": "Additive"}}]}]})";
    w.LoadScene(dir + "/Good.json");
    auto* ps = FindObjectOfType<ParticleSystem>();
    ASSERT_TRUE(ps);
    EXPECT_FALSE(ps->main.loop);
    EXPECT_FLOAT_EQ(ps->main.startLifetime.constantMin, 0.5f);
    EXPECT_EQ(ps->renderer.blendMode, ParticleBlendMode::Additive);
    EXPECT_EQ(ps->main.simulationSpace, ParticleSystemSimulationSpace::World);
    w.Step();
    EXPECT_EQ(ps->ParticleCount(), 4);

    // The component text is spliced in after the type, and the problem text must appear in the
    // error message.
    struct Bad {
        const char* component;
        const char* problem;
    };
    const Bad bads[] = {
        {R"("main": {"duration": 0})", "main.duration"},
        {R"("main": {"startSpeed": [3, 1]})", "max is below min"},
        {R"("emission": {"bursts": [{"time": 0, "cycleCount": 3, "repeatInterval": 0}]})", "repeatInterval"},
        {R"("shape": {"shapeType": "Donut"})", "Donut"},
        {R"("shape": {"angle": 120})", "shape.angle"},
    };
    for (const Bad& b : bads) {
        SCOPED_TRACE(b.component);
        std::ofstream(dir + "/Bad.json") << R"({"objects": [{"name": "Fx", "components": [{"type": "ParticleSystem", )"
                                         << b.component << "}]}]}";
        try {
            HeadlessWorld w2(kFrame);
            w2.LoadScene(dir + "/Bad.json");
            // Reached only if the bad value loaded without an exception.
            ADD_FAILURE() << "no error";
        } catch (const AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(b.problem), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("Bad.json"), std::string::npos) << e.what();
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace gn
