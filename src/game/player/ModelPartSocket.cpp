/*
 * Moves its object under a named part of a model. OnValidate and Awake both call Attach, which may
 * run again because it skips the move once the part is already the parent. OnValidate turns a
 * failure into an exception, while Awake ignores the result.
 */
#include "game/player/ModelPartSocket.h"

#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Transform.h"
#include "platform/render/Model.h"

namespace gn::game {

GN_REGISTER(ModelPartSocket)

void ModelPartSocket::Fields(FieldList& f) { f.Add("model", &ModelPartSocket::model).Add("part", &ModelPartSocket::part); }

bool ModelPartSocket::Attach() {
    Transform* t = GetTransform();
    Transform* parent = t->Parent();
    Model* owner = model.Get();
    // The search starts at the parent, so a Model on the socket's own object is not considered.
    if (!owner && parent) owner = parent->GetGameObject()->GetComponentInParent<Model>();
    if (!owner) return false;
    // The model may come later in the load than its socket.
    owner->BuildParts();
    GameObject* target = owner->FindPart(part);
    if (!target) return false;
    if (parent != target->GetTransform()) t->SetParent(target->GetTransform(), false);
    return true;
}

void ModelPartSocket::OnValidate() {
    if (Attach()) return;
    Model* owner = model.Get();
    // Repeats the lookup in Attach to tell a missing model from a missing part in the message.
    if (!owner && GetTransform()->Parent()) owner = GetTransform()->Parent()->GetGameObject()->GetComponentInParent<Model>();
    throw ValidationFailure("part \"" + part + "\": " +
                            (owner ? "no such part in model \"" + owner->model + "\"" : std::string("no model to join")));
}

void ModelPartSocket::Awake() { Attach(); }

}  // namespace gn::game
