// Particles emitted from a shape, simulated in the fixed step (after physics): lifetime,
// speed, size and colour, gravity, colour and size over lifetime, and world collisions
// that send OnParticleCollision to the hit object (with the system's object) and to the
// system's own object (with the hit object). Headless: the renderer reads particles().
//
// Authored as {"type": "ParticleSystem", "main": {...}, "emission": {...}, "shape": {...},
// "colorOverLifetime": {...}, "sizeOverLifetime": {...}, "collision": {...},
// "renderer": {...}} (see ParticleSystemModules.h for each module's fields).
#pragma once
#include <random>
#include <vector>

#include "platform/Bounds.h"
#include "platform/core/Behaviour.h"
#include "platform/particles/ParticleSystemModules.h"

namespace gn {

struct Particle {
    Vector3 position{0.0f};  // in the simulation space (local: the system's transform)
    Vector3 velocity{0.0f};
    float rotation = 0.0f;  // degrees about the view axis
    float startSize = 1.0f;
    float size = 1.0f;  // current, after size over lifetime
    Color startColor;
    Color color;  // current, after colour over lifetime
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;
    uint32_t randomSeed = 0;
    float NormalizedAge() const { return startLifetime > 0 ? 1.0f - remainingLifetime / startLifetime : 1.0f; }
};

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

struct ParticleCollisionEvent {
    Vector3 intersection{0.0f};
    Vector3 normal{0.0f};
    Vector3 velocity{0.0f};  // before the hit
    Ref<GameObject> colliderObject;
};

class ParticleSystem : public Behaviour {
    GN_COMPONENT(ParticleSystem, Behaviour)
public:
    static void Fields(FieldList& f);
    ~ParticleSystem() override;

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    CollisionModule collision;
    ParticleRendererModule renderer;
    bool useAutoRandomSeed = true;
    uint32_t randomSeed = 0;  // used when useAutoRandomSeed is off: same particles every run

    // Play, Stop, Pause and Clear act on the systems of child objects too unless told not to.
    // Starts emitting (from the start if stopped; resumes if paused).
    void Play(bool withChildren = true);
    // Stops emitting; live particles play out unless the behaviour clears them too.
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior stopBehavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits count particles now, playing or not.
    void Emit(int count);
    // Advances by seconds in fixed steps now (tools and tests).
    void Simulate(float seconds);

    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return playing_ && !paused_ && emitting_; }
    bool IsPaused() const { return paused_; }
    // Not playing and no particle left.
    bool IsStopped() const { return !playing_ && particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle of duration.
    float GetTime() const { return static_cast<float>(time_); }

    // Live particles for drawing, read-only, in the simulation space.
    const std::vector<Particle>& Particles() const { return particles_; }
    Vector3 WorldPosition(const Particle& p) const;
    // World box around the live particles (their sizes included); the object's position when empty.
    Bounds GetBounds() const;
    // Hits of the last step, for callers that want points and normals.
    const std::vector<ParticleCollisionEvent>& CollisionEvents() const { return collisionEvents_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnValidate() override;

    // One fixed step; the ParticleSimulation system calls it.
    void Step(float dt);

private:
    void EmitOne();
    template <class F>
    void ForEachSystem(bool withChildren, F&& action);
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior stopBehavior);
    void PauseSelf();
    void ClearSelf();
    void Restart();
    float Random01();
    void EmitFromShape(Vector3& position, Vector3& direction);
    int BurstsBetween(double from, double to, bool includeFrom);
    void DispatchCollisions();

    std::vector<Particle> particles_;
    std::vector<ParticleCollisionEvent> collisionEvents_;
    struct PendingMessage {
        Ref<GameObject> hit;
        Ref<GameObject> body;  // the hit collider's rigidbody object, when another one
    };
    std::vector<PendingMessage> pending_;
    std::mt19937 random_{1};
    bool seeded_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
    bool registered_ = false;
    double time_ = 0.0;          // within the current cycle
    double delayLeft_ = 0.0;
    double emitCarry_ = 0.0;     // fraction of a particle owed by the rate
    bool cycleStart_ = true;     // bursts at time 0 of this cycle still due
    int cycles_ = 0;
};

}  // namespace gn
