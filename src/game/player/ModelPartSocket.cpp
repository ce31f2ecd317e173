#include "game/player/ModelPartSocket.h"

#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Transform.h"
#include "platform/render/Model.h"

namespace gn::game {

GN_REGISTER(ModelPartSocket)

void ModelPartSocket::Fields(FieldList& f) { f.Add("part", &ModelPartSocket::part); }

bool ModelPartSocket::Attach() {
    Transform* t = GetTransform();
    Transform* parent = t->Parent();
    Model* model = parent ? parent->GetGameObject()->GetComponentInParent<Model>() : nullptr;
    GameObject* target = model ? model->FindPart(part) : nullptr;
    if (!target) return false;
    if (parent != target->GetTransform()) t->SetParent(target->GetTransform(), false);
    return true;
}

void ModelPartSocket::OnValidate() {
    if (!Attach()) throw ValidationFailure("part \"" + part + "\": no such part in the model above");
}

void ModelPartSocket::Awake() { Attach(); }

}  // namespace gn::game
