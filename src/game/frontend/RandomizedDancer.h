// A dancing zombie of the menu stage: wears one of its looks and does one of its dances,
// both picked at random when the scene starts.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace gn {
class Animator;
}

namespace gn::game {

class RandomizedDancer : public Behaviour {
    GN_COMPONENT(RandomizedDancer, Behaviour)
public:
    static void Fields(FieldList& f);
    void Awake() override;

    std::vector<Ref<GameObject>> models;
    Ref<Animator> danceAnimator;
    std::vector<std::string> availableDances;  // trigger names
};

}  // namespace gn::game
