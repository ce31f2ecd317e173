// The menu's stage pieces: the camera that only turns, the dancers' looks and the
// drifting disco lights.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/frontend/Discotheque.h"
#include "game/frontend/MainMenuCamera.h"
#include "game/frontend/RandomizedDancer.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/render/Light.h"
#include "support/HeadlessWorld.h"

namespace gn::game {
namespace {

// Gives the angle in radians between where one transform faces and the direction to another. The
// two must stand at different positions, since a zero-length direction cannot be normalised.
float AngleToward(Transform* from, Transform* to) {
    Vector3 want = glm::normalize(to->Position() - from->Position());
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos returns
    // NaN and every comparison with it fails; the clamp prevents that.
    return std::acos(std::clamp(glm::dot(from->Forward(), want), -1.0f, 1.0f));
}

// Seen from the camera, Dance lies along +Z and Stage along +X at the same height, so the second
// swing is a quarter turn, about 1.57 radians.
TEST(MenuCamera, TurnsSmoothlyToTheChosenPointAndNeverMoves) {
    test::HeadlessWorld w;
    GameObject* dance = w.Create("Dance");
    dance->GetTransform()->SetPosition({0, 1, 10});
    GameObject* stage = w.Create("Stage");
    stage->GetTransform()->SetPosition({10, 1, 0});
    GameObject* cam = w.Create("Camera");
    cam->GetTransform()->SetPosition({0, 1, 0});
    auto* c = cam->AddComponent<MainMenuCamera>();
    c->lookingPoints = {dance, stage};
    c->rotationSpeed = 3.0f;
    w.StepSeconds(3.0f);
    EXPECT_LT(AngleToward(cam->GetTransform(), dance->GetTransform()), 0.01f);

    c->SetLookingPoint(LookingPoints::PlayerSelection);
    w.Step();
    float early = AngleToward(cam->GetTransform(), stage->GetTransform());
    // After one step more than 0.5 of those 1.57 radians must remain; a camera that snapped round
    // would already read close to 0.
    EXPECT_GT(early, 0.5f) << "a swing, not a jump";
    w.StepSeconds(3.0f);
    EXPECT_LT(AngleToward(cam->GetTransform(), stage->GetTransform()), 0.01f);
    EXPECT_EQ(cam->GetTransform()->Position(), Vector3(0, 1, 0));
}

TEST(MenuDancers, EachWearsExactlyOneOfItsLooksAndTheyChooseIndependently) {
    test::HeadlessWorld w;
    // A fixed seed makes the choices repeat from run to run, so the check on variety below cannot
    // fail by chance.
    Random::InitState(5);
    std::set<int> worn;
    for (int d = 0; d < 12; ++d) {
        GameObject* dancer = w.Create("Dancer");
        std::vector<GameObject*> looks;
        for (int k = 0; k < 4; ++k) looks.push_back(w.Create("Look", dancer));
        // The dancer is switched off while the component is added and its list filled, so the
        // activation afterwards finds all four looks in place.
        dancer->SetActive(false);
        auto* r = dancer->AddComponent<RandomizedDancer>();
        for (GameObject* g : looks) r->models.push_back(g);
        dancer->SetActive(true);
        int active = 0;
        for (int k = 0; k < 4; ++k)
            if (looks[k]->ActiveSelf()) {
                ++active;
                worn.insert(k);
            }
        EXPECT_EQ(active, 1);
    }
    // If all twelve dancers shared one choice, the set would hold a single index.
    EXPECT_GT(worn.size(), 1u);
}

TEST(DiscoLight, DriftsTowardANewColourEveryDuration) {
    test::HeadlessWorld w;
    GameObject* g = w.Create("Disco");
    auto* light = g->AddComponent<Light>();
    auto* disco = g->AddComponent<Discotheque>();
    disco->light = light;
    disco->colors = {Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1)};
    disco->duration = 0.5f;
    w.Step();
    int picks = 0;
    Color lastTarget = disco->NextColor();
    float largestStep = 0;
    Color before = light->color;
    for (int frame = 0; frame < 180; ++frame) {
        w.Step();
        largestStep = std::max({largestStep, std::abs(light->color.r - before.r), std::abs(light->color.g - before.g),
                                std::abs(light->color.b - before.b)});
        before = light->color;
        if (!(disco->NextColor() == lastTarget)) ++picks;
        lastTarget = disco->NextColor();
    }
    // Three seconds at one pick per half second; a pick may repeat the same colour.
    EXPECT_GE(picks, 2);
    // Three seconds hold six half-second periods, hence at most six changes. The lower bound is
    // loose because a repeated colour is not counted.
    EXPECT_LE(picks, 6);
    // Going from 0 to 1 evenly over half a second takes 30 frames at about 0.033 each, which fits
    // under the limit; a sudden switch between two of these colours would change a channel by 1.
    EXPECT_LT(largestStep, 0.05f) << "the light drifts, it never jumps";
}

}  // namespace
}  // namespace gn::game
