/*
 * Keeps one Detour navigation mesh, with its query object and crowd, in step with the scene's
 * surfaces, obstacles and agents. A build hashes geometry and settings into a key, tries the cache
 * file and then the shipped file of that key, bakes if both miss, and passes the tile data to
 * Install and then RebuildCrowd. FrameStart builds a waiting surface first and then re-bakes for
 * changed obstacles, possibly on another thread whose result a later FrameStart takes in.
 * AfterUpdate feeds transforms and settings into the crowd, steps it, and writes positions back.
 * An agent's crowdIndex_ is -1 while it is off the mesh, and its writtenPose_ is the pose version
 * last dealt with here, which reveals moves made elsewhere.
 */
#include "platform/navigation/NavigationSystem.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>

#include <cstring>

#include "platform/Application.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationSystemImpl.h"

namespace gn {

namespace {

// The node pool of the mesh query; a path search that uses it up ends with a partial result.
constexpr int kQueryNodes = 4096;
// Has to stay above zero, because RebuildCrowd grows the capacity by doubling it.
constexpr int kFirstCrowdCapacity = 64;
constexpr unsigned char kCrowdFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                                     DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;

// The cache file: this header, then the Detour tile data.
struct CacheHeader {
    // The header goes to disk byte for byte, 40 bytes with the usual alignment, so a change to
    // these fields needs a new FormatVersion to make older files miss.
    char magic[8];
    uint32_t version;
    // Written as zero and not checked on reading; it keeps key on an 8-byte boundary without
    // hidden padding.
    uint32_t reserved;
    uint64_t key;
    uint64_t size;
    uint64_t checksum;
};
constexpr char CacheMagic[8] = {'G', 'N', 'N', 'A', 'V', 'M', 'S', 'H'};

// Any mismatch counts as a miss and leaves data untouched, so callers can go on to the next
// source.
bool ReadCache(const std::string& file, uint64_t key, std::vector<uint8_t>& data) {
    if (!Files::FileExists(file)) return false;
    auto bytes = Files::ReadAllBytes(file);
    if (!bytes || bytes->size() < sizeof(CacheHeader)) return false;
    CacheHeader h;
    std::memcpy(&h, bytes->data(), sizeof h);
    // The size test comes before the checksum so that Checksum stays inside the buffer: a
    // 1040-byte file must declare exactly 1000 bytes of payload.
    if (std::memcmp(h.magic, CacheMagic, sizeof CacheMagic) != 0 || h.version != NavMeshBuilder::FormatVersion ||
        h.key != key || h.size != bytes->size() - sizeof h)
        return false;
    const uint8_t* payload = bytes->data() + sizeof h;
    if (NavMeshBuilder::Checksum(payload, h.size) != h.checksum) return false;
    data.assign(payload, payload + h.size);
    return true;
}

// A failed write is only logged, since the mesh is already in memory; the cost is another bake
// next time.
void WriteCache(const std::string& directory, const std::string& file, uint64_t key, const std::vector<uint8_t>& data) {
    CacheHeader h{};
    std::memcpy(h.magic, CacheMagic, sizeof CacheMagic);
    h.version = NavMeshBuilder::FormatVersion;
    h.key = key;
    h.size = data.size();
    h.checksum = NavMeshBuilder::Checksum(data.data(), data.size());
    std::vector<uint8_t> bytes(sizeof h + data.size());
    std::memcpy(bytes.data(), &h, sizeof h);
    std::memcpy(bytes.data() + sizeof h, data.data(), data.size());
    std::string error;
    if (!Files::CreateDirectory(directory, &error) || !Files::WriteAtomic(file, bytes.data(), bytes.size(), &error))
        Log::Warn("Navigation mesh cache not written ({}): {}", file, error);
}

float HorizontalDistance(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The states in which a target has been set but its path is not complete yet, so no distance along
// it can be given.
bool IsPending(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

// ------------------------------------------------------------------ Impl

NavigationSystem::Impl::~Impl() {
    FreeCrowd();
    FreeMesh();
}

void NavigationSystem::Impl::FreeMesh() {
    // The crowd and the query both point into the mesh, so they are freed before it.
    FreeCrowd();
    if (query) dtFreeNavMeshQuery(query);
    if (mesh) dtFreeNavMesh(mesh);
    query = nullptr;
    mesh = nullptr;
    // The remembered polygon reference belongs to the mesh just freed and means nothing in the
    // next one.
    lastDestination = {};
    meshScene = nullptr;
    meshSurface = nullptr;
}

// Builds the new mesh and query completely before the old ones are freed, so a refusal leaves the
// current mesh and crowd working. On success FreeMesh also clears meshScene, meshSurface and the
// crowd, which the caller has to set up again.
bool NavigationSystem::Impl::Install(const std::vector<uint8_t>& data) {
    // DT_TILE_FREE_DATA makes the mesh release its tile data with dtFree, so it needs its own copy
    // from dtAlloc instead of the vector's memory.
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
    if (!copy) return false;
    std::memcpy(copy, data.data(), data.size());
    dtNavMesh* fresh = dtAllocNavMesh();
    if (!fresh || dtStatusFailed(fresh->init(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
        if (fresh)
            dtFreeNavMesh(fresh);
        else
            dtFree(copy);
        return false;
    }
    dtNavMeshQuery* freshQuery = dtAllocNavMeshQuery();
    if (!freshQuery || dtStatusFailed(freshQuery->init(fresh, kQueryNodes))) {
        if (freshQuery) dtFreeNavMeshQuery(freshQuery);
        dtFreeNavMesh(fresh);
        return false;
    }
    FreeMesh();
    mesh = fresh;
    query = freshQuery;
    return true;
}

void NavigationSystem::Impl::FreeCrowd() {
    if (crowd) dtFreeCrowd(crowd);
    crowd = nullptr;
    crowdCapacity = 0;
    // The indices pointed into the freed crowd; -1 makes CrowdAgent return null rather than look
    // up a slot in a later crowd.
    for (NavMeshAgent* a : agents) a->crowdIndex_ = -1;
    agentsOnMesh = 0;
}

// Replaces the crowd and puts each registered agent back into it, renewing its path request. The
// capacity passed in must be positive: it doubles until it holds all registered agents, so 64 with
// 200 agents becomes 128 and then 256. Without a mesh it just leaves the agents without a crowd.
void NavigationSystem::Impl::RebuildCrowd(int capacity, float maxRadius) {
    // Positions are read before FreeCrowd resets the indices. An agent without a crowd slot starts
    // from its transform, less baseOffset, which is the height of the transform above the mesh.
    std::vector<Vector3> positions(agents.size());
    for (size_t i = 0; i < agents.size(); ++i) {
        NavMeshAgent* a = agents[i];
        const dtCrowdAgent* ag = CrowdAgent(a);
        positions[i] = ag ? ToVector(ag->npos) : a->GetTransform()->Position() - Vec3::up * a->baseOffset;
    }
    FreeCrowd();
    if (!mesh) return;
    // Detour fixes the largest agent radius when the crowd is made, so the widest registered agent
    // has to be counted in.
    for (NavMeshAgent* a : agents) maxRadius = std::max(maxRadius, a->radius);
    while (capacity < static_cast<int>(agents.size())) capacity *= 2;
    crowd = dtAllocCrowd();
    if (!crowd || !crowd->init(capacity, std::max(maxRadius, 0.1f), mesh)) {
        Log::Error("Navigation crowd of {} agents could not be made", capacity);
        if (crowd) dtFreeCrowd(crowd);
        crowd = nullptr;
        return;
    }
    crowdCapacity = capacity;
    crowdMaxRadius = std::max(maxRadius, 0.1f);
    for (size_t i = 0; i < agents.size(); ++i) {
        NavMeshAgent* a = agents[i];
        // Paths went with the old crowd, so targets are asked for anew; allowAdjust is false
        // because there is no corridor to slide along.
        if (AddToCrowd(a, positions[i]) && a->hasDestination_ && !RequestTarget(a, false))
            crowd->resetMoveTarget(a->crowdIndex_);
    }
}

// Snaps the agent to the mesh and gives it a crowd slot. If no polygon is near enough or the crowd
// is full, it returns false and crowdIndex_ stays as it was.
bool NavigationSystem::Impl::AddToCrowd(NavMeshAgent* a, const Vector3& at) {
    Vector3 snapped;
    if (!Nearest(at, PlacementExtents(a), &filter, snapped)) return false;
    dtCrowdAgentParams p = ParamsFor(a);
    int idx = crowd->addAgent(&snapped.x, &p);
    if (idx < 0) return false;
    a->crowdIndex_ = idx;
    ++agentsOnMesh;
    if (a->updatePosition) a->GetTransform()->SetPosition(snapped + Vec3::up * a->baseOffset);
    // Recorded after the write above, so PrepareAgent does not take the snap for a move by game
    // code.
    a->writtenPose_ = a->GetTransform()->PoseVersion();
    return true;
}

// The result may point to scratch, which therefore has to outlive its use. A mask of -1 returns
// the shared filter itself, and NearestForDestination relies on that address to recognise it.
const dtQueryFilter* NavigationSystem::Impl::FilterFor(int areaMask, dtQueryFilter& scratch) const {
    if (areaMask == -1) return &filter;
    scratch = filter;
    // Detour polygon flags have 16 bits, so higher bits are dropped: 0x10005 becomes 5.
    scratch.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    return &scratch;
}

// Searches a box reaching halfExtents to either side of the point. Returns 0, leaving onMesh
// unchanged, when there is no query, the search fails or the box holds no matching polygon.
dtPolyRef NavigationSystem::Impl::Nearest(const Vector3& point, const Vector3& halfExtents, const dtQueryFilter* f,
                                           Vector3& onMesh) const {
    if (!query) return 0;
    dtPolyRef ref = 0;
    Vector3 found = point;
    if (dtStatusFailed(query->findNearestPoly(&point.x, &halfExtents.x, f, &ref, &found.x))) return 0;
    // Detour reports success even when it finds nothing, so the reference has to be tested as well
    // as the status.
    if (ref) onMesh = found;
    return ref;
}

// Remembers the last point looked up with the shared filter, so a group sent to one place searches
// once. Misses are remembered too, as reference 0. Other filters bypass the memory, since they
// could give another polygon for the same point.
dtPolyRef NavigationSystem::Impl::NearestForDestination(const Vector3& point, const dtQueryFilter* f,
                                                        Vector3& onMesh) {
    if (f == &filter && point == lastDestination.point) {
        onMesh = lastDestination.onMesh;
        return lastDestination.ref;
    }
    dtPolyRef ref = NearestWidening(point, f, onMesh);
    if (f == &filter) lastDestination = {point, onMesh, ref};
    return ref;
}

dtPolyRef NavigationSystem::Impl::NearestWidening(const Vector3& point, const dtQueryFilter* f, Vector3& onMesh) const {
    float near = std::max(1.0f, 2.0f * settings.agentRadius);
    const Vector3 steps[] = {{near, settings.agentHeight, near}, {8, 8, 8}, {32, 32, 32}};
    for (const Vector3& e : steps)
        if (dtPolyRef ref = Nearest(point, e, f, onMesh)) return ref;
    return 0;
}

// Much tighter than the destination search, so an agent far from the mesh stays unplaced instead
// of jumping to it. Radius 0.5 and height 2 give half extents of 1, 2 and 1.
Vector3 NavigationSystem::Impl::PlacementExtents(const NavMeshAgent* a) const {
    float h = std::max(1.0f, 2.0f * a->radius);
    return {h, std::max(2.0f, a->height), h};
}

dtCrowdAgentParams NavigationSystem::Impl::ParamsFor(const NavMeshAgent* a) const {
    dtCrowdAgentParams p{};
    p.radius = std::max(0.0f, a->radius);
    p.height = std::max(0.01f, a->height);
    p.maxAcceleration = std::max(0.0f, a->acceleration);
    // A stopped or arrived agent keeps its crowd slot with a top speed of 0, so its neighbours
    // still steer around it.
    p.maxSpeed = (a->isStopped_ || a->arrived_) ? 0.0f : std::max(0.0f, a->speed);
    // Both ranges scale with the radius: 0.5 gives 6 for neighbours and walls and 15 for
    // shortening the path.
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = kCrowdFlags;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    p.userData = nullptr;
    return p;
}

const dtCrowdAgent* NavigationSystem::Impl::CrowdAgent(const NavMeshAgent* a) const {
    return (crowd && a->crowdIndex_ >= 0) ? crowd->getAgent(a->crowdIndex_) : nullptr;
}

dtCrowdAgent* NavigationSystem::Impl::EditableCrowdAgent(const NavMeshAgent* a) {
    return (crowd && a->crowdIndex_ >= 0) ? crowd->getEditableAgent(a->crowdIndex_) : nullptr;
}

// Gives the agent a crowd slot if it has none. It may rebuild the whole crowd, so dtCrowdAgent
// pointers obtained earlier must not be used after it.
bool NavigationSystem::Impl::PlaceAgent(NavMeshAgent* a) {
    if (a->crowdIndex_ >= 0) return true;
    if (!crowd) return false;
    if (agentsOnMesh >= crowdCapacity || a->radius > crowdMaxRadius) {
        // Growing re-adds every registered agent, this one included.
        RebuildCrowd(agentsOnMesh >= crowdCapacity ? crowdCapacity * 2 : crowdCapacity,
                     std::max(crowdMaxRadius, a->radius));
        return a->crowdIndex_ >= 0;
    }
    return AddToCrowd(a, a->GetTransform()->Position() - Vec3::up * a->baseOffset);
}

// Works for an agent that has no slot as well, and leaves the count alone then.
void NavigationSystem::Impl::UnplaceAgent(NavMeshAgent* a) {
    if (crowd && a->crowdIndex_ >= 0) {
        crowd->removeAgent(a->crowdIndex_);
        --agentsOnMesh;
    }
    a->crowdIndex_ = -1;
}

// Snaps destination_ to the mesh and sends it to the crowd, resetting the arrival state on the
// way. Returns false when the agent has no slot, no polygon is found or the crowd refuses;
// destinationInvalid_ marks the second case.
bool NavigationSystem::Impl::RequestTarget(NavMeshAgent* a, bool allowAdjust) {
    dtCrowdAgent* ag = EditableCrowdAgent(a);
    if (!ag) return false;
    Vector3 snapped;
    dtPolyRef ref = NearestForDestination(a->destination_, &filter, snapped);
    a->arrived_ = false;
    if (!ref) {
        a->destinationInvalid_ = true;
        return false;
    }
    a->destinationInvalid_ = false;
    // The snapped point may differ a little before the destination counts as off the mesh: with
    // radius 0.5 and cells of 1/6 the horizontal allowance is about 0.83.
    a->destinationOffMesh_ = HorizontalDistance(snapped, a->destination_) > settings.agentRadius + 2.0f * settings.cellSize ||
                             std::fabs(snapped.y - a->destination_.y) > settings.agentHeight;
    a->snappedDestination_ = snapped;
    // A target that moved a little slides along the current path instead of a new plan.
    if (allowAdjust && ag->targetState == DT_CROWDAGENT_TARGET_VALID && !ag->partial && ag->targetRef &&
        dtVdist(ag->targetPos, &snapped.x) < 2.0f && ag->corridor.moveTargetPosition(&snapped.x, query, &filter)) {
        const float* t = ag->corridor.getTarget();
        // The corridor stops at walls on its way to the new target. Only if it came within 0.01 of
        // the wanted point is the adjusted path kept; otherwise the full request below replaces
        // it.
        if (HorizontalDistance(ToVector(t), snapped) < 0.01f) {
            // The crowd keeps its own copy of the target beside the corridor, and the two have to
            // agree.
            ag->targetRef = ag->corridor.getLastPoly();
            dtVcopy(ag->targetPos, t);
            return true;
        }
    }
    return crowd->requestMoveTarget(a->crowdIndex_, ref, &snapped.x);
}

// Carries changes from the component and its transform into the crowd before the step. Its
// counterpart after the step is ApplyAgent.
void NavigationSystem::Impl::PrepareAgent(NavMeshAgent* a) {
    Transform* t = a->GetTransform();
    if (a->crowdIndex_ < 0) {
        // Off the mesh: try again whenever the agent has been moved.
        if (t->PoseVersion() != a->writtenPose_) {
            // Recorded before the attempt, so an agent that finds no mesh here does not search
            // again each frame while it stands still.
            a->writtenPose_ = t->PoseVersion();
            PlaceAgent(a);
        }
        if (a->crowdIndex_ < 0) return;
    }
    dtCrowdAgent* ag = crowd->getEditableAgent(a->crowdIndex_);
    if (a->updatePosition && t->PoseVersion() != a->writtenPose_) {
        // Moved by something else (game code, a parent): follow it over the mesh.
        Vector3 wanted = t->Position() - Vec3::up * a->baseOffset;
        Vector3 current = ToVector(ag->npos);
        // The pose version can change while the position stays the same, and then there is nothing
        // to follow.
        if (glm::distance(wanted, current) > 1e-4f) {
            // A short move slides over the mesh and stops at its edges. With radius 0.5 that
            // covers up to 1.5 units sideways; anything longer is treated as a jump.
            if (HorizontalDistance(wanted, current) <= 2.0f * a->radius + 0.5f &&
                std::fabs(wanted.y - current.y) <= a->height) {
                ag->corridor.movePosition(&wanted.x, query, &filter);
                dtVcopy(ag->npos, ag->corridor.getPos());
            } else {
                Vector3 snapped;
                // If no mesh is near the new place, the crowd position stays and ApplyAgent brings
                // the transform back to it.
                if (dtPolyRef ref = Nearest(wanted, PlacementExtents(a), &filter, snapped)) {
                    // A jump makes the old path, nearby walls and velocity meaningless, so all are
                    // cleared and the destination is planned again from the new place.
                    ag->corridor.reset(ref, &snapped.x);
                    ag->boundary.reset();
                    dtVcopy(ag->npos, &snapped.x);
                    dtVset(ag->vel, 0, 0, 0);
                    dtVset(ag->dvel, 0, 0, 0);
                    if (a->hasDestination_ && !RequestTarget(a, false)) crowd->resetMoveTarget(a->crowdIndex_);
                }
            }
        }
        a->writtenPose_ = t->PoseVersion();
    }
    // Sent on each pass, so edits to speed or radius and changes of isStopped_ or arrived_ take
    // effect with the next step.
    dtCrowdAgentParams p = ParamsFor(a);
    crowd->updateAgentParameters(a->crowdIndex_, &p);
}

// Adds up the straight pieces from the agent through the coming path corners: from the origin over
// (3,0,0) to (3,0,4) gives 7. No destination or a failed target gives 0, and a path still being
// planned gives infinity, so that it is not mistaken for arrival.
float NavigationSystem::Impl::RemainingDistance(NavMeshAgent* a, bool deep) {
    dtCrowdAgent* ag = EditableCrowdAgent(a);
    if (!ag || !a->hasDestination_ || ag->targetState == DT_CROWDAGENT_TARGET_NONE ||
        ag->targetState == DT_CROWDAGENT_TARGET_FAILED)
        return 0.0f;
    if (IsPending(ag->targetState)) return INFINITY;
    auto walk = [&](const float* verts, const unsigned char* flags, int n) {
        float d = 0.0f;
        const float* prev = ag->npos;
        for (int i = 0; i < n; ++i) {
            d += dtVdist(prev, &verts[i * 3]);
            prev = &verts[i * 3];
        }
        // No corners counts as the end reached, with distance 0.
        bool reachesEnd = n == 0 || (flags[n - 1] & DT_STRAIGHTPATH_END);
        return std::pair{d, reachesEnd};
    };
    auto [d, reachesEnd] = walk(ag->cornerVerts, ag->cornerFlags, ag->ncorners);
    // The crowd holds just the next few corners of a path. Without deep their length is the
    // answer; with it the corridor is asked for up to 64.
    if (reachesEnd || !deep) return d;
    constexpr int kMaxCorners = 64;
    float verts[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef polys[kMaxCorners];
    int n = ag->corridor.findCorners(verts, flags, polys, kMaxCorners, query, &filter);
    auto [full, end] = walk(verts, flags, n);
    // When even these corners stop short of the target, the rest is estimated as a straight line.
    if (!end && n > 0) full += dtVdist(&verts[(n - 1) * 3], ag->corridor.getTarget());
    return full;
}

void NavigationSystem::Impl::ApplyAgent(NavMeshAgent* a, float dt) {
    if (a->crowdIndex_ < 0) return;
    dtCrowdAgent* ag = crowd->getEditableAgent(a->crowdIndex_);
    Transform* t = a->GetTransform();
    if (a->updatePosition) t->SetPosition(ToVector(ag->npos) + Vec3::up * a->baseOffset);
    if (a->updateRotation) {
        // The vertical part is dropped so that the agent stays upright on slopes.
        Vector3 v(ag->vel[0], 0.0f, ag->vel[2]);
        // Below 0.1 units per second the direction of the velocity is unsteady, so the agent keeps
        // its facing.
        if (glm::dot(v, v) > 0.01f)
            t->SetRotation(Quat::RotateTowards(t->Rotation(), Quat::LookRotation(v), a->angularSpeed * dt));
    }
    if (a->hasDestination_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
        // With a stoppingDistance of 1 the agent arrives at 1 and counts as moving again only
        // beyond 1.1. The flag acts through ParamsFor, which sets the top speed to 0 in the next
        // pass.
        float remaining = RemainingDistance(a, false);
        // A little slack before moving on again, so a pushed agent does not jitter.
        bool arrived = a->arrived_ ? remaining <= a->stoppingDistance + 0.1f : remaining <= a->stoppingDistance;
        // Without autoBraking the velocity is cut in the frame of arrival; otherwise the crowd
        // slows the agent down within its acceleration.
        if (arrived && !a->arrived_ && !a->autoBraking) dtVset(ag->vel, 0, 0, 0);
        a->arrived_ = arrived;
    }
    // Taken after both writes, so the next PrepareAgent sees only changes made by others.
    a->writtenPose_ = t->PoseVersion();
}

// ------------------------------------------------------------------ System

NavigationSystem::NavigationSystem() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
NavigationSystem::~NavigationSystem() = default;

namespace {

// Agents stay where they are while the mesh under them is replaced.
void KeepAgentsInPlace(NavigationSystem::Impl& m) {
    // Has to run before Install, which frees the crowd: RebuildCrowd then finds no crowd positions
    // and starts from the transforms.
    for (NavMeshAgent* a : m.agents) {
        const dtCrowdAgent* ag = m.CrowdAgent(a);
        if (ag && a->updatePosition) a->GetTransform()->SetPosition(ToVector(ag->npos) + Vec3::up * a->baseOffset);
    }
}

// Obstacles that moved since the mesh was carved for them count as a change.
bool ObstaclesMoved(const std::vector<NavMeshObstacle*>& obstacles) {
    for (NavMeshObstacle* o : obstacles)
        if (o->GetTransform()->PoseVersion() != o->carvedPose_) return true;
    return false;
}

}  // namespace

// Handles obstacles in two steps: first it takes in a finished background bake, then it looks for
// changes that need a new one. Only one background bake runs at a time, and changes made meanwhile
// stay marked until it is done.
void NavigationSystem::FrameStart() {
    EnsureBuilt();
    // A wait of zero seconds just polls, so a bake still running does not hold up the frame.
    Impl& m = *impl_;
    // A bake in the background that has finished: adopt it if it is still for this mesh.
    if (m.carving.valid() && m.carving.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        // get() also makes carving invalid, which opens the way for the next bake.
        std::vector<uint8_t> data = m.carving.get();
        NavMeshSurface* surface = m.carvingSurface;
        m.carvingSurface = nullptr;
        // If the surface was removed or another one's mesh took over, the result is dropped.
        bool current = surface && surface == m.meshSurface;
        // Empty data is how the background task reports a failed bake.
        if (current && !data.empty()) {
            NavMeshBuildSettings settings = m.settings;
            // Saved because Install clears meshScene through FreeMesh.
            Scene* scene = m.meshScene;
            KeepAgentsInPlace(m);
            if (m.Install(data)) {
                WriteCache(Files::Join(Files::PersistentDataPath(), "navcache"),
                           Files::Join(Files::Join(Files::PersistentDataPath(), "navcache"),
                                       fmt::format("{:016x}.navmesh", m.carvingKey)),
                           m.carvingKey, data);
                m.meshScene = scene;
                m.Adopt(surface, settings);
                m.meshHasObstacles = true;
                ++m.carveCount;
            }
        } else if (current) {
            Log::Warn("Navigation mesh of {}: the obstacles could not be carved in", surface->GetTransform()->Path());
        }
    }
    if (!m.mesh || !m.meshSurface || m.carving.valid()) return;
    if (!m.obstaclesDirty && !ObstaclesMoved(m.obstacles)) return;
    m.obstaclesDirty = false;
    // Poses are recorded before the geometry is collected, so an obstacle that moves during the
    // bake shows up as changed afterwards.
    for (NavMeshObstacle* o : m.obstacles) o->carvedPose_ = o->GetTransform()->PoseVersion();
    // With no obstacles now and none in the mesh there is nothing to cut or restore.
    if (m.obstacles.empty() && !m.meshHasObstacles) return;
    NavMeshSurface* surface = m.meshSurface;
    NavMeshGeometry geometry;
    // Once the last obstacle is gone this is the plain geometry again, whose key matches the file
    // BuildSurface uses.
    surface->CollectGeometry(geometry, !m.obstacles.empty());
    NavMeshBuildSettings settings;
    surface->GetSettings(settings);
    uint64_t key = NavMeshBuilder::Hash(geometry, settings);
    std::string directory = Files::Join(Files::PersistentDataPath(), "navcache");
    std::string file = Files::Join(directory, fmt::format("{:016x}.navmesh", key));
    std::vector<uint8_t> data;
    // The same layout again (a reload, an undo, no obstacle left): read, do not bake.
    bool ready = ReadCache(file, key, data);
    // Shipped files are looked up only for a layout without obstacles.
    if (!ready && m.obstacles.empty()) {
        std::string shippedFile = Files::Join(Files::AssetsPath(), fmt::format("navmesh/{:016x}.navmesh", key));
        ready = useShippedMeshes && ReadCache(shippedFile, key, data);
    }
    // This bake runs on the calling thread and holds up the frame until it is done.
    if (!ready && (!carveInBackground || Application::isHeadless)) {
        std::string error;
        ready = NavMeshBuilder::Bake(geometry, settings, data, error);
        if (ready) WriteCache(directory, file, key, data);
        else Log::Warn("Navigation mesh of {}: the obstacles could not be carved in: {}", surface->GetTransform()->Path(), error);
    }
    if (ready) {
        Scene* scene = m.meshScene;
        KeepAgentsInPlace(m);
        if (m.Install(data)) {
            m.meshScene = scene;
            m.Adopt(surface, settings);
            m.meshHasObstacles = !m.obstacles.empty();
            ++m.carveCount;
        }
        return;
    }
    m.carvingKey = key;
    m.carvingSurface = surface;
    // The task owns its geometry and a copy of the settings and touches no scene object or Impl
    // state, so the scene may change or unload while it runs.
    m.carving = std::async(std::launch::async, [geometry = std::move(geometry), settings] {
        std::vector<uint8_t> out;
        std::string error;
        if (!NavMeshBuilder::Bake(geometry, settings, out, error)) out.clear();
        return out;
    });
}

// Only notes the change; the mesh is cut in a later FrameStart, so several obstacles added
// together share one bake.
void NavigationSystem::AddObstacle(NavMeshObstacle* obstacle) {
    Impl& m = *impl_;
    if (obstacle->registered_) return;
    obstacle->registered_ = true;
    m.obstacles.push_back(obstacle);
    m.obstaclesDirty = true;
}

void NavigationSystem::RemoveObstacle(NavMeshObstacle* obstacle) {
    Impl& m = *impl_;
    if (!obstacle->registered_) return;
    obstacle->registered_ = false;
    std::erase(m.obstacles, obstacle);
    m.obstaclesDirty = true;
}

// Covers a running bake as well as changes still waiting; without a mesh, waiting changes do not
// count.
bool NavigationSystem::IsCarving() const {
    const Impl& m = *impl_;
    return m.carving.valid() || (m.mesh && (m.obstaclesDirty || ObstaclesMoved(m.obstacles)));
}

int NavigationSystem::CarveCount() const { return impl_->carveCount; }

// Completes a successful Install: records whose mesh it is and refills the crowd.
void NavigationSystem::Impl::Adopt(NavMeshSurface* surface, const NavMeshBuildSettings& s) {
    settings = s;
    meshSurface = surface;
    if (!meshScene) meshScene = surface->GetGameObject()->GetScene();
    // Install has just set crowdCapacity to 0, so the crowd starts from 64 and doubles as far as
    // the agents need.
    RebuildCrowd(std::max(crowdCapacity, kFirstCrowdCapacity), s.agentRadius);
}

// The three passes must keep this order: all agents are brought up to date before the shared step,
// and results are written back after it.
void NavigationSystem::AfterUpdate() {
    EnsureBuilt();
    Impl& m = *impl_;
    float dt = Time::deltaTime;
    // With time stopped, transforms and crowd stay as they are; moves made meanwhile are picked up
    // by the next pass that runs.
    if (!m.crowd || dt <= 0.0f) return;
    for (NavMeshAgent* a : m.agents) m.PrepareAgent(a);
    m.crowd->update(dt, nullptr);
    for (NavMeshAgent* a : m.agents) m.ApplyAgent(a, dt);
}

// Must run while the scene's objects still exist, since it asks each one for its scene.
void NavigationSystem::SceneUnloading(Scene* scene) {
    Impl& m = *impl_;
    std::erase_if(m.surfaces, [&](NavMeshSurface* s) { return s->GetGameObject()->GetScene() == scene; });
    if (m.pendingBuild && m.pendingBuild->GetGameObject()->GetScene() == scene) m.pendingBuild = nullptr;
    // The scene's obstacles go with it, whatever order its objects are torn down in.
    std::erase_if(m.obstacles, [&](NavMeshObstacle* o) {
        bool gone = o->GetGameObject()->GetScene() == scene;
        // Makes a later RemoveObstacle for the same object return at once.
        if (gone) o->registered_ = false;
        return gone;
    });
    if (m.meshScene == scene) m.FreeMesh();
}

void NavigationSystem::AddSurface(NavMeshSurface* surface) {
    Impl& m = *impl_;
    if (std::find(m.surfaces.begin(), m.surfaces.end(), surface) == m.surfaces.end()) m.surfaces.push_back(surface);
    // Building is put off until EnsureBuilt. If several surfaces are enabled before that, only the
    // last one is built.
    if (surface->buildOnEnable) m.pendingBuild = surface;
}

void NavigationSystem::RemoveSurface(NavMeshSurface* surface) {
    Impl& m = *impl_;
    std::erase(m.surfaces, surface);
    if (m.pendingBuild == surface) m.pendingBuild = nullptr;
    // Clearing meshSurface here also makes FrameStart drop a background bake still running for
    // this surface.
    if (m.meshSurface == surface) m.FreeMesh();
}

// Builds synchronously from the static geometry alone; obstacles are cut in by the next
// FrameStart.
bool NavigationSystem::BuildSurface(NavMeshSurface* surface) {
    Impl& m = *impl_;
    // Cleared before the work starts, so a build that fails is not repeated by each EnsureBuilt.
    if (m.pendingBuild == surface) m.pendingBuild = nullptr;
    NavMeshGeometry geometry;
    surface->CollectGeometry(geometry);
    NavMeshBuildSettings settings;
    surface->GetSettings(settings);
    uint64_t key = NavMeshBuilder::Hash(geometry, settings);
    std::string directory = Files::Join(Files::PersistentDataPath(), "navcache");
    std::string file = Files::Join(directory, fmt::format("{:016x}.navmesh", key));
    surface->cacheFile_ = file;
    surface->lastError_.clear();

    // Agents stay where they are while the mesh under them is replaced.
    for (NavMeshAgent* a : m.agents) {
        // Must come before the first Install below, which frees the crowd and its positions.
        const dtCrowdAgent* ag = m.CrowdAgent(a);
        if (ag && a->updatePosition) a->GetTransform()->SetPosition(ToVector(ag->npos) + Vec3::up * a->baseOffset);
    }

    std::vector<uint8_t> data;
    // A file that reads well but is refused by Detour counts as a miss too, and the next source is
    // tried.
    bool fromCache = ReadCache(file, key, data) && m.Install(data);
    // Meshes baked ahead and shipped with the assets, named by the same key: a scene
    // whose geometry changed since simply misses and bakes as before.
    bool shipped = false;
    if (!fromCache && useShippedMeshes) {
        std::string shippedFile = Files::Join(Files::AssetsPath(), fmt::format("navmesh/{:016x}.navmesh", key));
        shipped = ReadCache(shippedFile, key, data) && m.Install(data);
        if (shipped) surface->cacheFile_ = shippedFile;
    }
    if (!fromCache && !shipped) {
        std::string error;
        if (!NavMeshBuilder::Bake(geometry, settings, data, error) || !m.Install(data)) {
            // Bake succeeded but Install did not, so there is no message from the builder.
            if (error.empty()) error = "the baked data was refused";
            surface->lastResult_ = NavMeshSurface::BuildResult::Failed;
            surface->lastError_ = error;
            Log::Warn("Navigation mesh of {} not built: {}", surface->GetTransform()->Path(), error);
            // Only this surface's own outdated mesh is dropped; one built from another surface
            // stays in use.
            if (m.meshSurface == surface) m.FreeMesh();
            return false;
        }
        // Written after Install has accepted the data, so a refused bake does not reach the cache.
        WriteCache(directory, file, key, data);
    }
    m.settings = settings;
    m.meshScene = surface->GetGameObject()->GetScene();
    m.meshSurface = surface;
    m.RebuildCrowd(std::max(m.crowdCapacity, kFirstCrowdCapacity), settings.agentRadius);
    m.meshHasObstacles = false;
    // The mesh just installed has no obstacles cut out, so the next FrameStart must carve even if
    // none of them moved.
    if (!m.obstacles.empty()) m.obstaclesDirty = true;
    surface->lastResult_ = fromCache ? NavMeshSurface::BuildResult::FromCache
                           : shipped ? NavMeshSurface::BuildResult::Shipped
                                     : NavMeshSurface::BuildResult::Baked;
    return true;
}

void NavigationSystem::EnsureBuilt() {
    if (NavMeshSurface* s = impl_->pendingBuild) BuildSurface(s);
}

bool NavigationSystem::HasMesh() const { return impl_->mesh != nullptr; }

void NavigationSystem::AddAgent(NavMeshAgent* agent) {
    Impl& m = *impl_;
    if (agent->registered_) return;
    agent->registered_ = true;
    // The agent's place in the list, kept so that RemoveAgent needs no search.
    agent->listIndex_ = static_cast<int>(m.agents.size());
    m.agents.push_back(agent);
    agent->writtenPose_ = agent->GetTransform()->PoseVersion();
    // With a build waiting, placement is left to RebuildCrowd, which adds all registered agents to
    // the new mesh.
    if (!m.pendingBuild) m.PlaceAgent(agent);
}

void NavigationSystem::RemoveAgent(NavMeshAgent* agent) {
    Impl& m = *impl_;
    if (!agent->registered_) return;
    m.UnplaceAgent(agent);
    int i = agent->listIndex_;
    // The last agent fills the gap, so removal takes constant time but changes the order: removing
    // A from A, B, C leaves C, B. If the agent is itself the last, it is copied onto itself, and
    // its index is reset to -1 only afterwards.
    m.agents[i] = m.agents.back();
    m.agents[i]->listIndex_ = i;
    m.agents.pop_back();
    agent->listIndex_ = -1;
    agent->registered_ = false;
}

int NavigationSystem::CrowdCapacity() const { return impl_->crowdCapacity; }
int NavigationSystem::AgentsOnMesh() const { return impl_->agentsOnMesh; }
dtNavMesh* NavigationSystem::DetourMesh() const { return impl_->mesh; }

}  // namespace gn
