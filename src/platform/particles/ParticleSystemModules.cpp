/*
 * Ties the particle modules to authored data: each Fields method pairs keys with members, enum
 * tables pair names with values, and a min-max value reads as a number or a pair. A key renamed
 * here no longer matches data written under the old one. The two Evaluate methods give colour and
 * size factors for a point in a particle's life, by which ParticleSystem multiplies the start
 * values.
 */
#include "platform/particles/ParticleSystemModules.h"

#include <algorithm>

namespace gn {

// A single number sets both ends, so 3 becomes 3 to 3, while [1, 3] stays a range. Equal ends are
// allowed in a pair.
void FieldTraits<MinMaxCurve>::Read(const Json& j, MinMaxCurve& v, LoadContext& ctx) {
    auto number = [&](const Json& n) {
        if (!n.is_number()) ctx.Fail("expected a number, or [min, max]");
        double d = n.get<double>();
        if (!std::isfinite(d)) ctx.Fail("expected a finite number");
        return static_cast<float>(d);
    };
    if (j.is_array()) {
        if (j.size() != 2) ctx.Fail("expected [min, max]");
        v.constantMin = number(j[0]);
        v.constantMax = number(j[1]);
        if (v.constantMax < v.constantMin) ctx.Fail("max is below min");
        return;
    }
    v.constantMin = v.constantMax = number(j);
}

// The inverse of Read: equal ends go back to a plain number, so [2, 2] is written as 2.
Json FieldTraits<MinMaxCurve>::Write(const MinMaxCurve& v) {
    if (v.constantMin == v.constantMax) return v.constantMax;
    return Json::array({v.constantMin, v.constantMax});
}

void GradientKey::Fields(FieldList& f) { f.Add("time", &GradientKey::time).Add("color", &GradientKey::color); }
void ParticleGradient::Fields(FieldList& f) { f.Add("keys", &ParticleGradient::keys); }
void CurveKey::Fields(FieldList& f) { f.Add("time", &CurveKey::time).Add("value", &CurveKey::value); }
void ParticleCurve::Fields(FieldList& f) { f.Add("keys", &ParticleCurve::keys); }

// Keys must be in rising time order, as nothing here sorts them. Times before the first or past
// the last key hold that key's colour. Two keys at one time make a jump: at that time the earlier
// one holds, just after it the later one. No keys gives white, which leaves the start colour
// unchanged.
Color ParticleGradient::Evaluate(float t) const {
    if (keys.empty()) return Color::White();
    if (t <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            return Color::Lerp(keys[i - 1].color, keys[i].color, span > 0 ? (t - keys[i - 1].time) / span : 1.0f);
        }
    return keys.back().color;
}

// Same walk as the gradient's, with 1 as the neutral factor for no keys. Keys (0.2, 1) and (0.6,
// 3) at 0.3 give a span of 0.4, u = 0.25 and so 1.5.
float ParticleCurve::Evaluate(float t) const {
    if (keys.empty()) return 1.0f;
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            float u = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
            return keys[i - 1].value + (keys[i].value - keys[i - 1].value) * u;
        }
    return keys.back().value;
}

void MainModule::Fields(FieldList& f) {
    f.Add("duration", &MainModule::duration)
        .Add("loop", &MainModule::loop)
        .Add("startDelay", &MainModule::startDelay)
        .Add("startLifetime", &MainModule::startLifetime)
        .Add("startSpeed", &MainModule::startSpeed)
        .Add("startSize", &MainModule::startSize)
        .Add("startRotation", &MainModule::startRotation)
        .Add("startColor", &MainModule::startColor)
        .Add("gravityModifier", &MainModule::gravityModifier)
        .Add("simulationSpeed", &MainModule::simulationSpeed)
        .Add("simulationSpace", &MainModule::simulationSpace)
        .Add("playOnAwake", &MainModule::playOnAwake)
        .Add("maxParticles", &MainModule::maxParticles);
}

