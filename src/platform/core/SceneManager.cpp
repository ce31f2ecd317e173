#include "platform/core/SceneManager.h"

#include "platform/Log.h"
#include "platform/core/SceneLoader.h"

namespace gn {

void SceneManager::Activate(Scene* scene) {
    World* w = World::Current();
    Scene* old = w->ActiveScene();
    std::string oldName = old ? old->Name() : "";
    w->RunScene(scene);
    if (!oldName.empty()) {
        Scene unloaded(oldName, false);
        OnSceneUnloaded.Invoke(&unloaded);
    }
    OnSceneLoaded.Invoke(w->ActiveScene());
}

void SceneManager::LoadSceneNow(const std::string& name) {
    SceneLoader loader(name);
    while (!loader.Step(1 << 20)) {
    }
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

void SceneLoadingSystem::EndOfFrame() {
    // One slice of work per frame, so a loading screen keeps drawing.
    auto ops = operations;
    for (auto& op : ops) {
        if (op->isDone) continue;
        if (op->loader_->Step(16)) {
            op->progress = 0.9f;
            if (op->allowSceneActivation && !op->activationQueued_) {
                op->activationQueued_ = true;
                std::weak_ptr<AsyncOperation> weak = op;
                World::Current()->AtEndOfFrame([weak] {
                    auto o = weak.lock();
                    if (!o) return;
                    Scene* scene = o->loader_->Result();
                    o->loader_->Release();
                    SceneManager::Activate(scene);
                    o->progress = 1.0f;
                    o->isDone = true;
                });
            }
        } else {
            op->progress = op->loader_->Progress();
        }
    }
    std::erase_if(operations, [](auto& o) { return o->isDone; });
}

}  // namespace gn
