/*
 * Checks what the UI hands to ImGui, from the shape of a single image up to whole draw lists. The
 * first test compares fill polygons without a world; the drawing tests build canvases, step the
 * world so that layout and drawing run, and read the vertices, colours and clip rectangles. The
 * last two cover fitting a sprite into its rectangle and loading it. UI positions have y up and
 * ImGui's have y down from the top left, so expected values are converted by hand.
 */
#include <gtest/gtest.h>
#include <imgui.h>

#include "UiTestSupport.h"
#include "platform/core/AssetError.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTextures.h"
#include "support/TestAssets.h"

namespace gn {
namespace {

using test::UiWorld;

// What the origin means depends on the method: 0 is left and 1 right for horizontal, 0 bottom and
// 1 top for vertical; the radial cases use 0 for bottom, 2 for top and 3 for left. The clockwise
// flag matters only to the radial cases.
struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    std::vector<Vector2> polygon;  // 0..1 of the rectangle, x right, y up
};

TEST(ImageFill, FillAmountsGiveThesePolygons) {
    // The order of the points is checked as well. Radial polygons start at the centre, then the
    // origin's edge, then each corner passed, then the point where the sweep ends. An eighth
    // clockwise from the bottom is 45 degrees and ends exactly in the bottom-left corner, so it is
    // a triangle without a doubled corner.
    const FillCase cases[] = {
        {"horizontal from left", FillMethod::Horizontal, 0, true, 0.25f, {{0, 0}, {0, 1}, {0.25f, 1}, {0.25f, 0}}},
        {"horizontal from right", FillMethod::Horizontal, 1, true, 0.25f, {{0.75f, 0}, {0.75f, 1}, {1, 1}, {1, 0}}},
        {"vertical from bottom", FillMethod::Vertical, 0, true, 0.5f, {{0, 0}, {0, 0.5f}, {1, 0.5f}, {1, 0}}},
        {"vertical from top", FillMethod::Vertical, 1, true, 0.3f, {{0, 0.7f}, {0, 1}, {1, 1}, {1, 0.7f}}},
        {"empty", FillMethod::Horizontal, 0, true, 0.0f, {}},
        {"radial full is the whole quad", FillMethod::Radial360, 0, true, 1.0f, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
        // A quarter clockwise from the top: centre, top middle, top-right corner, right middle.
        {"radial quarter from top", FillMethod::Radial360, 2, true, 0.25f, {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0.5f}}},
        {"radial quarter from top, counter-clockwise", FillMethod::Radial360, 2, false, 0.25f,
         {{0.5f, 0.5f}, {0.5f, 1}, {0, 1}, {0, 0.5f}}},
        {"radial eighth from bottom", FillMethod::Radial360, 0, true, 0.125f, {{0.5f, 0.5f}, {0.5f, 0}, {0, 0}}},
        {"radial half from left", FillMethod::Radial360, 3, true, 0.5f,
         {{0.5f, 0.5f}, {0, 0.5f}, {0, 1}, {1, 1}, {1, 0.5f}}},
    };
    for (const auto& c : cases) {
        Image image;
        image.imageType = ImageType::Filled;
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.SetFillAmount(c.amount);
        auto poly = image.FilledPolygon();
        // Stops the test on a wrong count, as the loop below indexes both lists.
        ASSERT_EQ(poly.size(), c.polygon.size()) << c.name;
        for (size_t i = 0; i < poly.size(); ++i) {
            EXPECT_NEAR(poly[i].x, c.polygon[i].x, 1e-4f) << c.name << " point " << i;
            EXPECT_NEAR(poly[i].y, c.polygon[i].y, 1e-4f) << c.name << " point " << i;
        }
    }
    Image simple;
    simple.SetFillAmount(0.1f);  // not Filled: the whole image shows
    EXPECT_EQ(simple.FilledPolygon().size(), 4u);
    EXPECT_EQ(simple.FilledPolygon()[2], Vector2(1, 1));
    // Amounts above 1 are limited to 1.
    simple.SetFillAmount(7.0f);
    EXPECT_EQ(simple.FillAmount(), 1.0f);
}

// Bounds of all vertices of a draw list, in ImGui's top-left pixels.
ImVec4 VertexBounds(const ImDrawList* list) {
    // Starts inside out, so the first vertex sets all four sides. x and y hold the smallest
    // corner, z and w the largest.
    ImVec4 b(1e9f, 1e9f, -1e9f, -1e9f);
    for (auto& v : list->VtxBuffer) {
        b.x = std::min(b.x, v.pos.x);
        b.y = std::min(b.y, v.pos.y);
        b.z = std::max(b.z, v.pos.x);
        b.w = std::max(b.w, v.pos.y);
    }
    return b;
}

TEST(UiDrawing, DrawListsFollowCanvasesLayoutAndGroupAlpha) {
    UiWorld w;
    // Made first but with the higher sorting order, so the order of the draw lists must come from
    // sorting, not from creation.
    GameObject* top = w.MakeCanvas("Top", 5);
    GameObject* bottom = w.MakeCanvas("Bottom", 0);
    GameObject* bar = w.MakeImage("Bar", bottom, {0, 0}, {0, 0});
    auto* rt = bar->GetComponent<RectTransform>();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {0, 1};
    rt->pivot = {0, 1};
    // Measured from the top-left corner with y up, so -20 becomes 20 in ImGui's pixels. The bar of
    // 200 by 30 then covers x 10 to 210 and y 20 to 50, and the half fill ends at x 110.
    rt->anchoredPosition = {10, -20};
    rt->sizeDelta = {200, 30};
    auto* image = bar->GetComponent<Image>();
    image->color = Color(1, 0, 0, 1);
    image->imageType = ImageType::Filled;
    image->SetFillAmount(0.5f);
    auto* label = w.MakeRect("Label", top, {0, 0}, {300, 50})->AddComponent<Text>();
    label->SetText("Zdrowie: 100");
    label->color = Color(0, 1, 0, 1);
    w.Step();
    UiSystem& ui = w.GetWorld().GetSystem<UiSystem>();
    // This pointer is read again after later steps, so the UI system has to go on filling the same
    // object.
    ImDrawData* data = ui.DrawData();
    ASSERT_TRUE(data->Valid);
    ASSERT_EQ(data->CmdListsCount, 2);
    EXPECT_EQ(data->DisplaySize.x, 800.0f);
    // Lower sorting order first: the bar, top-left in ImGui pixels, half filled.
    ImVec4 b = VertexBounds(data->CmdLists[0]);
    EXPECT_NEAR(b.x, 10, 1e-3f);
    EXPECT_NEAR(b.y, 20, 1e-3f);
    EXPECT_NEAR(b.z, 110, 1e-3f);
    EXPECT_NEAR(b.w, 50, 1e-3f);
    EXPECT_EQ(data->CmdLists[0]->VtxBuffer[0].col, IM_COL32(255, 0, 0, 255));
    // The text: 4 vertices per visible glyph, within its rectangle.
    const ImDrawList* text = data->CmdLists[1];
    // The text has 12 characters, and the space gives no vertices.
    EXPECT_EQ(text->VtxBuffer.Size, 4 * 11);
    ImVec4 t = VertexBounds(text);
    // A label of 300 by 50 in the middle of the 800 by 600 screen starts at 250, 275 and ends at y
    // 325.
    EXPECT_GE(t.x, 250 - 0.5f);
    EXPECT_GE(t.y, 275 - 0.5f);
    EXPECT_LE(t.w, 325 + 0.5f);
    EXPECT_EQ(text->VtxBuffer[0].col, IM_COL32(0, 255, 0, 255));

    // Half alpha on the group halves the vertex alpha; zero alpha draws nothing.
    auto* group = top->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    w.Step();
    // Half of 255 is 127.5, hence the tolerance of one for rounding either way.
    EXPECT_NEAR(static_cast<int>(data->CmdLists[1]->VtxBuffer[0].col >> IM_COL32_A_SHIFT), 128, 1);
    group->alpha = 0.0f;
    w.Step();
    // The canvas whose content is invisible gives no list at all, not an empty one; the bar's list
    // remains.
    EXPECT_EQ(data->CmdListsCount, 1);
    EXPECT_EQ(data->TotalVtxCount, data->CmdLists[0]->VtxBuffer.Size);
}

TEST(UiDrawing, MaskClipsChildrenAndRadialFillsAreFans) {
    UiWorld w;
    GameObject* canvas = w.MakeCanvas("Canvas");
    GameObject* view = w.MakeImage("View", canvas, {0, 0}, {100, 100});
    // Hides the mask's own image but still clips the children.
    view->AddComponent<Mask>()->showMaskGraphic = false;
    GameObject* ringGo = w.MakeImage("Ring", view, {0, 0}, {300, 300});
    auto* ring = ringGo->GetComponent<Image>();
    ring->sprite = Sprite::Load("ring");
    ring->imageType = ImageType::Filled;
    ring->fillMethod = FillMethod::Radial360;
    ring->fillOrigin = 2;
    ring->SetFillAmount(0.25f);
    w.Step();
    ImDrawData* data = w.GetWorld().GetSystem<UiSystem>().DrawData();
    ASSERT_EQ(data->CmdListsCount, 1);
    const ImDrawList* list = data->CmdLists[0];
    // A quarter fill has four points, which a fan turns into two triangles and so six indices.
    EXPECT_EQ(list->VtxBuffer.Size, 4);  // the fan only; the mask's own graphic is hidden
    EXPECT_EQ(list->IdxBuffer.Size, 6);
    const ImDrawCmd& cmd = list->CmdBuffer.back();
    // The clip is the view, 100 by 100 in the middle of 800 by 600, and not the ring, which is
    // three times as wide.
    EXPECT_EQ(cmd.ClipRect.x, 350.0f);
    EXPECT_EQ(cmd.ClipRect.y, 250.0f);
    EXPECT_EQ(cmd.ClipRect.z, 450.0f);
    EXPECT_EQ(cmd.ClipRect.w, 350.0f);
    EXPECT_EQ(cmd.TextureId, UiTextures::TextureId(*ring->sprite.texture));
    EXPECT_NE(cmd.TextureId, nullptr);
}

TEST(Sprites, PreserveAspectFitsTheSpriteInsideItsRectangle) {
    Image image;
    image.sprite = Sprite::Load("checkmark");  // square
    Rect wide{0, 0, 200, 100};
    Rect r = image.DrawRect(wide);
    EXPECT_EQ(r.width, 200.0f);  // stretched without preserveAspect
    image.preserveAspect = true;
    r = image.DrawRect(wide);
    // A square fits 200 by 100 with a side of 100, leaving (200 - 100) / 2 = 50 on the left.
    EXPECT_EQ(r.x, 50.0f);
    EXPECT_EQ(r.width, 100.0f);
    EXPECT_EQ(r.height, 100.0f);
    // Here the width is the limit: the side is 40, with (100 - 40) / 2 = 30 below and above.
    r = image.DrawRect(Rect{0, 0, 40, 100});
    EXPECT_EQ(r.y, 30.0f);
    EXPECT_EQ(r.height, 40.0f);
}

TEST(Sprites, LoadFromAssetsAndReportBrokenFiles) {
    Sprite circle = Sprite::Load("circle");
    EXPECT_EQ(circle.Size(), Vector2(64, 64));
    EXPECT_EQ(circle.texture->rgba.size(), 64u * 64u * 4u);
    // Four bytes per pixel, row by row: row 32, column 32 is pixel 2080, and its alpha is the
    // fourth byte, at 8323.
    EXPECT_EQ(circle.texture->rgba[(32 * 64 + 32) * 4 + 3], 255);  // opaque centre
    EXPECT_EQ(circle.texture->rgba[3], 0);                         // clear corner
    // Compares the texture pointers, so a second load must share the first one's pixels.
    EXPECT_EQ(Sprite::Load("circle").texture, circle.texture);     // loaded once
    EXPECT_THROW(Sprite::Load("no/such/icon"), AssetError);
    test::TestAssets assets;
    assets.Write("ui/broken.png", "not a png");
    try {
        Sprite::Load("broken");
        // Reached only if the broken file loads without an error. The error must name the file, so
        // that whoever made it can find it.
        ADD_FAILURE();
    } catch (const AssetError& e) {
        EXPECT_NE(e.File().find("ui/broken.png"), std::string::npos);
    }
}

}  // namespace
}  // namespace gn
