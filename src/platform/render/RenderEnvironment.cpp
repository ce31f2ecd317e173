/*
 * Copies one scene object's look values into the static RenderSettings when it is enabled and
 * restores the defaults when it is disabled. The file-level pointer remembers which object was
 * enabled last, and only that one may reset the settings. Values pass one way, from the object's
 * fields through Apply.
 */
#include "platform/render/RenderEnvironment.h"

#include "platform/core/EnumTraits.h"
#include "platform/core/Registration.h"

namespace gn {

GN_REGISTER(RenderEnvironment)

template <>
struct EnumTraits<FogMode> {
    // The table is built on the first call and shared afterwards, so the returned reference stays
    // valid.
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

// A new look value needs an entry here and a line in Apply; with only one of them it is either not
// listed or not applied.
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
    // With A enabled and then B, disabling A leaves B's look alone. Disabling B restores the
    // defaults, not A's values.
    if (applied != this) return;
    applied = nullptr;
    // Reset also restores smallRendererScreenFraction, which Apply never sets.
    RenderSettings::Reset();
}

}  // namespace gn
