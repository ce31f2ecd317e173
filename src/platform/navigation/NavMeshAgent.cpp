/*
 * Steers a component over the navigation mesh as an agent of a Detour crowd. OnEnable adds it to
 * the world's NavigationSystem and OnDisable removes it; in between, SetDestination places the
 * agent and requests a target, and the getters read the crowd agent's state. That state is
 * combined with the component's own destination flags, which OnDisable, Warp and ResetPath clear
 * together. Crowd positions lie on the mesh, while the transform sits baseOffset above them.
 */
#include "platform/navigation/NavMeshAgent.h"

#include <DetourCommon.h>

#include "platform/core/Registration.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavigationSystemImpl.h"

namespace gn {

GN_REGISTER(NavMeshAgent)

namespace {

NavigationSystem::Impl* Nav() {
    World* w = World::Current();
    if (!w) return nullptr;
    return &w->GetSystem<NavigationSystem>().GetImpl();
}

// Covers the states between asking for a target and having a path; a valid, failed or absent
// target is not pending.
bool IsPending(const dtCrowdAgent* ag) {
    return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

void NavMeshAgent::Fields(FieldList& f) {
    f.Add("speed", &NavMeshAgent::speed)
        .Add("angularSpeed", &NavMeshAgent::angularSpeed)
        .Add("acceleration", &NavMeshAgent::acceleration)
        .Add("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Add("radius", &NavMeshAgent::radius)
        .Add("height", &NavMeshAgent::height)
        .Add("baseOffset", &NavMeshAgent::baseOffset)
        .Add("autoBraking", &NavMeshAgent::autoBraking)
        .Add("updatePosition", &NavMeshAgent::updatePosition)
        .Add("updateRotation", &NavMeshAgent::updateRotation)
        .Add("isStopped", &NavMeshAgent::isStopped_);
}

NavMeshAgent::~NavMeshAgent() {
    if (!registered_) return;
    // The world or its navigation system may already be gone when the component is destroyed, so
    // both are checked.
    if (World* w = World::Current())
        if (auto* sys = w->FindSystem<NavigationSystem>()) sys->RemoveAgent(this);
}

void NavMeshAgent::OnEnable() { World::Current()->GetSystem<NavigationSystem>().AddAgent(this); }

void NavMeshAgent::OnDisable() {
    if (auto* sys = World::Current()->FindSystem<NavigationSystem>()) sys->RemoveAgent(this);
    hasDestination_ = false;
    arrived_ = false;
    destinationInvalid_ = false;
    destinationOffMesh_ = false;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    auto* nav = Nav();
    if (!nav || !registered_) return false;
    World::Current()->GetSystem<NavigationSystem>().EnsureBuilt();
    // Has to succeed before the crowd agent is fetched, because its state is read below without a
    // null check.
    if (!nav->PlaceAgent(this)) return false;
    const dtCrowdAgent* ag = nav->CrowdAgent(this);
    // The same point again (callers often set it every frame) keeps the current plan.
    if (hasDestination_ && !destinationInvalid_ && ag->targetState != DT_CROWDAGENT_TARGET_NONE &&
        glm::distance(target, destination_) < 1e-4f)
        return true;
    // Stored before the request, which is handed only the agent and not the point.
    destination_ = target;
    hasDestination_ = true;
    if (!nav->RequestTarget(this, true)) {
        // Clearing the crowd's target sets its state to NONE, so the same-point shortcut above
        // does not apply and a repeated call with this point tries again.
        nav->crowd->resetMoveTarget(crowdIndex_);
        return false;
    }
    return true;
}

Vector3 NavMeshAgent::Destination() const {
    // Without a destination this is the agent's own spot at mesh level: a transform at height 1.5
    // with baseOffset 0.5 gives 1.0.
    return hasDestination_ ? destination_ : GetTransform()->Position() - Vec3::up * baseOffset;
}

bool NavMeshAgent::Warp(const Vector3& position) {
    auto* nav = Nav();
    if (!nav || !registered_) return false;
    World::Current()->GetSystem<NavigationSystem>().EnsureBuilt();
    if (!nav->crowd) return false;
    Vector3 snapped;
    // Checked before anything is changed, so a warp to a point with no mesh nearby leaves the
    // agent and its destination as they were.
    if (!nav->Nearest(position, nav->PlacementExtents(this), &nav->filter, snapped)) return false;
    nav->UnplaceAgent(this);
    hasDestination_ = false;
    arrived_ = false;
    destinationInvalid_ = false;
    destinationOffMesh_ = false;
    // Placing reads the transform, so put it at the target first.
    Vector3 keep = GetTransform()->Position();
    GetTransform()->SetPosition(snapped + Vec3::up * baseOffset);
    bool placed = nav->PlaceAgent(this);
    // With updatePosition off, the transform goes back to where it was and only the crowd agent
    // stays at the new place.
    if (!updatePosition) GetTransform()->SetPosition(keep);
    // Read after the last SetPosition, so it matches the transform as this method leaves it.
    writtenPose_ = GetTransform()->PoseVersion();
    return placed;
}

void NavMeshAgent::Move(const Vector3& offset) {
    auto* nav = Nav();
    dtCrowdAgent* ag = nav ? nav->EditableCrowdAgent(this) : nullptr;
    if (!ag) return;
    Vector3 wanted = ToVector(ag->npos) + offset;
    // The corridor keeps the move on the mesh, so an offset across an edge ends at the border. The
    // position is therefore taken from the corridor and not from the wanted point.
    ag->corridor.movePosition(&wanted.x, nav->query, &nav->filter);
    dtVcopy(ag->npos, ag->corridor.getPos());
    if (updatePosition) {
        GetTransform()->SetPosition(ToVector(ag->npos) + Vec3::up * baseOffset);
        writtenPose_ = GetTransform()->PoseVersion();
    }
}

void NavMeshAgent::ResetPath() {
    auto* nav = Nav();
    if (nav && nav->CrowdAgent(this)) nav->crowd->resetMoveTarget(crowdIndex_);
    hasDestination_ = false;
    arrived_ = false;
    destinationInvalid_ = false;
    destinationOffMesh_ = false;
}

Vector3 NavMeshAgent::Velocity() const {
    auto* nav = Nav();
    const dtCrowdAgent* ag = nav ? nav->CrowdAgent(this) : nullptr;
    return ag ? ToVector(ag->vel) : Vector3(0.0f);
}

void NavMeshAgent::SetVelocity(const Vector3& value) {
    auto* nav = Nav();
    if (dtCrowdAgent* ag = nav ? nav->EditableCrowdAgent(this) : nullptr) {
        dtVcopy(ag->vel, &value.x);
        // Both the current and the planned velocity are set, so they agree until the crowd plans
        // again.
        dtVcopy(ag->nvel, &value.x);
    }
}

Vector3 NavMeshAgent::DesiredVelocity() const {
    auto* nav = Nav();
    const dtCrowdAgent* ag = nav ? nav->CrowdAgent(this) : nullptr;
    // This is the velocity path following asks for, before the crowd steers around other agents;
    // Velocity gives the actual one.
    return ag ? ToVector(ag->dvel) : Vector3(0.0f);
}

float NavMeshAgent::RemainingDistance() const {
    auto* nav = Nav();
    if (!nav || !nav->CrowdAgent(this)) return 0.0f;
    // Worked out on the first read in a frame and kept with the frame number, so further reads in
    // that frame cost nothing.
    if (remainingFrame_ != Time::frameCount) {
        remainingCache_ = nav->RemainingDistance(const_cast<NavMeshAgent*>(this), true);
        remainingFrame_ = Time::frameCount;
    }
    return remainingCache_;
}

bool NavMeshAgent::HasPath() const {
    auto* nav = Nav();
    const dtCrowdAgent* ag = nav ? nav->CrowdAgent(this) : nullptr;
    // Stays false while the path is still being searched; PathPending covers that time.
    return ag && hasDestination_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavMeshAgent::PathPending() const {
    auto* nav = Nav();
    const dtCrowdAgent* ag = nav ? nav->CrowdAgent(this) : nullptr;
    return ag && hasDestination_ && IsPending(ag);
}

NavMeshPathStatus NavMeshAgent::PathStatus() const {
    auto* nav = Nav();
    const dtCrowdAgent* ag = nav ? nav->CrowdAgent(this) : nullptr;
    // Tested before the crowd agent, so an agent without a destination reports Complete even when
    // it is not placed on the mesh.
    if (!hasDestination_) return NavMeshPathStatus::PathComplete;
    if (!ag || destinationInvalid_ || ag->targetState == DT_CROWDAGENT_TARGET_FAILED)
        return NavMeshPathStatus::PathInvalid;
    // Partial covers two cases: the crowd's path stops short of the target, or the destination was
    // flagged as off the mesh.
    if (ag->partial || destinationOffMesh_) return NavMeshPathStatus::PathPartial;
    return NavMeshPathStatus::PathComplete;
}

Vector3 NavMeshAgent::NextPosition() const {
    auto* nav = Nav();
    const dtCrowdAgent* ag = nav ? nav->CrowdAgent(this) : nullptr;
    return ag ? ToVector(ag->npos) : GetTransform()->Position() - Vec3::up * baseOffset;
}

bool NavMeshAgent::CalculatePath(const Vector3& target, NavMeshPath& path) const {
    // Starts from the mesh-level position, without baseOffset, and allows all areas. The agent's
    // current target is left alone.
    return NavMesh::CalculatePath(NextPosition(), target, NavMesh::AllAreas, path);
}

}  // namespace gn
