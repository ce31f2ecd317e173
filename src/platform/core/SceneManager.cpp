/*
 * Swaps scenes by way of SceneLoader. Both deferred loads check that the scene exists at the call;
 * LoadScene then does all its work at the end of the frame, while LoadSceneAsync hands an
 * operation to SceneLoadingSystem. Both end in Activate.
 */
#include "platform/core/SceneManager.h"

#include "platform/Log.h"
#include "platform/core/AssetError.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneLoadingSystem.h"

namespace gn {

void SceneManager::Activate(Scene* scene) {
    World* w = World::Current();
    Scene* old = w->ActiveScene();
    // The name is copied before RunScene, so the old scene isn't touched afterwards.
    std::string oldName = old ? old->Name() : "";
    w->RunScene(scene);
    if (!oldName.empty()) {
        // Listeners get a temporary scene with only the name, valid just during the call.
        Scene unloaded(oldName, false);
        OnSceneUnloaded.Invoke(&unloaded);
    }
    OnSceneLoaded.Invoke(w->ActiveScene());
}

void SceneManager::LoadSceneNow(const std::string& name) {
    SceneLoader loader(name);
    while (!loader.Step(1 << 20)) {
    }
    // Ownership is given up first, so the loader's destructor won't discard the scene now running.
    loader.Release();
    Activate(loader.Result());
}

void SceneManager::LoadScene(const std::string& name) {
    if (!SceneLoader::SceneExists(name)) throw AssetError(SceneLoader::ScenePath(name), "", "unknown scene \"" + name + "\"");
    World::Current()->AtEndOfFrame([name] { LoadSceneNow(name); });
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!SceneLoader::SceneExists(name)) throw AssetError(SceneLoader::ScenePath(name), "", "unknown scene \"" + name + "\"");
    auto op = std::make_shared<AsyncOperation>();
    op->name_ = name;
    op->loader_ = std::make_unique<SceneLoader>(name);
    World::Current()->GetSystem<SceneLoadingSystem>().operations.push_back(op);
    return op;
}

Scene* SceneManager::ActiveScene() { return World::Current()->ActiveScene(); }

std::string SceneManager::ActiveSceneName() {
    Scene* s = ActiveScene();
    return s ? s->Name() : std::string();
}

}  // namespace gn
