// Base of everything drawn in the world (meshes, particles, lines, text). It has world
// bounds, so cameras can tell when it becomes visible or invisible.
#pragma once
#include "platform/Bounds.h"
#include "platform/core/Component.h"

namespace gn {

class RenderQueue;

class Renderer : public Behaviour {
    GN_COMPONENT(Renderer, Behaviour)
public:
    static void Fields(FieldList& f);
    // World-space box around what is drawn.
    virtual Bounds bounds() const;
    // Hands what it draws this frame to a camera's queue; called only when in view. The
    // default asks the drawer registered for this type (for renderers whose data lives
    // with another service, such as lines and particles).
    virtual void CollectDraws(RenderQueue& queue) const;
    using Drawer = void (*)(const Renderer& renderer, RenderQueue& queue);
    static void RegisterDrawer(const TypeInfo& type, Drawer drawer);
    bool isVisible() const { return isVisible_; }
    bool castShadows = true;
    bool receiveShadows = true;
    int sortingOrder = 0;

    void OnEnable() override;
    void OnDisable() override;
    static const std::vector<Renderer*>& All();

private:
    friend class VisibilitySystem;
    bool isVisible_ = false;
    static constexpr size_t kNoSlot = static_cast<size_t>(-1);
    size_t registrySlot_ = kNoSlot;  // index in Registry() while enabled
    static std::vector<Renderer*>& Registry();
};

}  // namespace gn
