/*
 * Enrols the obstacle with the current world's navigation system when enabled and withdraws it
 * when disabled; without a current world both do nothing.
 */
#include "platform/navigation/NavMeshObstacle.h"

#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/navigation/NavigationSystem.h"

namespace gn {

GN_REGISTER(NavMeshObstacle)

void NavMeshObstacle::Fields(FieldList&) {}

void NavMeshObstacle::OnEnable() {
    if (World* w = World::Current()) w->GetSystem<NavigationSystem>().AddObstacle(this);
}

void NavMeshObstacle::OnDisable() {
    if (World* w = World::Current()) w->GetSystem<NavigationSystem>().RemoveObstacle(this);
}

}  // namespace gn
