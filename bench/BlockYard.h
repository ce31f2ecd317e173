// The ground both the navigation and the zombie benchmarks run on: 100 x 100 m with 40
// box blocks, baked once into a navigation mesh, and 300 rays spread over it. The world
// keeps its data (the navigation cache) in a temporary directory removed at the end.
#pragma once
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/Files.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"

namespace gn::bench {

struct BlockYard {
    static constexpr int kObstacles = 40;
    static constexpr int kRays = 300;

    std::unique_ptr<World> world;
    std::string dataDir;
    std::vector<std::pair<Vector3, Vector3>> boxes;  // position, size
    std::vector<std::pair<Vector3, Vector3>> rays;   // origin, direction
    std::mt19937 rng{7};
    std::uniform_real_distribution<float> where{-45.0f, 45.0f};

    // name: tells the temporary directories apart; layer: the blocks' layer, if not Default.
    BlockYard(const char* name, const char* layer = nullptr) {
        dataDir = (std::filesystem::temp_directory_path() / ("gravenight-bench-" + std::string(name) + "-" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(dataDir);
        Files::SetPersistentDataPath(dataDir);
        world = std::make_unique<World>();
        boxes.push_back({{0, -0.5f, 0}, {100, 1, 100}});
        std::uniform_real_distribution<float> extent(1.5f, 5.0f);
        for (int i = 0; i < kObstacles; ++i) boxes.push_back({{where(rng), 1.0f, where(rng)}, {extent(rng), 2.0f, extent(rng)}});
        for (auto& [position, scale] : boxes) {
            GameObject* box = GameObject::Create("Block");
            if (layer) box->SetLayer(Layers::NameToLayer(layer));
            box->GetTransform()->SetPosition(position);
            box->GetTransform()->SetLocalScale(scale);
            box->AddComponent<BoxCollider>();
        }
        auto* surface = GameObject::Create("NavMesh")->AddComponent<NavMeshSurface>();
        surface->buildOnEnable = false;
        if (!surface->BuildNavMesh()) std::abort();
        std::uniform_real_distribution<float> angle(0.0f, 2.0f * Mathf::Pi);
        for (int i = 0; i < kRays; ++i) {
            float a = angle(rng);
            rays.emplace_back(Vector3(where(rng), 1.0f, where(rng)), Vector3(std::cos(a), -0.02f, std::sin(a)));
        }
    }
    ~BlockYard() {
        world.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    BlockYard(const BlockYard&) = delete;
    BlockYard& operator=(const BlockYard&) = delete;
    dtNavMesh* mesh() { return world->GetSystem<NavigationSystem>().DetourMesh(); }
};

// The player runs round a circle through the blocks, slower than the zombies.
inline Vector3 PlayerAt(int frame, float frameSeconds) {
    float a = frame * frameSeconds * 0.1f;
    return {30.0f * std::cos(a), 0.0f, 30.0f * std::sin(a)};
}

// The same spread of starting points on the mesh for every run.
inline std::vector<Vector3> ZombieStarts(int count) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> where(-48.0f, 48.0f);
    std::vector<Vector3> out;
    while (static_cast<int>(out.size()) < count) {
        NavMeshHit hit;
        if (NavMesh::SamplePosition({where(rng), 0, where(rng)}, hit, 0.5f, NavMesh::AllAreas)) out.push_back(hit.position);
    }
    return out;
}

inline int CastRays(const BlockYard& yard, float length) {
    int hits = 0;
    RaycastHit hit;
    for (auto& [origin, direction] : yard.rays) hits += Physics::Raycast(origin, direction, hit, length);
    return hits;
}

}  // namespace gn::bench
