/*
 * Puts the whole scene-wide look back to its starting values. The numbers repeat the initialisers
 * in the header, so a changed default has to be edited in both places.
 */
#include "platform/render/RenderSettings.h"

namespace gn {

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
    smallRendererScreenFraction = 0.0025f;
}

}  // namespace gn
