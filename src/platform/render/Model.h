// Puts a model from assets/models/<model>.json on this object: each part becomes a child
// object named after it (nested as in the model) with a MeshRenderer, so animation clips
// move parts by path ("Hips/Torso/ArmL"). Parts are built when the object is loaded (so
// a prefab's template already holds them and Instantiate copies them) or, for a Model
// added at run time, when it wakes; existing parts are kept, never doubled.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

namespace gn {

class MeshRenderer;
class ModelAsset;

class Model : public Behaviour {
    GN_COMPONENT(Model, Behaviour)
public:
    static void Fields(FieldList& f);

    std::string model;

    void OnValidate() override;
    void Awake() override;
    // Creates the missing part objects; throws AssetError for a missing or broken model.
    void BuildParts();
    // The part object by part name (not path), or null.
    GameObject* FindPart(const std::string& partName) const;
    // Every part renderer under this object, the model's order.
    std::vector<MeshRenderer*> PartRenderers() const;
    const ModelAsset* Asset() const;
};

}  // namespace gn
