/*
 * Advances each unfinished load by up to 16 top-level entries at the end of a frame, and queues
 * the swap once the scene is built and activation is allowed.
 */
#include "platform/core/SceneLoadingSystem.h"

#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"

namespace gn {

void SceneLoadingSystem::EndOfFrame() {
    // One slice of work per frame, so a loading screen keeps drawing.
    auto ops = operations;
    for (auto& op : ops) {
        if (op->isDone) continue;
        if (op->loader_->Step(16)) {
            op->progress = 0.9f;
            // A built scene waits here at 0.9, checked again each frame; activationQueued_ keeps
            // the swap from being queued twice.
            if (op->allowSceneActivation && !op->activationQueued_) {
                op->activationQueued_ = true;
                // The queued callback doesn't keep the operation alive; if it has gone, nothing is
                // activated.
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
