// Lights game code can change at run time: one directional light (the sun or moon, with
// a soft shadow map) and any number of point lights; the renderer shades with the
// strongest point lights near the camera (up to Light::maxPointLights).
#pragma once
#include <vector>

#include "platform/Math.h"
#include "platform/core/Behaviour.h"

namespace gn {

enum class LightType { Directional, Point };
enum class LightShadows { None, Hard, Soft };

class Light : public Behaviour {
    GN_COMPONENT(Light, Behaviour)
public:
    static void Fields(FieldList& f);
    static constexpr int maxPointLights = 16;

    LightType type = LightType::Point;  // authored as "lightType": "type" names the component
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;  // point lights reach nothing beyond this distance
    LightShadows shadows = LightShadows::Soft;  // directional lights only

    void OnEnable() override;
    void OnDisable() override;
    static const std::vector<Light*>& All();
    // The brightest enabled directional light, or null.
    static Light* Sun();

private:
    static std::vector<Light*>& Registry();
};

}  // namespace gn
