// Scene changes. LoadScene replaces the active scene at the end of the frame;
// LoadSceneAsync builds the scene over several frames, holding at progress 0.9 until
// allowSceneActivation is set, then swaps it in at the end of that frame.
#pragma once
#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/World.h"

namespace gn {

class SceneLoader;

class AsyncOperation {
public:
    float progress = 0.0f;
    bool isDone = false;
    bool allowSceneActivation = true;
    const std::string& SceneName() const { return name_; }

private:
    friend class SceneManager;
    friend class SceneLoadingSystem;
    std::string name_;
    std::unique_ptr<SceneLoader> loader_;
    bool activationQueued_ = false;
};

class SceneManager {
public:
    // Throws AssetError (at the end of the frame) for an unknown or broken scene.
    static void LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Loads and activates at once (start-up and tests).
    static void LoadSceneNow(const std::string& name);
    static Scene* ActiveScene();
    static std::string ActiveSceneName();

    static inline Event<Scene*> OnSceneLoaded;
    static inline Event<Scene*> OnSceneUnloaded;

private:
    friend class SceneLoadingSystem;
    static void Activate(Scene* scene);
};

}  // namespace gn
