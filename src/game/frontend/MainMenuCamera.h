// The menu camera: stays where it stands and swings toward one of its looking points,
// the dancing stage or the character stage.
#pragma once
#include <vector>

#include "game/frame/Enumerations.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace gn::game {

class MainMenuCamera : public Behaviour {
    GN_COMPONENT(MainMenuCamera, Behaviour)
public:
    static void Fields(FieldList& f);
    void Update() override;

    ::gn::game::LookingPoints LookingPoint() const { return lookingPoint; }
    void SetLookingPoint(::gn::game::LookingPoints value) { lookingPoint = value; }

    std::vector<Ref<GameObject>> lookingPoints;  // indexed by LookingPoints
    ::gn::game::LookingPoints lookingPoint = ::gn::game::LookingPoints::DancingZombies;
    float rotationSpeed = 3.0f;
};

}  // namespace gn::game
