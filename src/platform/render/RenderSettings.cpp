#include "platform/render/RenderSettings.h"

#include "platform/core/Registration.h"

namespace gn {

GN_REGISTER(RenderEnvironment)

template <>
struct EnumTraits<FogMode> {
    static const std::vector<std::pair<std::string, FogMode>>& Values() {
        static const std::vector<std::pair<std::string, FogMode>> v = {
            {"Linear", FogMode::Linear},
            {"Exponential", FogMode::Exponential},
            {"ExponentialSquared", FogMode::ExponentialSquared}};
        return v;
    }
};

namespace {
const RenderEnvironment* applied = nullptr;
}

void RenderSettings::Reset() {
    ambientLight = {0.42f, 0.45f, 0.52f, 1.0f};
    ambientGroundColor = {0.25f, 0.23f, 0.21f, 1.0f};
    fog = true;
    fogColor = {0.62f, 0.68f, 0.76f, 1.0f};
    fogMode = FogMode::Linear;
    fogDensity = 0.01f;
    fogStartDistance = 40.0f;
    fogEndDistance = 160.0f;
    skyTopColor = {0.24f, 0.42f, 0.70f, 1.0f};
    skyHorizonColor = {0.66f, 0.74f, 0.84f, 1.0f};
    skyGroundColor = {0.30f, 0.29f, 0.28f, 1.0f};
    shadowDistance = 45.0f;
    shadowStrength = 0.75f;
}

void RenderEnvironment::Fields(FieldList& f) {
    f.Add("ambientLight", &RenderEnvironment::ambientLight)
        .Add("ambientGroundColor", &RenderEnvironment::ambientGroundColor)
        .Add("fog", &RenderEnvironment::fog)
        .Add("fogColor", &RenderEnvironment::fogColor)
        .Add("fogMode", &RenderEnvironment::fogMode)
        .Add("fogDensity", &RenderEnvironment::fogDensity)
        .Add("fogStartDistance", &RenderEnvironment::fogStartDistance)
        .Add("fogEndDistance", &RenderEnvironment::fogEndDistance)
        .Add("skyTopColor", &RenderEnvironment::skyTopColor)
        .Add("skyHorizonColor", &RenderEnvironment::skyHorizonColor)
        .Add("skyGroundColor", &RenderEnvironment::skyGroundColor)
        .Add("shadowDistance", &RenderEnvironment::shadowDistance)
        .Add("shadowStrength", &RenderEnvironment::shadowStrength);
}

void RenderEnvironment::Apply() const {
    RenderSettings::ambientLight = ambientLight;
    RenderSettings::ambientGroundColor = ambientGroundColor;
    RenderSettings::fog = fog;
    RenderSettings::fogColor = fogColor;
    RenderSettings::fogMode = fogMode;
    RenderSettings::fogDensity = fogDensity;
    RenderSettings::fogStartDistance = fogStartDistance;
    RenderSettings::fogEndDistance = fogEndDistance;
    RenderSettings::skyTopColor = skyTopColor;
    RenderSettings::skyHorizonColor = skyHorizonColor;
    RenderSettings::skyGroundColor = skyGroundColor;
    RenderSettings::shadowDistance = shadowDistance;
    RenderSettings::shadowStrength = shadowStrength;
}

void RenderEnvironment::OnEnable() {
    Apply();
    applied = this;
}

void RenderEnvironment::OnDisable() {
    if (applied != this) return;
    applied = nullptr;
    RenderSettings::Reset();
}

}  // namespace gn
