/*
 * Builds small canvases in code, runs a frame and compares the resulting screen rectangles with
 * numbers worked out by hand. Most tests go the same way: make a UiWorld of a given screen size,
 * set anchors, scale modes or layout groups on the objects, call Step, then read ScreenRect or
 * GetRect. The fields are plain inputs, so a rectangle is read only after the Step that follows
 * the last change. Screen pixels count from the bottom left, while local rectangles are in canvas
 * units around the pivot. Two tests need no world, because offsets and scale factors follow from a
 * component's own fields.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace gn {
namespace {

using test::UiWorld;

// Compares the bottom-left corner and the size, each within a thousandth of a pixel, since scaling
// leaves small rounding errors. All four checks run even when one fails, and `what` tells which
// table row or element was wrong.
void ExpectRect(const Rect& r, float x, float y, float w, float h, const std::string& what) {
    EXPECT_NEAR(r.x, x, 1e-3f) << what;
    EXPECT_NEAR(r.y, y, 1e-3f) << what;
    EXPECT_NEAR(r.width, w, 1e-3f) << what;
    EXPECT_NEAR(r.height, h, 1e-3f) << what;
}

// One placement and the rectangle it must give. Anchors and pivot are fractions of the parent and
// of the element, while position and size are in canvas units. The size is the anchor span plus
// sizeDelta: with anchors 0 to 1 on an 800 wide canvas and a sizeDelta of -20, the width is 780
// and a centred pivot puts the left edge at 400 - 390 = 10.
struct LayoutCase {
    const char* name;
    int screenW, screenH;
    Vector2 reference;  // canvas reference resolution (ScaleWithScreenSize, match width)
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;      // screen pixels, bottom left
};

// Take "corner box at 2x": the scale is 1600 / 800 = 2, so the canvas is 800 x 600 units. The
// anchor is at (800, 0) and the position moves the pivot, here the box's bottom-right corner, to
// (790, 10). The left edge is then at 690 units, which gives 1380, 20, 200 x 100 in pixels.
TEST(RectTransformLayout, AnchorsPivotsAndResolutionsGiveTheseScreenRectangles) {
    const LayoutCase cases[] = {
        {"centred box", 800, 600, {800, 600}, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {350, 275, 100, 50}},
        {"centred box moved", 800, 600, {800, 600}, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, -20}, {100, 50}, {360, 255, 100, 50}},
        {"bottom-left corner, pivot corner", 800, 600, {800, 600}, {0, 0}, {0, 0}, {0, 0}, {20, 30}, {100, 50}, {20, 30, 100, 50}},
        {"top-right corner, pivot corner", 800, 600, {800, 600}, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {690, 540, 100, 50}},
        {"full stretch", 800, 600, {800, 600}, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0, 800, 600}},
        {"stretch with 10 margins", 800, 600, {800, 600}, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}, {10, 10, 780, 580}},
        {"top bar", 800, 600, {800, 600}, {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 80}, {0, 520, 800, 80}},
        {"left half", 800, 600, {800, 600}, {0, 0}, {.5f, 1}, {0, .5f}, {0, 0}, {0, 0}, {0, 0, 400, 600}},
        // Twice the reference: everything in canvas units doubles on the screen.
        {"centred box at 2x", 1600, 1200, {800, 600}, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 0}, {100, 50}, {720, 550, 200, 100}},
        {"corner box at 2x", 1600, 1200, {800, 600}, {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50}, {1380, 20, 200, 100}},
        // A wider screen matched by width: scale 1280/800 = 1.6; the canvas is 800 x 450 units.
        {"top bar on 16:9", 1280, 720, {800, 600}, {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 50}, {0, 640, 1280, 80}},
    };
    for (const auto& c : cases) {
        // Each row gets a world of its own, as the screen size is set by the constructor and put
        // back when the world goes.
        UiWorld w(c.screenW, c.screenH);
        GameObject* canvas = w.MakeCanvas("Canvas");
        auto* cv = canvas->GetComponent<Canvas>();
        // MakeCanvas leaves the canvas at a constant pixel size, where the reference resolution
        // would have no effect.
        cv->uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
        cv->referenceResolution = c.reference;
        GameObject* e = w.MakeRect("E", canvas, {0, 0}, {0, 0});
        auto* rt = e->GetComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.anchoredPosition;
        rt->sizeDelta = c.sizeDelta;
        // The layout runs in this frame, after all the fields above are in place. MakeRect's
        // centred anchors and zero size are only placeholders here.
        w.Step();
        ExpectRect(rt->ScreenRect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height, c.name);
        // rect is in local units around the pivot.
        float scale = cv->AppliedScaleFactor();
        // GetRect leaves the canvas scale out: the 2x box is 100 units wide locally and 200 pixels
        // wide on the screen.
        EXPECT_NEAR(rt->GetRect().width * scale, c.expected.width, 1e-3f) << c.name;
        // The pivot is the local origin, so a 100 wide box starts at -50 with a pivot of 0.5, at
        // -100 with 1 and at 0 with 0.
        EXPECT_NEAR(rt->GetRect().x, -rt->pivot.x * rt->GetRect().width, 1e-3f) << c.name;
    }
}

// A parent's scale must reach its children without changing their local size. The child's anchors
// cover the left half of the panel's 200 units, so it is 100 units wide, and the panel's
// horizontal scale of 2 makes that 200 pixels.
TEST(RectTransformLayout, ChildrenFollowTheParentsRectangleAndScale) {
    UiWorld w;
    GameObject* canvas = w.MakeCanvas("Canvas");
    GameObject* panel = w.MakeRect("Panel", canvas, {100, 0}, {200, 100});
    panel->GetComponent<RectTransform>()->localScale = Vector3(2.0f, 1.0f, 1.0f);
    GameObject* child = w.MakeRect("Child", panel, {0, 0}, {0, 0});
    auto* rt = child->GetComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {0.5f, 1};
    rt->pivot = {0, 0};
    w.Step();
    // Panel: centre (500, 300), 200 x 100 units scaled 2 x 1 about its pivot -> 400 x 100 pixels.
    ExpectRect(panel->GetComponent<RectTransform>()->ScreenRect(), 300, 250, 400, 100, "panel");
    ExpectRect(rt->ScreenRect(), 300, 250, 200, 100, "left half of the panel");
    // Corner 0 is the bottom left and corner 2 the top right: (300 + 200, 250 + 100) = (500, 350).
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    EXPECT_EQ(corners[0], Vector3(300, 250, 0));
    EXPECT_EQ(corners[2], Vector3(500, 350, 0));
}

// Offsets are the distances of the edges from the anchors, worked out from position, size and
// pivot without any layout. Setting the lower one takes (10, 20) off the size, and the upper one
// takes off another (30, 40), which gives (-40, -60). Moving the upper edges must leave the lower
// offset as it was, although both share the same stored position and size.
TEST(RectTransformLayout, OffsetsMoveSingleEdges) {
    RectTransform rt;
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 0.5f};
    rt.sizeDelta = {0, 0};
    rt.SetOffsetMin({10, 20});
    rt.SetOffsetMax({-30, -40});
    EXPECT_EQ(rt.OffsetMin(), Vector2(10, 20));
    EXPECT_EQ(rt.OffsetMax(), Vector2(-30, -40));
    EXPECT_EQ(rt.sizeDelta, Vector2(-40, -60));
}

// The pivot is at (200 - 100, 150 - 50) = (100, 100) units, or (200, 200) pixels. The point (240,
// 180) is (40, -20) pixels away from it, and dividing by the scale of 2 gives (20, -10). The last
// check goes the opposite way and must return to the same pixel.
TEST(RectTransformLayout, ScreenPointsConvertToLocalUnitsAroundThePivot) {
    UiWorld w;
    GameObject* canvas = w.MakeCanvas("Canvas");
    canvas->GetComponent<Canvas>()->scaleFactor = 2.0f;  // the canvas is 400 x 300 units
    GameObject* stick = w.MakeRect("Stick", canvas, {-100, -50}, {80, 80});
    w.Step();
    auto* rt = stick->GetComponent<RectTransform>();
    EXPECT_EQ(rt->ScreenPosition(), Vector2(200, 200));
    EXPECT_EQ(rt->ScreenToLocalPoint({240, 180}), Vector2(20, -10));
    EXPECT_EQ(rt->LocalToScreenPoint({20, -10}), Vector2(240, 180));
}

// The target (100, 80) is given in pixels, so the canvas scale of 2 has to be divided out on the
// way in. It is checked after another frame, so a position that the next layout overwrites would
// fail here.
TEST(RectTransformLayout, SetScreenPositionPutsThePivotThere) {
    UiWorld w;
    GameObject* canvas = w.MakeCanvas("Canvas");
    canvas->GetComponent<Canvas>()->scaleFactor = 2.0f;
    GameObject* e = w.MakeRect("Marker", canvas, {0, 0}, {10, 10});
    w.Step();
    auto* rt = e->GetComponent<RectTransform>();
    rt->SetScreenPosition({100, 80});
    w.Step();
    EXPECT_NEAR(rt->ScreenPosition().x, 100, 1e-3f);
    EXPECT_NEAR(rt->ScreenPosition().y, 80, 1e-3f);
}

struct ScaleCase {
    CanvasScaleMode mode;
    float match;
    int w, h;
    float expected;
};

// The width ratio is 1600 / 800 = 2 and the height ratio 600 / 600 = 1 in the wide cases. A match
// of 0 takes the first, 1 takes the second, and 0.5 blends them as powers: 2^0.5 x 1^0.5, about
// 1.414 and not the plain average of 1.5.
TEST(CanvasScaling, ScaleFactorFollowsReferenceResolutionAndMatch) {
    const ScaleCase cases[] = {
        {CanvasScaleMode::ScaleWithScreenSize, 0.0f, 800, 600, 1.0f},
        {CanvasScaleMode::ScaleWithScreenSize, 0.0f, 1600, 1200, 2.0f},
        {CanvasScaleMode::ScaleWithScreenSize, 0.0f, 1600, 600, 2.0f},
        {CanvasScaleMode::ScaleWithScreenSize, 1.0f, 1600, 600, 1.0f},
        {CanvasScaleMode::ScaleWithScreenSize, 0.5f, 1600, 600, std::sqrt(2.0f)},  // logarithmic blend
        {CanvasScaleMode::ScaleWithScreenSize, 1.0f, 1280, 300, 0.5f},
        {CanvasScaleMode::ConstantPixelSize, 0.0f, 1600, 1200, 1.5f},
    };
    for (const auto& c : cases) {
        Canvas canvas;
        canvas.uiScaleMode = c.mode;
        canvas.referenceResolution = {800, 600};
        canvas.matchWidthOrHeight = c.match;
        // Set in every case, though only the constant pixel size row may use it. The other rows
        // would show a wrong factor if it leaked into the screen-based mode.
        canvas.scaleFactor = 1.5f;
        EXPECT_NEAR(canvas.ScaleFactorFor(static_cast<float>(c.w), static_cast<float>(c.h)), c.expected, 1e-4f)
            << c.w << "x" << c.h << " match " << c.match;
    }
}

TEST(CanvasScaling, CanvasRectangleIsTheScreenInCanvasUnits) {
    UiWorld w(1600, 900);
    GameObject* canvas = w.MakeCanvas("Canvas");
    auto* cv = canvas->GetComponent<Canvas>();
    cv->uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    cv->referenceResolution = {800, 600};
    cv->matchWidthOrHeight = 1.0f;  // by height: 900 / 600
    w.Step();
    auto* rt = canvas->GetComponent<RectTransform>();
    EXPECT_NEAR(cv->AppliedScaleFactor(), 1.5f, 1e-5f);
    EXPECT_NEAR(rt->GetRect().width, 1600 / 1.5f, 1e-3f);
    EXPECT_NEAR(rt->GetRect().height, 600, 1e-3f);
    ExpectRect(rt->ScreenRect(), 0, 0, 1600, 900, "canvas");
}

TEST(LayoutGroups, VerticalGroupStacksChildrenAndFitterSizesTheContent) {
    UiWorld w;
    GameObject* canvas = w.MakeCanvas("Canvas");
    GameObject* content = w.MakeRect("Content", canvas, {0, 0}, {200, 0});
    auto* crt = content->GetComponent<RectTransform>();
    // With the pivot at the top edge, the height added by the fitter goes downwards and the top
    // stays at the canvas centre.
    crt->pivot = {0.5f, 1.0f};
    auto* group = content->AddComponent<VerticalLayoutGroup>();
    group->spacing = 10;
    // The order is left, right, top, bottom. The content runs from x = 300 to 500, so the items
    // start at 305 and have 200 - 5 - 5 = 190 units of width.
    group->padding = RectOffset{5, 5, 20, 10};
    group->childControlWidth = true;
    group->childForceExpandWidth = true;
    auto* fitter = content->AddComponent<ContentSizeFitter>();
    // The content starts with no height at all, so the whole 200 comes from the fitter, which
    // takes it from the group's padding, spacing and children.
    fitter->verticalFit = FitMode::PreferredSize;
    std::vector<RectTransform*> items;
    for (int i = 0; i < 3; ++i)
        items.push_back(w.MakeRect("Item" + std::to_string(i), content, {0, 0}, {50, 40.0f + 10.0f * i})
                            ->GetComponent<RectTransform>());
    // A child that opts out must add neither its height nor a gap. If it counted, the content
    // would be 10 + 10 units taller, at 220.
    GameObject* ignored = w.MakeRect("Ignored", content, {0, 0}, {10, 10});
    ignored->AddComponent<LayoutElement>()->ignoreLayout = true;
    w.Step();
    // 20 + 40 + 10 + 50 + 10 + 60 + 10
    EXPECT_NEAR(crt->GetRect().height, 200, 1e-3f);
    Rect content_ = crt->ScreenRect();  // top at the canvas centre (300)
    EXPECT_NEAR(content_.y + content_.height, 300, 1e-3f);
    // The items keep their heights of 40, 50 and 60 but lose their width of 50 to the group. Their
    // tops are 20, then 20 + 40 + 10 = 70, then 70 + 50 + 10 = 130 below the content's top.
    ExpectRect(items[0]->ScreenRect(), 305, 300 - 20 - 40, 190, 40, "first item");
    ExpectRect(items[1]->ScreenRect(), 305, 300 - 70 - 50, 190, 50, "second item");
    ExpectRect(items[2]->ScreenRect(), 305, 300 - 130 - 60, 190, 60, "third item");
}

// The children are moved but keep their own sizes. Across the row they are centred as one block,
// and in height each is centred alone around y = 300: A starts at 300 - 10 and B at 300 - 20.
TEST(LayoutGroups, HorizontalGroupAlignsFixedSizeChildren) {
    UiWorld w;
    GameObject* canvas = w.MakeCanvas("Canvas");
    GameObject* row = w.MakeRect("Row", canvas, {0, 0}, {300, 100});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->spacing = 10;
    group->childAlignment = TextAnchor::MiddleCenter;
    auto* a = w.MakeRect("A", row, {0, 0}, {50, 20})->GetComponent<RectTransform>();
    auto* b = w.MakeRect("B", row, {0, 0}, {70, 40})->GetComponent<RectTransform>();
    w.Step();
    // 130 wide in 300: starts 85 in from the row's left (250).
    ExpectRect(a->ScreenRect(), 335, 290, 50, 20, "A");
    // A's left edge, its width and the gap: 335 + 50 + 10.
    ExpectRect(b->ScreenRect(), 395, 280, 70, 40, "B");
}

// The cells are made 1 x 1 so that their final size can only come from cellSize. They fill a row
// from the left and then go on below it, so five cells in two columns leave C4 alone in the third
// row.
TEST(LayoutGroups, GridFillsRowsByWidthOrFixedColumns) {
    UiWorld w;
    GameObject* canvas = w.MakeCanvas("Canvas");
    GameObject* grid = w.MakeRect("Grid", canvas, {0, 0}, {230, 300});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {10, 5};
    g->padding = RectOffset{10, 0, 0, 0};
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(w.MakeRect("C" + std::to_string(i), grid, {0, 0}, {1, 1})->GetComponent<RectTransform>());
    w.Step();
    // The left padding comes off first. One spacing is then added because the last column has no
    // gap after it, so each column counts as 100 + 10, and 230 / 110 is rounded down to 2.
    EXPECT_EQ(g->ColumnsFor(230, 5), 2);  // (220 + 10) / 110
    // Grid left 285, top 450.
    ExpectRect(cells[0]->ScreenRect(), 295, 400, 100, 50, "C0");
    ExpectRect(cells[1]->ScreenRect(), 405, 400, 100, 50, "C1");
    // Each further row is one cell and one gap lower: 400 - 50 - 5 = 345, then 290.
    ExpectRect(cells[2]->ScreenRect(), 295, 345, 100, 50, "C2");
    ExpectRect(cells[4]->ScreenRect(), 295, 290, 100, 50, "C4");
    // The width still has room for two columns, so C1 moves under C0 only because the fixed count
    // overrides it.
    g->constraint = GridConstraint::FixedColumnCount;
    g->constraintCount = 1;
    w.Step();
    ExpectRect(cells[1]->ScreenRect(), 295, 345, 100, 50, "C1 in one column");
}

}  // namespace
}  // namespace gn
