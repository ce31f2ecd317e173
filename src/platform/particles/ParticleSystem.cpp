/*
 * Each step ages, moves and collides the live particles, then works out how many bursts and rate
 * particles fall in the elapsed time and adds them. New particles take their start from the shape
 * and the system's own random generator, so the order of draws decides what a fixed seed gives.
 * Hits are queued while particles move and sent at the end of the step, because a callback may
 * stop, clear or destroy the system.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleCollisionQuery.h"
#include "platform/particles/ParticleSimulation.h"
#include "platform/physics/Physics.h"

namespace gn {

GN_REGISTER(ParticleSystem)

namespace {
constexpr int kMaxBurstRepeats = 10000;  // a tiny repeat interval still ends
constexpr double kTimeSlack = 1e-6;
}  // namespace

void ParticleSystem::Fields(FieldList& f) {
    f.Add("main", &ParticleSystem::main)
        .Add("emission", &ParticleSystem::emission)
        .Add("shape", &ParticleSystem::shape)
        .Add("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Add("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Add("collision", &ParticleSystem::collision)
        .Add("renderer", &ParticleSystem::renderer)
        .Add("useAutoRandomSeed", &ParticleSystem::useAutoRandomSeed)
        .Add("randomSeed", &ParticleSystem::randomSeed);
}

// Covers a system destroyed while still registered, which the simulation would otherwise go on
// stepping. At shutdown the world or its simulation may already be missing, hence both checks.
ParticleSystem::~ParticleSystem() {
    if (registered_)
        if (World* w = World::Current())
            if (auto* s = w->FindSystem<ParticleSimulation>()) s->Remove(this);
}

void ParticleSystem::OnValidate() {
    // Negated so that NaN fails too. With a duration of 0 the emission loop in Step would never
    // use up its time.
    if (!(main.duration > 0.0f)) throw ValidationFailure("main.duration must be more than 0");
    if (main.maxParticles < 0) throw ValidationFailure("main.maxParticles must be 0 or more");
    if (main.startLifetime.constantMin < 0.0f) throw ValidationFailure("main.startLifetime must be 0 or more");
    if (emission.rateOverTime.constantMin < 0.0f) throw ValidationFailure("emission.rateOverTime must be 0 or more");
    for (size_t i = 0; i < emission.bursts.size(); ++i) {
        const Burst& b = emission.bursts[i];
        std::string where = "emission.bursts[" + std::to_string(i) + "]";
        if (b.time < 0.0f) throw ValidationFailure(where + ".time must be 0 or more");
        if (b.cycleCount < 0) throw ValidationFailure(where + ".cycleCount must be 0 or more");
        // A count of 0 means repeating until the cycle ends, so anything but a single shot needs a
        // real interval to move on by.
        if (b.cycleCount != 1 && !(b.repeatInterval > 0.0f))
            throw ValidationFailure(where + ".repeatInterval must be more than 0");
    }
    if (shape.angle < 0.0f || shape.angle > 90.0f) throw ValidationFailure("shape.angle must lie in 0..90");
    if (shape.radius < 0.0f) throw ValidationFailure("shape.radius must be 0 or more");
}

void ParticleSystem::Awake() {
    if (!seeded_) {
        random_.seed(useAutoRandomSeed ? static_cast<uint32_t>(Random::Engine()()) : randomSeed);
        seeded_ = true;
    }
}

void ParticleSystem::OnEnable() {
    World::Current()->GetSystem<ParticleSimulation>().Add(this);
    registered_ = true;
    if (main.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    if (registered_)
        if (auto* s = World::Current()->FindSystem<ParticleSimulation>()) s->Remove(this);
    registered_ = false;
    StopSelf(ParticleSystemStopBehavior::StopEmittingAndClear);
}

float ParticleSystem::Random01() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_); }

void ParticleSystem::Restart() {
    // A fixed seed starts its sequence over, so each run gives the same particles; otherwise the
    // generator goes on and runs differ. This must come before the delay is drawn below.
    if (!useAutoRandomSeed) random_.seed(randomSeed);
    seeded_ = true;
    time_ = 0.0;
    emitCarry_ = 0.0;
    cycleStart_ = true;
    cycles_ = 0;
    delayLeft_ = main.startDelay.Evaluate(Random01());
}

template <class F>
void ParticleSystem::ForEachSystem(bool withChildren, F&& action) {
    if (!withChildren) {
        action(this);
        return;
    }
    for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>(true)) action(ps);
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem* ps) { ps->PlaySelf(); });
}
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior stopBehavior) {
    ForEachSystem(withChildren, [stopBehavior](ParticleSystem* ps) { ps->StopSelf(stopBehavior); });
}
void ParticleSystem::Pause(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem* ps) { ps->PauseSelf(); });
}
void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem* ps) { ps->ClearSelf(); });
}

// Resuming keeps the clock; a restart resets it but leaves live particles alone. A one-shot that
// only waits for its last particles is playing but not emitting, so it starts afresh.
void ParticleSystem::PlaySelf() {
    if (paused_) {
        paused_ = false;
        if (playing_) return;
    }
    if (playing_ && emitting_) return;
    Restart();
    playing_ = true;
    emitting_ = true;
}

// Step moves live particles whether or not the system plays, so clearing the flags only ends
// births; lifting the pause lets the remaining ones play out.
void ParticleSystem::StopSelf(ParticleSystemStopBehavior stopBehavior) {
    playing_ = false;
    emitting_ = false;
    paused_ = false;
    if (stopBehavior == ParticleSystemStopBehavior::StopEmittingAndClear) ClearSelf();
}

void ParticleSystem::PauseSelf() {
    if (playing_ || !particles_.empty()) paused_ = true;
}

void ParticleSystem::ClearSelf() {
    particles_.clear();
    pending_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::Simulate(float seconds) {
    float dt = Time::fixedDeltaTime;
    // Rounds up to whole steps, less a small slack so float error adds no extra one. With a step
    // of 0.02, 0.05 seconds give 2.5 and so 3 steps.
    int steps = static_cast<int>(std::ceil(seconds / dt - 1e-4f));
    for (int i = 0; i < steps; ++i) {
        // Step can send collision messages whose receivers destroy this system; the reference
        // tells before the loop touches it again.
        Ref<ParticleSystem> self(this);
        Step(dt);
        if (!self) return;
    }
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return main.simulationSpace == ParticleSystemSimulationSpace::World ? p.position : GetTransform()->TransformPoint(p.position);
}

Bounds ParticleSystem::GetBounds() const {
    Bounds b;
    b.center = GetTransform()->Position();
    if (particles_.empty()) return b;
    Vector3 mn(INFINITY), mx(-INFINITY);
    for (const Particle& p : particles_) {
        Vector3 w = WorldPosition(p);
        Vector3 half(p.size * 0.5f);
        mn = glm::min(mn, w - half);
        mx = glm::max(mx, w + half);
    }
    b.SetMinMax(mn, mx);
    return b;
}

void ParticleSystem::EmitFromShape(Vector3& position, Vector3& direction) {
    position = Vector3(0.0f);
    direction = Vec3::forward;
    if (!shape.enabled) return;
    switch (shape.shapeType) {
        // On a full disc the square root spreads points evenly by area instead of crowding the
        // centre; thickness 0 leaves only the rim. At thickness 1 and angle 30, a draw of 0.25
        // gives r = 0.5: half the radius out, leaning 15 degrees.
        case ParticleSystemShapeType::Cone: {
            // A point on the base disc; the direction leans out with its distance from the axis.
            float u = std::sqrt(Random01());
            float theta = Random01() * 2.0f * Mathf::Pi;
            float inner = 1.0f - shape.radiusThickness;
            float r = inner + (1.0f - inner) * u;
            Vector2 radial(std::cos(theta), std::sin(theta));
            position = Vector3(radial * (r * shape.radius), 0.0f);
            float lean = shape.angle * Mathf::Deg2Rad * r;
            direction = Vector3(radial * std::sin(lean), std::cos(lean));
            break;
        }
        case ParticleSystemShapeType::Sphere:
        case ParticleSystemShapeType::Hemisphere: {
            // From the system's own generator, so a fixed seed repeats the same particles.
            float z = Random01() * 2.0f - 1.0f;
            float a = Random01() * 2.0f * Mathf::Pi;
            float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
            Vector3 d(s * std::cos(a), s * std::sin(a), z);
            if (shape.shapeType == ParticleSystemShapeType::Hemisphere) d.z = std::fabs(d.z);
            float inner = 1.0f - shape.radiusThickness;
            // The cube root evens the spread by volume between the inner shell and the surface: at
            // thickness 1 a draw of 0.125 gives r = 0.5, as half the radius encloses an eighth of
            // the ball.
            float r = std::cbrt(inner * inner * inner + (1.0f - inner * inner * inner) * Random01());
            position = d * (r * shape.radius);
            direction = d;
            break;
        }
        case ParticleSystemShapeType::Box:
            // Centred on the origin, so scale is the full edge length: 2 gives -1 to 1.
            position = Vector3(Random01() - 0.5f, Random01() - 0.5f, Random01() - 0.5f) * shape.scale;
            direction = Vec3::forward;
            break;
    }
    if (shape.rotation != Vector3(0.0f)) {
        Quaternion q = Quat::Euler(shape.rotation);
        position = q * position;
        direction = q * direction;
    }
    position += shape.position;
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
    Vector3 position, direction;
    EmitFromShape(position, direction);
    Particle p;
    float speed = main.startSpeed.Evaluate(Random01());
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
        Transform* t = GetTransform();
        p.position = t->TransformPoint(position);
        p.velocity = t->TransformDirection(direction) * speed;
    } else {
        p.position = position;
        p.velocity = direction * speed;
    }
    p.startLifetime = p.remainingLifetime = main.startLifetime.Evaluate(Random01());
    p.startSize = p.size = main.startSize.Evaluate(Random01());
    p.rotation = main.startRotation.Evaluate(Random01());
    p.startColor = p.color = main.startColor;
    p.randomSeed = static_cast<uint32_t>(random_());
    if (colorOverLifetime.enabled) {
        Color c = colorOverLifetime.color.Evaluate(0.0f);
        p.color = {p.startColor.r * c.r, p.startColor.g * c.g, p.startColor.b * c.b, p.startColor.a * c.a};
    }
    if (sizeOverLifetime.enabled) p.size = p.startSize * sizeOverLifetime.size.Evaluate(0.0f);
    // A zero lifetime is dropped only after its draws, so later particles of a fixed seed keep
    // their values.
    if (p.startLifetime <= 0.0f) return;
    particles_.push_back(p);
}

// The window leaves out its start except at the beginning of a cycle, where a burst at 0 would
// otherwise never fire. With windows 0 to 0.02 and 0.02 to 0.04, a burst at 0.02 fires in the
// first and is skipped in the second.
int ParticleSystem::BurstsBetween(double from, double to, bool includeFrom) {
    int total = 0;
    for (const Burst& b : emission.bursts) {
        int repeats = b.cycleCount == 0 ? kMaxBurstRepeats : std::min(b.cycleCount, kMaxBurstRepeats);
        for (int k = 0; k < repeats; ++k) {
            double t = b.time + static_cast<double>(k) * (repeats > 1 ? b.repeatInterval : 0.0f);
            // Times summed from float steps drift: a burst due within a hair of the window's end
            // fires in this window (and not again in the next).
            if (t > to + kTimeSlack || t >= main.duration + kTimeSlack) break;
            if (includeFrom ? t < from - kTimeSlack : t <= from + kTimeSlack) continue;
            if (b.probability < 1.0f && Random01() > b.probability) continue;
            total += static_cast<int>(std::lround(b.count.Evaluate(Random01())));
        }
    }
    return total;
}

void ParticleSystem::Step(float dt) {
    if (paused_) return;
    dt *= main.simulationSpeed;
    if (dt <= 0.0f) return;
    collisionEvents_.clear();

    // Move, age and collide what is alive; the newly emitted start still at the end of the step.
    const bool world = main.simulationSpace == ParticleSystemSimulationSpace::World;
    Transform* t = GetTransform();
    Vector3 gravity = Physics::gravity * main.gravityModifier;
    if (!world && main.gravityModifier != 0.0f) gravity = t->InverseTransformDirection(gravity);
    const bool collide = collision.enabled;
    // Removal moves the last particle into the gap and keeps i where it is, so the moved one still
    // gets its step; the list's order is not kept.
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0.0f) {
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        Vector3 next = p.position + p.velocity * dt;
        bool killed = false;
        if (collide) {
            Vector3 from = world ? p.position : t->TransformPoint(p.position);
            Vector3 to = world ? next : t->TransformPoint(next);
            float radius = p.size * 0.5f * collision.radiusScale;
            ParticleHit hit;
            if (ParticleCollisionQuery::Cast(from, to, radius, collision.collidesWith, hit)) {
                Vector3 v = world ? p.velocity : t->TransformDirection(p.velocity);
                // Recorded before the kill check, so a particle that dies on this hit still
                // reports it; v is still the velocity on arrival.
                collisionEvents_.push_back({hit.point, hit.normal, v, Ref<GameObject>(hit.object)});
                pending_.push_back({Ref<GameObject>(hit.object), Ref<GameObject>(hit.bodyObject)});
                // A share of the full lifetime, not of what is left: a loss of 0.25 on a 4 second
                // particle takes 1 second.
                p.remainingLifetime -= collision.lifetimeLoss * p.startLifetime;
                Vector3 into = hit.normal * Vec3::Dot(v, hit.normal);
                // Takes out the part running into the surface, gives it back reversed by bounce,
                // then slows the whole. With v (3, -4, 0), normal (0, 1, 0), bounce 0.5 and dampen
                // 0.1, (3, 2, 0) times 0.9 is (2.7, 1.8, 0).
                v = (v - into - into * collision.bounce) * (1.0f - collision.dampen);
                // Parks the particle just clear of the surface, so the next cast starts outside
                // it; the rest of this step's travel is lost.
                Vector3 rest = hit.point + hit.normal * (radius + 1e-3f);
                next = world ? rest : t->InverseTransformPoint(rest);
                p.velocity = world ? v : t->InverseTransformDirection(v);
                killed = p.remainingLifetime <= 0.0f || Vec3::Magnitude(v) < collision.minKillSpeed;
            }
        }
        if (killed) {
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.position = next;
        float age = p.NormalizedAge();
        if (colorOverLifetime.enabled) {
            Color c = colorOverLifetime.color.Evaluate(age);
            p.color = {p.startColor.r * c.r, p.startColor.g * c.g, p.startColor.b * c.b, p.startColor.a * c.a};
        }
        if (sizeOverLifetime.enabled) p.size = p.startSize * sizeOverLifetime.size.Evaluate(age);
        ++i;
    }

    if (playing_ && emitting_) {
        double remaining = dt;
        // The delay eats only its share of the step: with 0.01 left in a 0.02 step, the other 0.01
        // already emits.
        if (delayLeft_ > 0.0) {
            double used = std::min(delayLeft_, remaining);
            delayLeft_ -= used;
            remaining -= used;
        }
        // A step is cut where a cycle ends, so bursts on both sides are seen: at 0.99 of a 1
        // second loop, a 0.02 step covers 0.99 to 1, then 0 to 0.01.
        while (remaining > 1e-12 && emitting_) {
            double end = std::min(time_ + remaining, static_cast<double>(main.duration));
            int count = BurstsBetween(time_, end, cycleStart_);
            cycleStart_ = false;
            if (emission.enabled) {
                // The fraction left over is carried on: at rate 10, a window of 0.25 owes 2.5, so
                // 2 are emitted now and 3 in the next. Without the carry, low rates would emit
                // nothing.
                emitCarry_ += main.duration > 0 ? emission.rateOverTime.Evaluate(Random01()) * (end - time_) : 0.0;
                int fromRate = static_cast<int>(std::floor(emitCarry_ + 1e-9));
                emitCarry_ -= fromRate;
                count += fromRate;
            } else {
                // The cycle clock runs on with emission off, and bursts passed meanwhile are lost.
                count = 0;
            }
            Emit(count);
            remaining -= end - time_;
            time_ = end;
            if (time_ >= main.duration - 1e-9) {
                if (main.loop) {
                    time_ = 0.0;
                    cycleStart_ = true;
                    ++cycles_;
                } else {
                    emitting_ = false;
                }
            }
        }
    }
    // A finished one-shot stops by itself once its last particle is gone.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;

    // Must stay last: a receiver may destroy this system, so no member may be touched afterwards.
    if (!pending_.empty()) DispatchCollisions();
}

// Works on a list taken out of the member, since a receiver may clear or simulate this system and
// change pending_ mid-loop. The swap comes before the setting is read, or hits would pile up while
// messages are off.
void ParticleSystem::DispatchCollisions() {
    std::vector<PendingMessage> pending;
    pending.swap(pending_);
    if (!collision.sendCollisionMessages) return;
    Ref<ParticleSystem> self(this);
    Ref<GameObject> own(GetGameObject());
    for (PendingMessage& m : pending) {
        // The hit object (and its body's object) hears of the system's object, and the
        // system's object of the hit one.
        for (Ref<GameObject>* target : {&m.hit, &m.body})
            for (size_t i = 0;; ++i) {
                // Looked up again for each component, as the last callback may have destroyed the
                // object or changed its component list.
                GameObject* g = target->Get();
                if (!g || i >= g->Components().size()) break;
                g->Components()[i]->OnParticleCollision(own.Get());
            }
        for (size_t i = 0;; ++i) {
            GameObject* o = own.Get();
            GameObject* hit = m.hit.Get();
            if (!o || !hit || i >= o->Components().size()) break;
            o->Components()[i]->OnParticleCollision(hit);
        }
        if (!self) return;
    }
}

}  // namespace gn
