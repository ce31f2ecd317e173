// The authored parts ("modules") of a ParticleSystem, each a plain struct with its own
// field list, read from JSON as nested objects: {"main": {"loop": false, ...}, "emission":
// {...}}. Value kinds: MinMaxCurve (a number, or [min, max] picked at random per particle),
// ParticleGradient (colour keys over the particle's life), ParticleCurve (number keys).
#pragma once
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Layers.h"

namespace gn {

// A constant or a random value between two constants.
struct MinMaxCurve {
    float constantMin = 0.0f;
    float constantMax = 0.0f;
    MinMaxCurve() = default;
    MinMaxCurve(float constant) : constantMin(constant), constantMax(constant) {}
    MinMaxCurve(float min, float max) : constantMin(min), constantMax(max) {}
    float Constant() const { return constantMax; }
    // t in [0, 1] picks between the two ends.
    float Evaluate(float t) const { return constantMin + (constantMax - constantMin) * t; }
};

template <>
struct FieldTraits<MinMaxCurve> : PlainCopy<MinMaxCurve> {
    static void Read(const Json& j, MinMaxCurve& v, LoadContext& ctx);
    static Json Write(const MinMaxCurve& v);
};

struct GradientKey {
    float time = 0.0f;  // 0..1 of the particle's life
    Color color;
    static void Fields(FieldList& f);
};

struct ParticleGradient {
    std::vector<GradientKey> keys;  // by time; none reads as white
    static void Fields(FieldList& f);
    Color Evaluate(float t) const;
};

struct CurveKey {
    float time = 0.0f;
    float value = 1.0f;
    static void Fields(FieldList& f);
};

struct ParticleCurve {
    std::vector<CurveKey> keys;  // by time; none reads as 1
    static void Fields(FieldList& f);
    float Evaluate(float t) const;
};

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemShapeType { Cone, Sphere, Hemisphere, Box };

struct MainModule {
    float duration = 5.0f;
    bool loop = true;
    MinMaxCurve startDelay{0.0f};
    MinMaxCurve startLifetime{5.0f};
    MinMaxCurve startSpeed{5.0f};
    MinMaxCurve startSize{1.0f};
    MinMaxCurve startRotation{0.0f};  // degrees about the view axis
    Color startColor;
    float gravityModifier = 0.0f;
    float simulationSpeed = 1.0f;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    bool playOnAwake = true;
    int maxParticles = 1000;
    static void Fields(FieldList& f);
};

struct Burst {
    float time = 0.0f;
    MinMaxCurve count{30.0f};
    int cycleCount = 1;  // 0 repeats for as long as the system plays
    float repeatInterval = 0.01f;
    float probability = 1.0f;
    static void Fields(FieldList& f);
};

struct EmissionModule {
    bool enabled = true;
    MinMaxCurve rateOverTime{10.0f};  // particles per second
    std::vector<Burst> bursts;
    static void Fields(FieldList& f);
};

// Where particles start and which way they fly, in the system's local space (+Z forward).
struct ShapeModule {
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float angle = 25.0f;         // cone: spread from +Z at the rim, degrees
    float radius = 1.0f;         // cone base, sphere
    float radiusThickness = 1.0f;  // 1 emits from the whole volume, 0 from the surface
    Vector3 position{0.0f};
    Vector3 rotation{0.0f};      // Euler degrees
    Vector3 scale{1.0f};         // box size
    static void Fields(FieldList& f);
};

struct ColorOverLifetimeModule {
    bool enabled = false;
    ParticleGradient color;  // multiplies the start colour
    static void Fields(FieldList& f);
};

struct SizeOverLifetimeModule {
    bool enabled = false;
    ParticleCurve size;  // multiplies the start size
    static void Fields(FieldList& f);
};

// World collisions: each particle that hits a collider tells both objects.
struct CollisionModule {
    bool enabled = false;
    LayerMask collidesWith = LayerMask::Everything();
    float lifetimeLoss = 0.0f;  // share of the start lifetime lost per hit; 1 kills
    float bounce = 1.0f;        // kept share of the speed into the surface
    float dampen = 0.0f;        // share of the speed lost per hit
    float radiusScale = 1.0f;   // collision radius = size / 2 * radiusScale
    float minKillSpeed = 0.0f;  // slower after a hit: dies
    bool sendCollisionMessages = true;
    static void Fields(FieldList& f);
};

enum class ParticleBlendMode { Alpha, Additive };

// How the renderer draws them (camera-facing quads).
struct ParticleRendererModule {
    ParticleBlendMode blendMode = ParticleBlendMode::Alpha;
    std::string material;  // texture or material name for the renderer; empty: a soft dot
    int sortingOrder = 0;
    static void Fields(FieldList& f);
};

template <>
struct EnumTraits<ParticleSystemSimulationSpace> {
    static const std::vector<std::pair<std::string, ParticleSystemSimulationSpace>>& Values();
};
template <>
struct EnumTraits<ParticleSystemShapeType> {
    static const std::vector<std::pair<std::string, ParticleSystemShapeType>>& Values();
};
template <>
struct EnumTraits<ParticleBlendMode> {
    static const std::vector<std::pair<std::string, ParticleBlendMode>>& Values();
};

}  // namespace gn
