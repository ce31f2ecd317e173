// bake-navmesh: bakes the navigation mesh of every scene that has one and ships it in
// assets/navmesh/, named by the key the game looks it up by (a hash of the scene's walkable
// geometry and bake settings), so a first start need not bake. With --check it bakes into
// a scratch folder and fails when a shipped mesh is missing or no longer matches a scene.
//   bake-navmesh            rewrite assets/navmesh/ from the scenes
//   bake-navmesh --check    exit 1 if assets/navmesh/ is stale
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <unistd.h>

#include "platform/Application.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/core/AssetError.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/navigation/NavigationSystem.h"

namespace fs = std::filesystem;
using namespace gn;

namespace {

std::set<std::string> MeshFiles(const fs::path& dir) {
    std::set<std::string> out;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".navmesh") out.insert(e.path().filename().string());
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Bakes and ships the scenes' navigation meshes"};
    bool check = false;
    std::string assets;
    cli.add_flag("--check", check, "Fail if the shipped meshes are missing or stale");
    cli.add_option("--assets-dir", assets, "The assets folder (default: the checkout's)");
    CLI11_PARSE(cli, argc, argv);
    if (!assets.empty()) Files::SetAssetsPath(assets);

    fs::path scratch = fs::temp_directory_path() / ("bake-navmesh-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    Files::SetPersistentDataPath(scratch.string());
    Files::SetConfigPath(scratch.string());
    Log::SetQuiet(true);
    Settings::Reload();
    Application::isHeadless = true;
    NavigationSystem::useShippedMeshes = false;

    std::vector<std::string> scenes;
    for (auto& e : fs::directory_iterator(fs::path(Files::AssetsPath()) / "scenes"))
        if (e.path().extension() == ".json") scenes.push_back(e.path().stem().string());
    std::sort(scenes.begin(), scenes.end());

    fs::path cache = scratch / "navcache";
    std::map<std::string, std::string> sceneOf;  // mesh file -> scene
    int status = 0;
    for (const std::string& name : scenes) {
        std::set<std::string> before = MeshFiles(cache);
        try {
            Time::Reset();
            Random::InitState(1);
            World world;
            SceneManager::LoadSceneNow(name);
            world.Frame(1.0f / 60.0f);
            world.GetSystem<NavigationSystem>().EnsureBuilt();
        } catch (const AssetError& e) {
            std::fprintf(stderr, "bake-navmesh: %s\n", e.what());
            status = 2;
            continue;
        }
        for (const std::string& f : MeshFiles(cache))
            if (!before.count(f)) sceneOf[f] = name;
    }

    fs::path shipped = fs::path(Files::AssetsPath()) / "navmesh";
    std::set<std::string> have = MeshFiles(shipped);
    if (check) {
        for (auto& [file, scene] : sceneOf)
            if (!have.count(file) || Files::ReadAllBytes((shipped / file).string()) != Files::ReadAllBytes((cache / file).string())) {
                std::fprintf(stderr, "bake-navmesh: the mesh of scene %s (%s) is not shipped; run build/tools/bake-navmesh\n",
                             scene.c_str(), file.c_str());
                status = status ? status : 1;
            }
        for (const std::string& file : have)
            if (!sceneOf.count(file)) {
                std::fprintf(stderr, "bake-navmesh: assets/navmesh/%s belongs to no scene; run build/tools/bake-navmesh\n",
                             file.c_str());
                status = status ? status : 1;
            }
    } else if (status == 0) {
        fs::create_directories(shipped);
        for (const std::string& file : have)
            if (!sceneOf.count(file)) fs::remove(shipped / file);
        for (auto& [file, scene] : sceneOf) {
            fs::copy_file(cache / file, shipped / file, fs::copy_options::overwrite_existing);
            std::printf("%s: %s\n", scene.c_str(), file.c_str());
        }
    }
    std::error_code ec;
    fs::remove_all(scratch, ec);
    return status;
}
