/*
 * Keeps a registry of enabled lights, filled by OnEnable and emptied by OnDisable, which All
 * exposes and Sun searches. The registry does not own the lights, so each must be disabled before
 * it is destroyed.
 */
#include "platform/render/Light.h"

#include "platform/core/Registration.h"

namespace gn {

GN_REGISTER(Light)

template <>
struct EnumTraits<LightType> {
    static const std::vector<std::pair<std::string, LightType>>& Values() {
        static const std::vector<std::pair<std::string, LightType>> v = {{"Directional", LightType::Directional},
                                                                          {"Point", LightType::Point}};
        return v;
    }
};
template <>
struct EnumTraits<LightShadows> {
    static const std::vector<std::pair<std::string, LightShadows>>& Values() {
        static const std::vector<std::pair<std::string, LightShadows>> v = {
            {"None", LightShadows::None}, {"Hard", LightShadows::Hard}, {"Soft", LightShadows::Soft}};
        return v;
    }
};

void Light::Fields(FieldList& f) {
    // The key differs from the member name because "type" already names the component in authored
    // data.
    f.Add("lightType", &Light::type)
        .Add("color", &Light::color)
        .Add("intensity", &Light::intensity)
        .Add("range", &Light::range)
        .Add("shadows", &Light::shadows);
}

std::vector<Light*>& Light::Registry() {
    static std::vector<Light*> lights;
    return lights;
}
// This is the live list, so do not enable or disable lights while looping over it.
const std::vector<Light*>& Light::All() { return Registry(); }
void Light::OnEnable() { Registry().push_back(this); }
void Light::OnDisable() { std::erase(Registry(), this); }

Light* Light::Sun() {
    Light* best = nullptr;
    // Searches at each call, so run-time changes of type or intensity count. With equal
    // intensities the light enabled first wins.
    for (Light* l : Registry())
        if (l->type == LightType::Directional && (!best || l->intensity > best->intensity)) best = l;
    return best;
}

}  // namespace gn
