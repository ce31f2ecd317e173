// The raw baseline the navigation and zombie benchmarks compare against: DetourCrowd
// agents chasing a moving target, driven straight through the library, with one
// kinematic Bullet capsule per agent among static boxes and rays cast each frame.
#pragma once
#include <benchmark/benchmark.h>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Math.h"

namespace gn::bench {

// What one RunRawChase call needs. The three pointers are borrowed, so their owner must outlive
// the call. boxes and rays are dereferenced even when withPhysics is false, so they may be empty
// but not null, and targetAt has to be set because each step calls it.
struct RawChase {
    dtNavMesh* mesh = nullptr;
    const std::vector<std::pair<Vector3, Vector3>>* boxes = nullptr;  // position, size
    const std::vector<std::pair<Vector3, Vector3>>* rays = nullptr;   // origin, direction
    std::vector<Vector3> starts;
    std::function<Vector3(int frame)> targetAt;
    bool withPhysics = true;            // false: navigation only, no bodies or rays
    bool refreshParameters = false;     // hand the agent parameters over every frame
    float frame = 1.0f / 60.0f;
    float rayLength = 30.0f;
    unsigned char crowdFlags = 0;
};

// Runs the chase for the benchmark's iterations (after 120 frames of warm-up) and
// returns the agents' mean distance from the target at the end.
inline float RunRawChase(benchmark::State& state, const RawChase& c) {
    auto toVector = [](const float* p) { return Vector3{p[0], p[1], p[2]}; };
    dtCrowd* crowd = dtAllocCrowd();
    // Room for 512 agents, or more when starts is longer, so addAgent has a slot for each start.
    // The 0.5 is the largest agent radius the crowd accounts for and must not fall below p.radius.
    crowd->init(std::max<int>(512, static_cast<int>(c.starts.size())), 0.5f, c.mesh);
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    query->init(c.mesh, 4096);
    const dtQueryFilter* filter = crowd->getFilter(0);
    dtCrowdAgentParams p{};
    p.radius = 0.4f;
    p.height = 2.0f;
    p.maxAcceleration = 8.0f;
    p.maxSpeed = 4.0f;
    // Both ranges scale with the radius: 0.4 * 12 = 4.8 m for neighbours and walls, 0.4 * 30 = 12
    // m for path shortcuts.
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = c.crowdFlags;
    std::vector<int> ids;
    for (const Vector3& start : c.starts) ids.push_back(crowd->addAgent(&start.x, &p));
    std::vector<Vector3> positions(ids.size());
    for (size_t i = 0; i < ids.size(); ++i) positions[i] = toVector(crowd->getAgent(ids[i])->npos);

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld physics(&dispatcher, &broadphase, &solver, &config);
    physics.setGravity({0, -9.81f, 0});
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    auto addBody = [&](btCollisionShape* shape, const Vector3& at, bool kinematic) {
        // Mass 0 keeps forces from moving the body. With no motion state, Bullet takes the pose
        // from the start transform and later from setWorldTransform.
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape);
        info.m_startWorldTransform.setIdentity();
        info.m_startWorldTransform.setOrigin({at.x, at.y, at.z});
        auto body = std::make_unique<btRigidBody>(info);
        if (kinematic) {
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            body->setActivationState(DISABLE_DEACTIVATION);
        }
        physics.addRigidBody(body.get());
        bodies.push_back(std::move(body));
    };
    for (auto& [position, size] : *c.boxes) {
        // Bullet wants half extents, so a 100 x 1 x 100 block becomes 50 x 0.5 x 50.
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f));
        addBody(shapes.back().get(), position, false);
    }
    // The height argument covers only the part between the round ends: 1.2 + 2 * 0.4 gives the
    // agent's 2 m. All capsules share this one shape.
    shapes.push_back(std::make_unique<btCapsuleShape>(0.4f, 2.0f - 0.8f));
    // Capsules follow the boxes in bodies, so agent i owns bodies[firstCapsule + i].
    const size_t firstCapsule = bodies.size();
    if (c.withPhysics)
        for (const Vector3& p0 : positions) addBody(shapes.back().get(), p0 + Vector3(0, 1, 0), true);
    double accumulator = 0.0;
    const float extents[3] = {1, 2, 1};
    int frame = 0;
    // One frame: the rays meet the capsules where the previous step left them, then the crowd
    // moves, then the physics catches up.
    auto step = [&] {
        int hits = 0;
        for (auto& [origin, direction] : *c.rays) {
            if (!c.withPhysics) break;
            btVector3 from(origin.x, origin.y, origin.z);
            btVector3 to = from + btVector3(direction.x, direction.y, direction.z).normalized() * c.rayLength;
            btCollisionWorld::ClosestRayResultCallback result(from, to);
            physics.rayTest(from, to, result);
            hits += result.hasHit();
        }
        benchmark::DoNotOptimize(hits);
        Vector3 target = c.targetAt(frame++), onMesh;
        dtPolyRef ref = 0;
        // extents are half sizes, so the search box is 2 x 4 x 2 m. If it holds no polygon, ref
        // stays 0 and the agents keep their earlier targets.
        query->findNearestPoly(&target.x, extents, filter, &ref, &onMesh.x);
        if (ref) {
            for (int id : ids) {
                dtCrowdAgent* ag = crowd->getEditableAgent(id);
                // Slide a valid plan's end along with the target; plan again otherwise.
                if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && !ag->partial && ag->targetRef &&
                    dtVdist(ag->targetPos, &onMesh.x) < 2.0f && ag->corridor.moveTargetPosition(&onMesh.x, query, filter) &&
                    std::hypot(ag->corridor.getTarget()[0] - onMesh.x, ag->corridor.getTarget()[2] - onMesh.z) < 0.01f) {
                    // moveTargetPosition changed only the corridor. The agent's own target must
                    // follow, since the next frame's 2 m test measures from targetPos.
                    ag->targetRef = ag->corridor.getLastPoly();
                    dtVcopy(ag->targetPos, ag->corridor.getTarget());
                } else {
                    crowd->requestMoveTarget(id, ref, &onMesh.x);
                }
            }
        }
        if (c.refreshParameters)
            for (int id : ids) crowd->updateAgentParameters(id, &p);
        crowd->update(c.frame, nullptr);
        for (size_t i = 0; i < ids.size(); ++i) positions[i] = toVector(crowd->getAgent(ids[i])->npos);
        // Physics runs in 0.02 s slices whatever the frame length: at 1/60 s the first frame takes
        // none and the next five take one each, 5 * 0.02 = 6 / 60. The 1e-7 keeps rounding from
        // delaying a slice that is due.
        for (accumulator += c.frame; c.withPhysics && accumulator + 1e-7 >= 0.02; accumulator -= 0.02) {
            for (size_t i = 0; i < positions.size(); ++i) {
                btTransform pose;
                pose.setIdentity();
                pose.setOrigin({positions[i].x, positions[i].y + 1.0f, positions[i].z});
                bodies[firstCapsule + i]->setWorldTransform(pose);
            }
            // With 0 substeps Bullet advances by exactly the time passed, without a clock of its
            // own.
            physics.stepSimulation(0.02f, 0, 0.02f);
        }
    };
    for (int i = 0; i < 120; ++i) step();
    for (auto _ : state) step();
    float gap = 0.0f;
    const Vector3 end = c.targetAt(frame);
    for (const Vector3& pos : positions) gap += glm::distance(pos, end) / static_cast<float>(positions.size());
    // bodies is declared after physics and so is destroyed first; the world must let go of them
    // before that.
    for (auto& b : bodies) physics.removeRigidBody(b.get());
    dtFreeNavMeshQuery(query);
    dtFreeCrowd(crowd);
    return gap;
}

}  // namespace gn::bench
