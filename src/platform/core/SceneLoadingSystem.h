// Drives the scene loads SceneManager::LoadSceneAsync starts, a slice of work a frame.
#pragma once
#include <memory>
#include <vector>

#include "platform/core/System.h"

namespace gn {

class AsyncOperation;

class SceneLoadingSystem : public System {
public:
    void EndOfFrame() override;
    int Order() const override { return 1000; }
    std::vector<std::shared_ptr<AsyncOperation>> operations;
};

}  // namespace gn
