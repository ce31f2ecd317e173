// Base of everything drawn in the world (meshes, particles, lines, text). It has world
// bounds, so cameras can tell when it becomes visible or invisible.
#pragma once
#include "platform/Bounds.h"
#include "platform/core/Behaviour.h"

namespace gn {

class RenderQueue;

class Renderer : public Behaviour {
    GN_COMPONENT(Renderer, Behaviour)
public:
    static void Fields(FieldList& f);
    // World-space box around what is drawn, computed afresh.
    virtual Bounds GetBounds() const;
    // The same box, kept until the transform moves or what is drawn changes (see
    // BoundsChanged); visibility and every camera's culling share it.
    const Bounds& WorldBounds() const {
        // BoundsChanged first: it notes what the box is computed from.
        if (BoundsChanged() || !boundsKnown_) {
            worldBounds_ = GetBounds();
            boundsKnown_ = true;
        }
        return worldBounds_;
    }
    // Hands what it draws this frame to a camera's queue; called only when in view. The
    // default asks the drawer registered for this type (for renderers whose data lives
    // with another service, such as lines and particles).
    virtual void CollectDraws(RenderQueue& queue) const;
    using Drawer = void (*)(const Renderer& renderer, RenderQueue& queue);
    static void RegisterDrawer(const TypeInfo& type, Drawer drawer);
    // Seen by a camera that counts for visibility in the last visibility pass. Only
    // renderers whose objects listen for the hooks are followed every frame; for the
    // others this tests the box against the cameras of that pass when asked.
    bool IsVisible() const;
    bool castShadows = true;
    bool receiveShadows = true;
    int sortingOrder = 0;

    void OnEnable() override;
    void OnDisable() override;
    static const std::vector<Renderer*>& All();

protected:
    // Whether bounds() may differ from the kept box. The default says yes every time, so
    // a renderer whose box depends on more than its pose recomputes it; ones that know
    // what their box depends on compare that.
    virtual bool BoundsChanged() const { return true; }

private:
    friend class VisibilitySystem;
    friend class RendererGrid;
    mutable Bounds worldBounds_;
    mutable bool boundsKnown_ = false;
    bool isVisible_ = false;
    uint32_t visibilityPass_ = 0;  // the visibility pass isVisible_ speaks for
    static constexpr size_t kNoSlot = static_cast<size_t>(-1);
    size_t registrySlot_ = kNoSlot;  // index in Registry() while enabled
    // Where RendererGrid files it while enabled: a cell, or its loose list (gridCell_ -1).
    int32_t gridCell_ = -1;
    uint32_t gridSlot_ = UINT32_MAX;
    static std::vector<Renderer*>& Registry();
};

}  // namespace gn
