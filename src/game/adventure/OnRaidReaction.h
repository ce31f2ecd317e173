// Colliders that change with a raid: barricade blocks that stand only while the base is
// raided, gaps that close, walk-ways opened for the defenders.
#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace gn {
class Collider;
}

namespace gn::game {

class OnRaidReaction : public Behaviour {
    GN_COMPONENT(OnRaidReaction, Behaviour)
public:
    static void Fields(FieldList& f);

    // Each collider of collidersDuringRaid on exactly while isActive, of collidersOutsideRaid exactly while not.
    void ReactToRaid(bool isActive);

    void Awake() override;
    void OnDestroy() override;

    std::vector<Ref<Collider>> collidersOutsideRaid;
    std::vector<Ref<Collider>> collidersDuringRaid;

private:
    EventConnection raid_;
};

}  // namespace gn::game
