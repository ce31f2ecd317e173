// A headless world for component and scene tests: builds objects in code or loads a
// scene file, steps frames with a fixed delta, and captures the log.
#pragma once
#include <memory>
#include <string>

#include "platform/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace gn::test {

class HeadlessWorld {
public:
    explicit HeadlessWorld(float frameDelta = 1.0f / 60.0f);
    ~HeadlessWorld();

    World& GetWorld() { return *world_; }
    GameObject* Create(const std::string& name, GameObject* parent = nullptr);
    // Loads assets/scenes/<name>.json (or a file path ending in .json) and runs it.
    void LoadScene(const std::string& nameOrPath);
    void Step(int frames = 1);
    // Steps until the predicate holds or the frame limit passes; returns whether it held.
    bool StepUntil(const std::function<bool()>& done, int maxFrames);
    void StepSeconds(float seconds);
    // A quick tap: the key (or the controller's button) down for one frame and up for the next.
    void TapKey(const std::string& key);
    void TapButton(const std::string& button);
    float FrameDelta() const { return frameDelta_; }
    Log::Capture& GetLog() { return log_; }
    // A fresh temporary directory used as the data and config directory.
    const std::string& DataDir() const { return dataDir_; }

private:
    std::unique_ptr<World> world_;
    float frameDelta_;
    Log::Capture log_;
    std::string dataDir_;
    std::string previousData_, previousConfig_;
};

// A new empty directory under the system's temporary folder.
std::string MakeTempDir(const std::string& prefix);

}  // namespace gn::test
