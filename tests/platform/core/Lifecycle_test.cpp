// The order of lifecycle hooks for sequences of activation, enabling and destruction.
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "support/HeadlessWorld.h"

namespace gn::test {
namespace {

// A parent "p" with one recorder and a child "c" with one recorder.
struct Family {
    // These are raw pointers, so a step must not follow one whose target an earlier frame has
    // already destroyed.
    GameObject* parent;
    GameObject* child;
    Recorder* p;
    Recorder* c;
};

// One link of a sequence: act changes the world, then everything journalled since the previous
// step must equal expected. An empty string therefore asserts that no hook ran.
struct Step {
    std::function<void(Family&, HeadlessWorld&)> act;
    std::string expected;
};

// The two flags are each object's own activity, set before the recorders are added. A child
// flagged active under an inactive parent is still asleep.
struct Case {
    const char* name;
    bool parentActive, childActive;
    std::vector<Step> steps;
};

// A step that only advances one frame, which is where Start hooks and deferred destruction show
// up.
auto Frame = [](Family&, HeadlessWorld& w) { w.Step(); };

// Keeps test names readable in listings.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class LifecycleTable : public ::testing::TestWithParam<Case> {};

// Builds the family in the state the case asks for, checks the hooks raised by adding the
// recorders, then plays the steps against the same world. State carries over from step to step, so
// a failure early in a sequence can cause later ones.
TEST_P(LifecycleTable, HooksRunInOrder) {
    HeadlessWorld w;
    const Case& c = GetParam();
    // Record the journal of building the family too, with the labels set first.
    GameObject* parent = w.Create("Parent");
    // Activity is settled before AddComponent, so the case decides whether Awake and OnEnable run
    // during the add or wait for a later activation.
    parent->SetActive(c.parentActive);
    GameObject* child = w.Create("Child", parent);
    child->SetActive(c.childActive);
    // The journal is static and shared by all recorders, so earlier entries must go before
    // anything is compared.
    Recorder::journal.clear();
    // Braced initialisers are evaluated left to right, so the parent's recorder is always added,
    // and journalled, before the child's.
    Family f{parent, child, parent->AddComponent<Recorder>(), child->AddComponent<Recorder>()};
    // AddComponent on an active object already ran Awake/OnEnable under label "r".
    f.p->label = "p";
    f.c->label = "c";
    std::string added = Recorder::Take();
    // The child's part needs both flags, because an inactive parent keeps an active child asleep.
    // With both true the text is "r.Awake r.OnEnable r.Awake r.OnEnable"; with only the parent
    // true it is the first pair alone.
    std::string expectAdded = std::string(c.parentActive ? "r.Awake r.OnEnable" : "") +
                              (c.parentActive && c.childActive ? " r.Awake r.OnEnable" : "");
    EXPECT_EQ(added, expectAdded);
    int i = 0;
    for (auto& step : c.steps) {
        step.act(f, w);
        EXPECT_EQ(Recorder::Take(), step.expected) << "step " << i;
        ++i;
    }
}

// Each row gives the starting activity and the steps with their exact journal. In the deferred
// destruction row, Destroy itself logs nothing, and the next frame logs both OnDisable calls
// before either OnDestroy, parent first. The last argument turns the case name into the test's
// suffix, so names must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Sequences, LifecycleTable,
    ::testing::Values(
        Case{"StartsBeforeFirstUpdateOnce", true, true,
             {{Frame, "p.Start c.Start"}, {Frame, ""}}},
        Case{"DeactivateParentDisablesBoth", true, true,
             {{Frame, "p.Start c.Start"},
              {[](Family& f, HeadlessWorld&) { f.parent->SetActive(false); }, "p.OnDisable c.OnDisable"},
              {[](Family& f, HeadlessWorld&) { f.parent->SetActive(true); }, "p.OnEnable c.OnEnable"},
              {Frame, ""}}},
        Case{"InactiveChildStaysAsleepUntilActivated", true, false,
             {{Frame, "p.Start"},
              {[](Family& f, HeadlessWorld&) { f.child->SetActive(true); }, "c.Awake c.OnEnable"},
              {Frame, "c.Start"}}},
        Case{"InactiveParentWakesChildWhenActivated", false, true,
             {{Frame, ""},
              {[](Family& f, HeadlessWorld&) { f.parent->SetActive(true); }, "p.Awake p.OnEnable c.Awake c.OnEnable"},
              {Frame, "p.Start c.Start"}}},
        Case{"DestroyIsDeferredToTheEndOfTheFrame", true, true,
             {{Frame, "p.Start c.Start"},
              {[](Family& f, HeadlessWorld&) { Destroy(f.parent); }, ""},
              {Frame, "p.OnDisable c.OnDisable p.OnDestroy c.OnDestroy"}}},
        Case{"NeverActiveObjectGetsNoOnDestroy", false, true,
             {{[](Family& f, HeadlessWorld&) { Destroy(f.parent); }, ""}, {Frame, ""}}},
        Case{"DisabledBeforeFirstFrameStartsWhenEnabled", true, true,
             {{[](Family& f, HeadlessWorld&) { f.c->SetEnabled(false); }, "c.OnDisable"},
              {Frame, "p.Start"},
              {[](Family& f, HeadlessWorld&) { f.c->SetEnabled(true); }, "c.OnEnable"},
              {Frame, "c.Start"}}},
        Case{"DestroyingOneComponentLeavesTheObject", true, true,
             {{Frame, "p.Start c.Start"},
              {[](Family& f, HeadlessWorld&) { Destroy(f.c); }, ""},
              {Frame, "c.OnDisable c.OnDestroy"},
              {[](Family& f, HeadlessWorld&) {
                   // The recorder behind f.c died in the previous frame, so the check goes through
                   // the child object, which is still alive.
                   EXPECT_EQ(f.child->GetComponent<Recorder>(), nullptr);
                   // Only "p.OnDisable" may follow, which shows that the child no longer has a
                   // recorder to notify.
                   f.parent->SetActive(false);
               },
               "p.OnDisable"}}},
        Case{"DisableWhileInactiveRaisesNothing", true, true,
             {{[](Family& f, HeadlessWorld&) { f.parent->SetActive(false); }, "p.OnDisable c.OnDisable"},
              {[](Family& f, HeadlessWorld&) { f.c->SetEnabled(false); }, ""},
              {[](Family& f, HeadlessWorld&) { f.parent->SetActive(true); }, "p.OnEnable"},
              {Frame, "p.Start"}}},
        Case{"ReparentUnderInactiveParentDisables", true, true,
             {{Frame, "p.Start c.Start"},
              {[](Family& f, HeadlessWorld& w) {
                   // Hidden carries no recorder, so creating and deactivating it adds nothing to
                   // the journal; the single entry comes from the reparenting.
                   GameObject* hidden = w.Create("Hidden");
                   hidden->SetActive(false);
                   f.child->GetTransform()->SetParent(hidden->GetTransform());
               },
               "c.OnDisable"}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A 0.02 s frame holds exactly one fixed step, so each phase appears once, with Start ahead of
// them all.
TEST(Lifecycle, PhasesTickEnabledStartedComponentsOnly) {
    HeadlessWorld w(0.02f);
    auto* g = w.Create("A");
    auto* r = g->AddComponent<Recorder>();
    r->label = "a";
    // Phase hooks are journalled only with this flag set, which is why the table above never lists
    // them.
    r->logUpdates = true;
    Recorder::journal.clear();
    w.Step();
    EXPECT_EQ(Recorder::Take(), "a.Start a.FixedUpdate a.Update a.LateUpdate");
    // OnDisable is logged by this call; the frame after it must add nothing.
    r->SetEnabled(false);
    w.Step();
    EXPECT_EQ(Recorder::Take(), "a.OnDisable");
}

TEST(Lifecycle, HooksMayChangeStateInsideThemselves) {
    HeadlessWorld w;
    // Deactivating during Awake: no OnEnable, and none later until reactivated.
    auto* a = w.Create("A");
    // Adding the recorder to an inactive object holds Awake back until its label and behaviour
    // flag are set.
    a->SetActive(false);
    auto* ra = a->AddComponent<Recorder>();
    ra->label = "a";
    ra->deactivateInAwake = true;
    Recorder::journal.clear();
    a->SetActive(true);
    EXPECT_EQ(Recorder::Take(), "a.Awake");
    EXPECT_FALSE(a->ActiveInHierarchy());
    // Awake has already run once and is not repeated, so only OnEnable appears. Start is still
    // pending and shows up in the next frame, at the end of the journal for "b".
    a->SetActive(true);
    EXPECT_EQ(Recorder::Take(), "a.OnEnable");

    // Disabling itself in OnEnable: OnDisable follows, and Start waits.
    auto* b = w.Create("B");
    b->SetActive(false);
    auto* rb = b->AddComponent<Recorder>();
    rb->label = "b";
    rb->disableSelfInOnEnable = true;
    b->SetActive(true);
    w.Step();
    EXPECT_EQ(Recorder::Take(), "b.Awake b.OnEnable b.OnDisable a.Start");

    // Destroying its own object in Start.
    auto* c = w.Create("C");
    auto* rc = c->AddComponent<Recorder>();
    rc->label = "c";
    rc->destroySelfInStart = true;
    Recorder::journal.clear();
    // The raw pointer is useless once the object is gone, so a handle is kept to ask whether it
    // still exists.
    Ref<GameObject> cref(c);
    w.Step();
    // The destruction requested in Start completes at the end of that same frame.
    EXPECT_EQ(Recorder::Take(), "c.Start c.OnDisable c.OnDestroy");
    EXPECT_FALSE(cref);
}

TEST(Lifecycle, SceneLoadAwakensEverythingBeforeAnyStart) {
    HeadlessWorld w;
    Recorder::journal.clear();
    w.LoadScene(std::string(GN_TEST_SCENES_DIR) + "/CoreSample.json");
    std::string afterLoad = Recorder::Take();
    // Searching for the bare hook name covers every recorder in the scene, whatever its label.
    EXPECT_EQ(afterLoad.find("Start"), std::string::npos) << afterLoad;
    EXPECT_NE(afterLoad.find("first.Awake first.OnEnable"), std::string::npos) << afterLoad;
    EXPECT_NE(afterLoad.find("second.Awake second.OnEnable"), std::string::npos) << afterLoad;
    w.Step();
    std::string firstFrame = Recorder::Take();
    EXPECT_NE(firstFrame.find("first.Start"), std::string::npos) << firstFrame;
    EXPECT_EQ(firstFrame.find("Awake"), std::string::npos) << firstFrame;
}

// The journal is counted by the letter F, which works because FixedUpdate is the only hook name
// containing a capital F and the label is lower case.
TEST(Lifecycle, FixedUpdateRunsAtFixedStepsWithACap) {
    HeadlessWorld w(0.05f);
    auto* g = w.Create("A");
    auto* r = g->AddComponent<Recorder>();
    r->label = "a";
    r->logUpdates = true;
    w.Step();  // 0.05 s: two fixed steps, 0.01 s left over
    std::string j = Recorder::Take();
    EXPECT_EQ(std::count(j.begin(), j.end(), 'F'), 2) << j;
    w.Step();  // 0.06 s accumulated: three steps
    j = Recorder::Take();
    EXPECT_EQ(std::count(j.begin(), j.end(), 'F'), 3) << j;
    // A huge frame is clamped to the maximum delta: at most 17 steps, not 500.
    w.GetWorld().Frame(10.0f);
    j = Recorder::Take();
    EXPECT_LE(std::count(j.begin(), j.end(), 'F'), 17) << j;
    // No fixed steps while time is stopped.
    Time::timeScale = 0.0f;
    w.Step(5);
    j = Recorder::Take();
    EXPECT_EQ(std::count(j.begin(), j.end(), 'F'), 0) << j;
}

}  // namespace
}  // namespace gn::test
