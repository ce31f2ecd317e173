/*
 * Gives each test a world of its own by pointing the data and config paths at a new temporary
 * folder and resetting settings, application state, time and random numbers. Scenes and objects
 * then live in that world, and time passes only when a step method runs frames of the fixed delta.
 */
#include "support/HeadlessWorld.h"

#include <filesystem>
#include <random>

#include "platform/Application.h"
#include "platform/Files.h"
#include "platform/Settings.h"
#include "platform/core/Random.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace gn::test {

std::string MakeTempDir(const std::string& prefix) {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto dir = base / (prefix + "-" + std::to_string(rd()));
        std::error_code ec;
        // The call returns false when the folder already exists, so another random number is drawn
        // and two tests never share a folder.
        if (std::filesystem::create_directory(dir, ec)) return dir.string();
    }
}

HeadlessWorld::HeadlessWorld(float frameDelta) : frameDelta_(frameDelta) {
    previousData_ = Files::PersistentDataPath();
    previousConfig_ = Files::ConfigPath();
    dataDir_ = MakeTempDir("gravenight-test");
    Files::SetPersistentDataPath(dataDir_);
    Files::SetConfigPath(dataDir_);
    // Has to follow the new config path, so that the settings come from the empty folder and not
    // from the user's own.
    Settings::Reload();
    Application::ResetForTests();
    Application::isHeadless = true;
    Time::Reset();
    Random::InitState(1);
    world_ = std::make_unique<World>();
}

HeadlessWorld::~HeadlessWorld() {
    // The world goes first, while the paths still point at the temporary folder, so anything it
    // writes on the way out lands there.
    world_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
    Files::SetPersistentDataPath(previousData_);
    Files::SetConfigPath(previousConfig_);
    Time::Reset();
}

GameObject* HeadlessWorld::Create(const std::string& name, GameObject* parent) {
    GameObject* g = GameObject::Create(name);
    if (parent) g->GetTransform()->SetParent(parent->GetTransform(), false);
    return g;
}

void HeadlessWorld::LoadScene(const std::string& nameOrPath) {
    if (nameOrPath.size() > 5 && nameOrPath.substr(nameOrPath.size() - 5) == ".json") {
        Scene* s = SceneLoader::LoadFile(nameOrPath, std::filesystem::path(nameOrPath).stem().string());
        world_->RunScene(s);
    } else {
        SceneManager::LoadSceneNow(nameOrPath);
    }
}

void HeadlessWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) world_->Frame(frameDelta_);
}

bool HeadlessWorld::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        // Checked before each frame and once more after the last, so a condition that already
        // holds costs no frame.
        if (done()) return true;
        world_->Frame(frameDelta_);
    }
    return done();
}

void HeadlessWorld::StepSeconds(float seconds) {
    // Rounds up to whole frames: at 1/60, 0.51 seconds is 30.6 frames and runs 31. The small
    // subtraction keeps a float error just above 30 from adding a frame.
    int frames = static_cast<int>(std::ceil(seconds / frameDelta_ - 1e-4f));
    Step(frames);
}

void HeadlessWorld::TapKey(const std::string& key) {
    // The frame between press and release lets the game see the key held; the second lets it see
    // the release.
    Input::PressKey(key);
    Step();
    Input::ReleaseKey(key);
    Step();
}

void HeadlessWorld::TapButton(const std::string& button) {
    Input::ControllerButton(button, true);
    Step();
    Input::ControllerButton(button, false);
    Step();
}

}  // namespace gn::test
