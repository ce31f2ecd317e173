// The particle systems worth drawing this frame (enabled, with live particles), found
// once per frame and handed to each camera's queue.
#pragma once
#include <vector>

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
    std::vector<Ref<ParticleSystem>> systems_;
};

}  // namespace gn
