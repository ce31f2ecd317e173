// A placement that belongs inside a model's part (a hand, a hip): authored as a child of
// the object carrying the Model, so scenes and prefabs can name it, it moves itself into
// the part when loaded and from then on follows the part's animation.
#pragma once
#include <string>

#include "platform/core/Component.h"

namespace gn::game {

class ModelPartSocket : public Behaviour {
    GN_COMPONENT(ModelPartSocket, Behaviour)
public:
    static void Fields(FieldList& f);

    void OnValidate() override;
    void Awake() override;
    // Moves under the part, keeping the authored local placement; false without one.
    bool Attach();

    // The part's name in the model of the nearest Model above.
    std::string part;
};

}  // namespace gn::game
