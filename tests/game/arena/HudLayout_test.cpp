// The arena HUD as laid out on screens of three shapes: with the boss bar slid in, no two
// of the boss bar, the score, the hearts, the ammunition and the counters overlap, and all
// of them stay on the screen.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/arena/CanvasController.h"
#include "game/frame/PlayerData.h"
#include "game/zombies/BossHpController.h"
#include "platform/Geometry.h"
#include "platform/Screen.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"
#include "support/HeadlessWorld.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;

// Swaps the global screen size for one scope. The members hold the old size, not the new one: they
// are initialised from Screen before the constructor body overwrites it, and the destructor puts
// them back for the tests that follow.
struct ScreenSize {
    int width, height;
    ScreenSize(int w, int h) : width(Screen::width), height(Screen::height) {
        Screen::width = w;
        Screen::height = h;
    }
    ~ScreenSize() {
        Screen::width = width;
        Screen::height = height;
    }
};

// The comparisons are strict, so parts that merely touch do not overlap: one ending at x = 10 and
// another starting at 10 fail the test 10 < 10.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Casting to int drops fractions, so two parts overlapping by less than a pixel can look as if
// they only touch in a failure message.
std::string Describe(const Rect& r) {
    return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ", " + std::to_string(int(r.width)) + " x " +
           std::to_string(int(r.height)) + ")";
}

struct Shape {
    const char* name;
    int width, height;
};

// GoogleTest finds this by its name and argument type and prints the shape's name instead of its
// raw bytes.
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

class HudLayout : public ::testing::TestWithParam<Shape> {};

TEST_P(HudLayout, BossBarScoreHeartsAmmoAndCountersKeepApart) {
    const Shape shape = GetParam();
    // Declared before the world, so the scene is laid out at this size and the old size returns
    // only after the world is gone.
    ScreenSize size(shape.width, shape.height);
    PlayerData::SetInstance(std::make_unique<PlayerData>());
    HeadlessWorld w;
    Random::InitState(1);
    w.LoadScene("Main");
    w.Step(3);
    GameObject* barRoot = GameObject::Find("BossBar");
    ASSERT_NE(barRoot, nullptr);
    Transform* barPlace = barRoot->GetTransform()->Find("Canvas/BossHealthBar");
    ASSERT_NE(barPlace, nullptr);
    auto* bar = barPlace->GetGameObject()->GetComponent<BossHpController>();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->bossHpAnimator.Get(), nullptr);
    // The bar is measured where it comes to rest, so the slide is triggered and given a second
    // before any rectangle is read.
    bar->bossHpAnimator->SetTrigger("SlideIn");
    w.StepSeconds(1.0f);

    Transform* canvas = GameObject::Find("HUD")->GetTransform()->Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    // The order matters: the code below takes index 2 as the first heart and index 3 as the last.
    // A new part belongs at the end, or those indices must change with it.
    std::vector<std::pair<std::string, Transform*>> parts = {
        {"boss bar", bar->GetTransform()},
        {"score", canvas->Find("ArenaHud/Score")},
        {"hearts", canvas->Find("Hearts/Heart0")},  // the row, checked by its two ends
        {"last heart", canvas->Find("Hearts/Heart9")},
        {"ammunition", canvas->Find("Ammo")},
        {"bosses counter", canvas->Find("ArenaHud/Counters/Bosses")},
        {"bombs counter", canvas->Find("ArenaHud/Counters/Bombs")},
        {"cash counter", canvas->Find("ArenaHud/Counters/Cash")},
        {"pause button", canvas->Find("ArenaHud/PauseButton")},
    };
    std::vector<Rect> rects;
    for (auto& [name, t] : parts) {
        ASSERT_NE(t, nullptr) << name;
        auto* rect = t->GetGameObject()->GetComponent<RectTransform>();
        ASSERT_NE(rect, nullptr) << name;
        Rect r = rect->ScreenRect();
        EXPECT_GE(r.x, 0.0f) << name << " " << Describe(r);
        EXPECT_GE(r.y, 0.0f) << name << " " << Describe(r);
        // The right and bottom edges get half a pixel for rounding, so on a 1280 wide screen an
        // edge at 1280.5 still passes. The left and top edges get none.
        EXPECT_LE(r.x + r.width, float(shape.width) + 0.5f) << name << " " << Describe(r);
        EXPECT_LE(r.y + r.height, float(shape.height) + 0.5f) << name << " " << Describe(r);
        rects.push_back(r);
    }
    // The hearts' row spans from its first heart to its last.
    Rect& first = rects[2];
    // Widening works through a reference into rects, so it has to wait until the last push_back.
    // With a first heart at x = 20 and a last one at x = 290, 30 wide, the row becomes 290 + 30 -
    // 20 = 300 wide; y and height stay those of the first heart.
    const Rect& last = rects[3];
    first.width = last.x + last.width - first.x;
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j) {
            // The last heart now lies inside the widened row and would be reported as overlapping
            // it. Skipping it leaves 8 parts, or 28 pairs, each compared once.
            if (i == 3 || j == 3) continue;
            EXPECT_FALSE(Overlap(rects[i], rects[j]))
                << parts[i].first << " " << Describe(rects[i]) << " overlaps " << parts[j].first << " " << Describe(rects[j]);
        }
}

// The names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores and wants no duplicates; hence "16x9" and not "16:9".
INSTANTIATE_TEST_SUITE_P(Screens, HudLayout,
                         ::testing::Values(Shape{"Wide16x9", 1280, 720}, Shape{"Square4x3", 1024, 768},
                                           Shape{"Ultrawide21x9", 2560, 1080}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gn::game
