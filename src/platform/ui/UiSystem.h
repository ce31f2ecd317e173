// Lays out every screen-space canvas and builds its Dear ImGui draw list each frame
// (headless too). Layout runs before pointer events (EventSystem) and again before
// drawing, so both see the current rectangles. The window draws DrawData() over the 3D
// frame through RenderHooks::drawOverlay, which this system sets when nothing else has;
// draw lists use ImGui's draw-list API only, not its widgets or its frame.
#pragma once
#include <memory>
#include <vector>

#include "platform/core/System.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/LayoutGroup.h"

struct ImDrawData;
struct ImDrawList;
struct ImDrawListSharedData;

namespace gn {

class Canvas;
class Graphic;
class RectTransform;

class UiSystem : public System {
public:
    // Whether draw lists are built when no device will draw them. Tests read them; the
    // headless game turns this off, so its fonts are never built where nothing shows them.
    static inline bool drawWithoutDevice = true;

    UiSystem();
    ~UiSystem() override;
    // Before the renderers of the same phase, so the draw data is ready for them.
    int Order() const override { return -1000; }
    void Render() override;

    // Recomputes every rectangle now.
    void Layout();
    // Builds the draw lists from the last layout.
    void BuildDrawData();
    // The draw lists of the last Render (or BuildDrawData): canvases by sorting order.
    ImDrawData* DrawData();

    // The topmost raycast target under a screen point (null if none), by the last layout.
    GameObject* Raycast(const Vector2& screen) const;
    // Every raycast target under the point, topmost first.
    void RaycastAll(const Vector2& screen, std::vector<GameObject*>& out) const;

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    size_t ElementCount() const { return nodes_.size(); }

private:
    struct Clip {
        float x0, y0, x1, y1;
        bool operator==(const Clip&) const = default;
    };
    struct Node {
        Ref<Graphic> graphic;
        Ref<RectTransform> rect;
        Clip clip;
        float alpha;
        bool blocksRaycasts;
        bool drawGraphic;
    };
    struct CanvasRange {
        Canvas* canvas;
        int sortingOrder;
        size_t first, count;
    };
    struct State {
        float alpha;
        bool interactable;
        bool blocksRaycasts;
        Clip clip;
    };
    struct Frame {
        Rect rect;
        Vector2 worldPivot;
        Vector2 worldScale;
    };
    // The node's graphic if it takes a pointer at this screen point: a live raycast
    // target inside its clip and its own shape.
    static Graphic* HitGraphic(const Node& n, const Vector2& screen);
    void Visit(GameObject* object, const Frame& parent, State state);
    Vector2 PreferredSize(GameObject* object, float availableWidth);
    std::vector<LayoutGroup::Child> LayoutChildren(GameObject* object);
    void ArrangeGroup(GameObject* object, LayoutGroup* group, const Rect& rect);

    std::vector<Canvas*> canvases_;
    std::vector<Node> nodes_;
    std::vector<CanvasRange> ranges_;
    std::vector<std::unique_ptr<ImDrawList>> lists_;
    std::unique_ptr<ImDrawListSharedData> shared_;
    std::unique_ptr<ImDrawData> data_;
    std::vector<ImDrawList*> usedLists_;
};

}  // namespace gn
