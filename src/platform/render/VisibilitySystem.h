// Tells objects when they come into and go out of view: every frame (Render phase, before
// drawing, headless too) each enabled renderer's bounds are tested against the view
// frustum of every enabled camera that counts for visibility and renders its layer.
// When "seen by any such camera" changes, OnBecameVisible / OnBecameInvisible is raised on
// every component of the renderer's object. A visible renderer that is disabled, or whose
// object is deactivated or destroyed, becomes invisible at once (from Renderer::OnDisable).
// Created by the first enabled Camera of a world.
#pragma once
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace gn {

class Renderer;

class VisibilitySystem : public System {
public:
    void Render() override { Refresh(); }
    // Before the drawing systems, which may skip what no camera sees.
    int Order() const override { return -100; }

    // Tests every renderer now and raises the hooks of those whose state changed.
    void Refresh();
    // A renderer stops being drawn: if it was visible, its object hears OnBecameInvisible.
    static void RendererDisabled(Renderer* renderer);

private:
    static void Raise(GameObject* object, bool visible);
    struct View {
        Frustum frustum;
        LayerMask mask;
    };
    std::vector<View> views_;
    std::vector<std::pair<Ref<Renderer>, bool>> changes_;
};

}  // namespace gn
