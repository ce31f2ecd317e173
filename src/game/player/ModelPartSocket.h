// A placement that belongs inside a model's part (a hand, a hip). A model's parts are
// made when it loads, after references are resolved, so nothing can name them; a socket
// is an object that can be named, authored anywhere in the same prefab, that moves itself
// into the part when loaded and from then on follows the part's animation.
#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/render/Model.h"

namespace gn::game {

class ModelPartSocket : public Behaviour {
    GN_COMPONENT(ModelPartSocket, Behaviour)
public:
    static void Fields(FieldList& f);

    void OnValidate() override;
    void Awake() override;
    // Moves under the part, keeping the authored local placement; false without one.
    bool Attach();

    // The model whose part it joins; when unset, the nearest Model above the socket.
    Ref<Model> model;
    // The part's name in that model.
    std::string part;
};

}  // namespace gn::game