void Burst::Fields(FieldList& f) {
    f.Add("time", &Burst::time)
        .Add("count", &Burst::count)
        .Add("cycleCount", &Burst::cycleCount)
        .Add("repeatInterval", &Burst::repeatInterval)
        .Add("probability", &Burst::probability);
}

void EmissionModule::Fields(FieldList& f) {
    f.Add("enabled", &EmissionModule::enabled)
        .Add("rateOverTime", &EmissionModule::rateOverTime)
        .Add("bursts", &EmissionModule::bursts);
}

// Which values count depends on shapeType: angle matters to the cone, radius and radiusThickness
// to the cone and the round shapes, scale to the box. Rotation and position apply to all of them.
void ShapeModule::Fields(FieldList& f) {
    f.Add("enabled", &ShapeModule::enabled)
        .Add("shapeType", &ShapeModule::shapeType)
        .Add("angle", &ShapeModule::angle)
        .Add("radius", &ShapeModule::radius)
        .Add("radiusThickness", &ShapeModule::radiusThickness)
        .Add("position", &ShapeModule::position)
        .Add("rotation", &ShapeModule::rotation)
        .Add("scale", &ShapeModule::scale);
}

void ColorOverLifetimeModule::Fields(FieldList& f) {
    f.Add("enabled", &ColorOverLifetimeModule::enabled).Add("color", &ColorOverLifetimeModule::color);
}

void SizeOverLifetimeModule::Fields(FieldList& f) {
    f.Add("enabled", &SizeOverLifetimeModule::enabled).Add("size", &SizeOverLifetimeModule::size);
}

// lifetimeLoss is a share of the start lifetime; minKillSpeed is compared with the speed after
// bounce and dampen, so strong damping can kill a particle on its first hit.
void CollisionModule::Fields(FieldList& f) {
    f.Add("enabled", &CollisionModule::enabled)
        .Add("collidesWith", &CollisionModule::collidesWith)
        .Add("lifetimeLoss", &CollisionModule::lifetimeLoss)
        .Add("bounce", &CollisionModule::bounce)
        .Add("dampen", &CollisionModule::dampen)
        .Add("radiusScale", &CollisionModule::radiusScale)
        .Add("minKillSpeed", &CollisionModule::minKillSpeed)
        .Add("sendCollisionMessages", &CollisionModule::sendCollisionMessages);
}

void ParticleRendererModule::Fields(FieldList& f) {
    f.Add("blendMode", &ParticleRendererModule::blendMode)
        .Add("material", &ParticleRendererModule::material)
        .Add("sortingOrder", &ParticleRendererModule::sortingOrder);
}

// Built on first use and kept until the program ends, so the returned reference stays valid.
const std::vector<std::pair<std::string, ParticleSystemSimulationSpace>>&
EnumTraits<ParticleSystemSimulationSpace>::Values() {
    static const std::vector<std::pair<std::string, ParticleSystemSimulationSpace>> v = {
        {"Local", ParticleSystemSimulationSpace::Local}, {"World", ParticleSystemSimulationSpace::World}};
    return v;
}
// A new shape needs a row here and a case in ParticleSystem::EmitFromShape, or it emits from the
// shape's origin straight ahead.
const std::vector<std::pair<std::string, ParticleSystemShapeType>>& EnumTraits<ParticleSystemShapeType>::Values() {
    static const std::vector<std::pair<std::string, ParticleSystemShapeType>> v = {
        {"Cone", ParticleSystemShapeType::Cone},
        {"Sphere", ParticleSystemShapeType::Sphere},
        {"Hemisphere", ParticleSystemShapeType::Hemisphere},
        {"Box", ParticleSystemShapeType::Box}};
    return v;
}
const std::vector<std::pair<std::string, ParticleBlendMode>>& EnumTraits<ParticleBlendMode>::Values() {
    static const std::vector<std::pair<std::string, ParticleBlendMode>> v = {{"Alpha", ParticleBlendMode::Alpha},
                                                                             {"Additive", ParticleBlendMode::Additive}};
    return v;
}

}  // namespace gn
