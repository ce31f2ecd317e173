// A stage light that drifts from colour to colour: every duration seconds it picks a new
// target colour, and each frame it moves part of the way there, so it never jumps.
#pragma once
#include <vector>

#include "platform/Math.h"
#include "platform/core/Behaviour.h"

namespace gn {
class Light;
}

namespace gn::game {

class Discotheque : public Behaviour {
    GN_COMPONENT(Discotheque, Behaviour)
public:
    static void Fields(FieldList& f);
    void Start() override;
    void Update() override;

    Color NextColor() const { return nextColor; }

    Ref<Light> light;
    std::vector<Color> colors;
    Color nextColor{0.0f, 0.0f, 0.0f, 0.0f};
    float duration = 0.5f;
    float timer = 0.0f;
};

}  // namespace gn::game
