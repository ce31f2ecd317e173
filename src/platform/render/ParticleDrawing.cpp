// Draws live particles of every ParticleSystem (simulated by the particle service) as
// camera-facing quads, blended or additive as its renderer module says.
#include "platform/render/ParticleDrawing.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/RenderQueue.h"

namespace gn {

void ParticleDrawing::Gather() {
    systems_.clear();
    World* world = World::Current();
    if (!world) return;
    for (Component* c : world->FindObjectsOfType(ParticleSystem::StaticType(), false)) {
        auto* p = static_cast<ParticleSystem*>(c);
        if (p->IsActiveAndEnabled() && p->ParticleCount() > 0) systems_.push_back({Ref<ParticleSystem>(p), p->GetBounds()});
    }
}

void ParticleDrawing::Collect(const Frustum& frustum, int cullingMask, RenderQueue& queue) const {
    for (const Gathered& g : systems_) {
        const ParticleSystem* system = g.system.Get();
        if (!system || !((cullingMask >> system->GetGameObject()->Layer()) & 1)) continue;
        if (!frustum.Intersects(g.bounds)) continue;
        BlendMode blend =
            system->renderer.blendMode == ParticleBlendMode::Additive ? BlendMode::Additive : BlendMode::Transparent;
        // The renderer's material names an image under assets/; none draws a soft dot.
        const std::string& image = system->renderer.material;
        SpriteTexture texture = image.empty() ? SpriteTexture::SoftDisc : SpriteTexture::File;
        uint16_t file = image.empty() ? 0 : queue.SpriteFile(image);
        queue.sortingOrder = system->renderer.sortingOrder;
        for (const Particle& p : system->Particles())
            queue.AddBillboard(system->WorldPosition(p), Vector2(p.size), p.rotation, p.color, blend, texture,
                               Vector4(0, 0, 1, 1), file);
    }
}

}  // namespace gn
