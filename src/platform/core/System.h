#pragma once

namespace gn {

class Scene;

// A platform service ticked by the frame loop (physics, animation, rendering...).
class System {
public:
    virtual ~System() = default;
    virtual void FrameStart() {}
    virtual void FixedStep() {}
    virtual void AfterUpdate() {}
    virtual void Render() {}
    virtual void EndOfFrame() {}
    virtual void SceneUnloading(Scene* scene) {}
    // Lower runs first within a phase.
    virtual int Order() const { return 0; }
};

}  // namespace gn
