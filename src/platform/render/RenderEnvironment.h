// The scene object that sets the scene-wide look (RenderSettings) while enabled.
#pragma once
#include "platform/Math.h"
#include "platform/core/Behaviour.h"
#include "platform/render/RenderSettings.h"

namespace gn {

class FieldList;

// Applies its values to RenderSettings while enabled; the defaults return when it goes.
class RenderEnvironment : public Behaviour {
    GN_COMPONENT(RenderEnvironment, Behaviour)
public:
    static void Fields(FieldList& f);
    Color ambientLight = RenderSettings::ambientLight;
    Color ambientGroundColor = RenderSettings::ambientGroundColor;
    bool fog = true;
    Color fogColor = RenderSettings::fogColor;
    FogMode fogMode = FogMode::Linear;
    float fogDensity = 0.01f;
    float fogStartDistance = 40.0f;
    float fogEndDistance = 160.0f;
    Color skyTopColor = RenderSettings::skyTopColor;
    Color skyHorizonColor = RenderSettings::skyHorizonColor;
    Color skyGroundColor = RenderSettings::skyGroundColor;
    float shadowDistance = 45.0f;
    float shadowStrength = 0.75f;

    void OnEnable() override;
    void OnDisable() override;
    void Apply() const;
};

}  // namespace gn
