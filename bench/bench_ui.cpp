// UI cost per frame: layout and draw-list build of a 200-element HUD, against the same
// rectangles and texts written straight into an ImGui draw list (no layout, no components).
#include <benchmark/benchmark.h>
#include <imgui.h>
#include <imgui_internal.h>

#include "BenchReport.h"
#include "platform/Screen.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFonts.h"
#include "platform/ui/UiSystem.h"

namespace gn {
namespace {

// The two anchors coincide, so the element doesn't stretch with its parent and `size` is its whole
// size; `position` is counted from that anchor point. Label relies on the returned object to widen
// the anchors afterwards.
GameObject* Element(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* g = GameObject::Create(name);
    g->GetTransform()->SetParent(parent->GetTransform(), false);
    auto* rt = g->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return g;
}

// Spreads the anchors from corner to corner of the parent, with the zero position and size from
// Element, so the text box is exactly the parent's rectangle and the text sits in its middle.
Text* Label(GameObject* parent, const std::string& text, int size) {
    GameObject* g = Element("Label", parent, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* rt = g->GetComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    auto* t = g->AddComponent<Text>();
    t->fontSize = size;
    t->alignment = TextAnchor::MiddleCenter;
    t->SetText(text);
    return t;
}

// Ten panels of 20 graphics each: a backdrop, five icons (two radial cooldowns), six
// counters and four buttons with a label.
struct Hud {
    // Built before the constructor body runs, which creates its objects without naming a world.
    World world;
    // Borrowed pointers to Text components, six per panel in panel order, 60 in all; good only
    // while the world keeps its objects.
    std::vector<Text*> counters;
    Hud() {
        // Same size as the canvas reference resolution below. The raw baseline has 1280 and 720
        // written into its flip and clip, so these change together.
        Screen::width = 1280;
        Screen::height = 720;
        GameObject* canvasGo = GameObject::Create("Hud");
        canvasGo->AddComponent<RectTransform>();
        auto* canvas = canvasGo->AddComponent<Canvas>();
        canvas->referenceResolution = {1280, 720};
        for (int p = 0; p < 10; ++p) {
            // Panels 0-4 go up the left edge, 5-9 up the right. Rows are 0.2 * 720 = 144 apart for
            // a height of 130, which leaves a gap of 14. Panel 7 gets anchor (1, 0.5) and is
            // shifted 170 inwards.
            Vector2 anchor(p < 5 ? 0.0f : 1.0f, 0.1f + 0.2f * (p % 5));
            GameObject* panel = Element("Panel", canvasGo, anchor, {p < 5 ? 170.0f : -170.0f, 0}, {320, 130});
            panel->AddComponent<Image>()->color = Color(0.1f, 0.1f, 0.12f, 0.8f);
            for (int i = 0; i < 5; ++i) {
                auto* icon = Element("Icon", panel, {0, 1}, {25.0f + 55.0f * i, -25}, {40, 40})->AddComponent<Image>();
                if (i < 2) {
                    icon->imageType = ImageType::Filled;
                    icon->fillMethod = FillMethod::Radial360;
                    icon->SetFillAmount(0.3f + 0.2f * i);
                }
            }
            // Starting texts differ between panels and counters: counter 2 of panel 3 shows "203".
            for (int i = 0; i < 6; ++i)
                counters.push_back(
                    Label(Element("Counter", panel, {0, 0.5f}, {30.0f + 50.0f * i, 5}, {48, 24}), std::to_string(100 * i + p), 18));
            // Each button is two graphics: its image and its label.
            for (int i = 0; i < 4; ++i) {
                GameObject* b = Element("Button", panel, {0, 0}, {45.0f + 77.0f * i, 25}, {70, 36});
                b->AddComponent<Image>()->color = Color(0.2f, 0.35f, 0.55f, 1);
                b->AddComponent<Button>();
                Label(b, i % 2 == 0 ? "Sklep" : "Pauza", 20);
            }
        }
        // One full frame before any timing: the places must exist by the time the raw baseline
        // reads ScreenRect.
        world.GetSystem<UiSystem>().Layout();
        world.GetSystem<UiSystem>().BuildDrawData();
    }
};

// Nothing changes between iterations, so this is the cost of a HUD at rest. Building the Hud stays
// outside the timed loop.
void BM_UiLayoutAndDrawHud200(benchmark::State& state) {
    Hud hud;
    UiSystem& ui = hud.world.GetSystem<UiSystem>();
    for (auto _ : state) {
        ui.Layout();
        ui.BuildDrawData();
        benchmark::DoNotOptimize(ui.DrawData()->TotalVtxCount);
    }
    state.counters["elements"] = static_cast<double>(ui.ElementCount());
    state.counters["vertices"] = ui.DrawData()->TotalVtxCount;
}
BENCHMARK(BM_UiLayoutAndDrawHud200)->Unit(benchmark::kMicrosecond);

// The same with every counter showing a new number each frame (texts break lines again).
void BM_UiLayoutAndDrawHud200ChangingCounters(benchmark::State& state) {
    Hud hud;
    UiSystem& ui = hud.world.GetSystem<UiSystem>();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // Frame 1 shows 1 to 60, frame 2 shows 2 to 61, so no counter keeps its text. Making the
        // strings and setting them is part of the measured time.
        for (size_t i = 0; i < hud.counters.size(); ++i) hud.counters[i]->SetText(std::to_string(frame + i));
        ui.Layout();
        ui.BuildDrawData();
        benchmark::DoNotOptimize(ui.DrawData()->TotalVtxCount);
    }
}
BENCHMARK(BM_UiLayoutAndDrawHud200ChangingCounters)->Unit(benchmark::kMicrosecond);

// Set against BM_UiLayoutAndDrawHud200, this shows how much of the frame goes to building the draw
// data.
void BM_UiLayoutOnlyHud200(benchmark::State& state) {
    Hud hud;
    UiSystem& ui = hud.world.GetSystem<UiSystem>();
    for (auto _ : state) {
        ui.Layout();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UiLayoutOnlyHud200)->Unit(benchmark::kMicrosecond);

// The baseline: the HUD's rectangles, fans and texts at fixed places, straight into a draw list.
void BM_RawDrawListHud200(benchmark::State& state) {
    Hud hud;  // same fonts and atlas; its layout gives the places
    // A null `text` marks a plain rectangle. Otherwise it points at the string held by the Text
    // component, so `hud` has to outlive the items.
    struct Item {
        ImVec2 a, b;
        ImU32 colour;
        const std::string* text;
        ImFont* font;
        float size;
    };
    std::vector<Item> items;
    for (GameObject* g : hud.world.Objects()) {
        auto* rt = g->GetComponent<RectTransform>();
        if (!rt) continue;
        Rect s = rt->ScreenRect();
        // Screen rectangles count y upwards and ImGui downwards: y 100 with height 40 becomes 580
        // to 620.
        ImVec2 a(s.x, 720 - s.y - s.height), b(s.x + s.width, 720 - s.y);
        // Objects with neither component, such as the canvas and the counter holders, add nothing.
        // That leaves 100 texts and 100 rectangles; a radial icon counts as a full rectangle here.
        if (auto* t = g->GetComponent<Text>())
            items.push_back({a, b, IM_COL32_WHITE, &t->GetText(), UiFonts::For(FontStyle::Normal, float(t->fontSize)), float(t->fontSize)});
        else if (g->GetComponent<Image>())
            items.push_back({a, b, IM_COL32(30, 30, 40, 200), nullptr, nullptr, 0});
    }
    ImFontAtlas& atlas = UiFonts::Atlas();
    // A draw list used without an ImGui context needs its own shared data. The list keeps a
    // pointer to it, so it is declared first; filled rectangles take their texture coordinate from
    // the white pixel.
    ImDrawListSharedData shared;
    shared.TexUvWhitePixel = atlas.TexUvWhitePixel;
    shared.ClipRectFullscreen = ImVec4(0, 0, 1280, 720);
    ImDrawList list(&shared);
    for (auto _ : state) {
        // Empties the buffers but keeps their memory, so later iterations don't pay for growth. It
        // also clears the clip and texture stacks, hence the pushes each time round.
        list._ResetForNewFrame();
        list.PushClipRect(ImVec2(0, 0), ImVec2(1280, 720));
        // Texts and rectangles share the atlas texture, and AddText expects its font's atlas to be
        // the current one.
        list.PushTextureID(atlas.TexID);
        for (const Item& it : items) {
            if (it.text) {
                // No wrapping, only measuring, repeated each iteration. Centring then takes half
                // the leftover: a box from 100 to 200 with text 40 wide starts it at 130.
                ImVec2 size = it.font->CalcTextSizeA(it.size, FLT_MAX, 0.0f, it.text->c_str());
                ImVec2 at((it.a.x + it.b.x - size.x) * 0.5f, (it.a.y + it.b.y - size.y) * 0.5f);
                list.AddText(it.font, it.size, at, it.colour, it.text->c_str());
            } else {
                list.AddRectFilled(it.a, it.b, it.colour);
            }
        }
        list.PopTextureID();
        list.PopClipRect();
        benchmark::DoNotOptimize(list.VtxBuffer.Size);
    }
    state.counters["items"] = static_cast<double>(items.size());
}
BENCHMARK(BM_RawDrawListHud200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gn

int main(int argc, char** argv) {
    // The results are looked up by benchmark name, so renaming a benchmark function means changing
    // the strings here too.
    return gn::bench::RunWithRatios(argc, argv, [](gn::bench::RatioReporter& r) {
        std::printf("UI layout + draw lists, 200-element HUD: %.1f us per frame\n",
                    r.Nanos("BM_UiLayoutAndDrawHud200") / 1000.0);
        r.PrintRatio("HUD layout + draw / raw draw-list calls", "BM_UiLayoutAndDrawHud200", "BM_RawDrawListHud200",
                     "below 4");
        r.PrintRatio("HUD with changing counters / raw draw-list calls", "BM_UiLayoutAndDrawHud200ChangingCounters",
                     "BM_RawDrawListHud200", "below 6");
    });
}
