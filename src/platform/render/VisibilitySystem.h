// Tells objects when they come into and go out of view: every frame (Render phase, before
// drawing, headless too) the renderers of objects that listen (a component overriding
// OnBecameVisible or OnBecameInvisible) are tested against the view frustum of every
// enabled camera that counts for visibility and renders their layer. When "seen by any
// such camera" changes, OnBecameVisible / OnBecameInvisible is raised on every component
// of the renderer's object. A visible renderer that is disabled, or whose object is
// deactivated or destroyed, becomes invisible at once (from Renderer::OnDisable).
// Renderers nobody listens to cost nothing here: Renderer::isVisible() tests them against
// the cameras of the last pass only when asked.
// Created by the first enabled Camera of a world.
#pragma once
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/System.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace gn {

class Renderer;

class VisibilitySystem : public System {
public:
    ~VisibilitySystem() override;
    void Render() override { Refresh(); }
    // Before the drawing systems, which may skip what no camera sees.
    int Order() const override { return -100; }

    // Tests the followed renderers now and raises the hooks of those whose state changed.
    void Refresh();
    // A renderer stops being drawn: if it was visible, its object hears OnBecameInvisible.
    static void RendererDisabled(Renderer* renderer);
    // A renderer starts being drawn: it was seen by no pass before this moment.
    static void RendererEnabled(Renderer* renderer);
    // Whether the last pass's cameras see this renderer's box as it is now.
    static bool SeenByLastPass(const Renderer& renderer);
    // Whether the last pass would have reported this renderer visible.
    static bool WasVisible(const Renderer& renderer);

private:
    static void Raise(GameObject* object, bool visible);
    std::vector<std::pair<Ref<Renderer>, bool>> changes_;
};

}  // namespace gn
