// The particle systems worth drawing this frame (enabled, with live particles), found
// once per frame with their boxes (which walk every particle) and handed to each
// camera's queue.
#pragma once
#include <vector>

#include "platform/Bounds.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"

namespace gn {

class ParticleSystem;
class RenderQueue;

class ParticleDrawing {
public:
    void Gather();
    void Collect(const Frustum& frustum, int cullingMask, RenderQueue& queue) const;
    size_t Count() const { return systems_.size(); }

private:
    struct Gathered {
        Ref<ParticleSystem> system;
        Bounds bounds;
    };
    std::vector<Gathered> systems_;
};

}  // namespace gn
