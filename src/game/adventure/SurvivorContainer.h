// One survivor who can live at the base: who it is, its figure there (which carries its
// service), and what else its rescue switches on and off. The base keeps one per survivor.
#pragma once
#include "game/frame/Enumerations.h"
#include "platform/core/GameObject.h"

namespace gn::game {

class SurvivorContainer {
public:
    static void Fields(FieldList& f);

    SurvivorContainer() = default;
    SurvivorContainer(Survivors survivor, GameObject* survivorObject, GameObject* thingsToEnable = nullptr,
                      GameObject* thingsToDisable = nullptr)
        : survivor(survivor), survivorObject(survivorObject), thingsToEnable(thingsToEnable), thingsToDisable(thingsToDisable) {}

    Survivors Survivor() const { return survivor; }
    GameObject* SurvivorObject() const { return survivorObject.Get(); }
    GameObject* ThingsToEnable() const { return thingsToEnable.Get(); }
    GameObject* ThingsToDisable() const { return thingsToDisable.Get(); }

private:
    Survivors survivor = Survivors::Trainer;
    Ref<GameObject> survivorObject;
    Ref<GameObject> thingsToEnable;
    Ref<GameObject> thingsToDisable;
};

}  // namespace gn::game
