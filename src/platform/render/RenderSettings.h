// Scene-wide look: ambient light, fog, the gradient sky and shadow reach. A scene sets
// them with a RenderEnvironment object; game code may change them at any time.
#pragma once
#include "platform/Math.h"

namespace gn {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

struct RenderSettings {
    static inline Color ambientLight{0.42f, 0.45f, 0.52f, 1.0f};
    static inline Color ambientGroundColor{0.25f, 0.23f, 0.21f, 1.0f};
    static inline bool fog = true;
    static inline Color fogColor{0.62f, 0.68f, 0.76f, 1.0f};
    static inline FogMode fogMode = FogMode::Linear;
    static inline float fogDensity = 0.01f;
    static inline float fogStartDistance = 40.0f;
    static inline float fogEndDistance = 160.0f;
    static inline Color skyTopColor{0.24f, 0.42f, 0.70f, 1.0f};
    static inline Color skyHorizonColor{0.66f, 0.74f, 0.84f, 1.0f};
    static inline Color skyGroundColor{0.30f, 0.29f, 0.28f, 1.0f};
    static inline float shadowDistance = 45.0f;
    static inline float shadowStrength = 0.75f;
    // Renderers whose box would cover less than this fraction of the view's half height
    // are not drawn (far specks under 2 pixels across at 720 lines); 0 draws all in view.
    static inline float smallRendererScreenFraction = 0.0025f;

    static void Reset();
};

}  // namespace gn
