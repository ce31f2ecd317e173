/*
 * Runs small animated objects in a headless world at a fixed 1/60 s frame and checks the state
 * names, transform values and event counts that come out. Many tests share the bed from MakeBed: a
 * root with an Arm child, a probe that counts clip events and an Animator on the samples/TestBed
 * controller. A test sets parameters or calls Play, moves time on with Step, StepSeconds or
 * Evaluate, then reads the result. Idle's 1 s loop, Pulse's 0.5 s and the 0.2 s blend live in the
 * sample assets, so expected numbers and assets must change together. Tests that alter the time
 * scale or assets path put them back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Files.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/core/AssetError.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Registration.h"
#include "platform/core/Time.h"
#include "support/HeadlessWorld.h"

namespace gn {

// Counts the animation events it receives; may act on them to test re-entrancy.
class AnimProbe : public Behaviour {
    GN_COMPONENT(AnimProbe, Behaviour)
public:
    int ticks = 0, hits = 0;
    std::vector<double> tickTimes;
    // Selects what the next Tick does to its own object while the Animator is still in the middle
    // of delivering the event.
    enum class OnTick { Nothing, Deactivate, Destroy, SwapController } onTick = OnTick::Nothing;
    // Clip events name the function they call, so both handlers are registered under the names the
    // clips use; renaming one here breaks the link to the assets.
    static void Fields(FieldList& f) { f.Method("Tick", &AnimProbe::Tick).Method("Hit", &AnimProbe::Hit); }
    void Tick() {
        // Counted before the switch, because the Destroy case deletes this object and no member
        // may be touched after it.
        ++ticks;
        switch (onTick) {
            case OnTick::Deactivate: GetGameObject()->SetActive(false); return;
            case OnTick::Destroy: DestroyImmediate(GetGameObject()); return;  // this is gone now
            case OnTick::SwapController:
                // Replaces the controller whose event is being delivered at this moment. The new
                // one has no Tick for this probe, which is why the count must stay at 1
                // afterwards.
                GetComponent<Animator>()->SetRuntimeAnimatorController(AnimatorController::Load("samples/Walker"));
                return;
            default: return;
        }
    }
    void Hit() { ++hits; }
};
GN_REGISTER(AnimProbe)

// Sets a trigger from its own OnEnable, which runs before the Animator's when it comes first.
class TriggerOnEnable : public Behaviour {
    GN_COMPONENT(TriggerOnEnable, Behaviour)
public:
    static void Fields(FieldList&) {}
    void OnEnable() override {
        // The lookup works although the Animator has not been enabled yet, so the trigger has to
        // be stored until its state machine starts.
        if (auto* a = GetComponent<Animator>()) a->SetTrigger("Go");
    }
};
GN_REGISTER(TriggerOnEnable)

// A float field a clip can drive through "component": "PoseProbe".
class PoseProbe : public Behaviour {
    GN_COMPONENT(PoseProbe, Behaviour)
public:
    // Starts outside the 0 to 1 range of the PoseTable rows, so a curve that fails to write the
    // field cannot pass for the 0 expected at time 0.
    float weight = -1.0f;
    static void Fields(FieldList& f) { f.Add("weight", &PoseProbe::weight); }
};
GN_REGISTER(PoseProbe)

namespace {

using test::HeadlessWorld;
constexpr float kFrame = 1.0f / 60.0f;

// Plain pointers into the world that made them. They go stale when the object is destroyed, so the
// test that destroys the root watches it through a Ref instead.
struct Bed {
    GameObject* root;
    GameObject* arm;
    Animator* animator;
    AnimProbe* probe;
};

// An object with an "Arm" child, the TestBed controller and an event probe.
Bed MakeBed(HeadlessWorld& w, bool active = true) {
    Bed b;
    b.root = w.Create("Bed");
    // The name has to be Arm, since the TestBed curves find the part by its name below the root.
    b.arm = w.Create("Arm", b.root);
    // Deactivated before the components are added, so that they join an inactive object and are
    // first enabled by the test's own SetActive(true).
    if (!active) b.root->SetActive(false);
    b.probe = b.root->AddComponent<AnimProbe>();
    b.animator = b.root->AddComponent<Animator>();
    b.animator->SetRuntimeAnimatorController(AnimatorController::Load("samples/TestBed"));
    return b;
}

// Looks at layer 0. During a blend this is still the source state; the target is found through
// GetNextAnimatorStateInfo.
bool InState(Animator* a, const char* name) { return a->GetCurrentAnimatorStateInfo(0).IsName(name); }

TEST(Animator, TriggerReachesItsStateOnlyAfterTheTransitionAndIsConsumed) {
    HeadlessWorld w(kFrame);
    Bed b = MakeBed(w);
    w.Step();
    EXPECT_TRUE(InState(b.animator, "Idle"));
    b.animator->SetTrigger("Go");
    // This frame consumes the trigger and starts the blend, so the checks below see a transition
    // that has only just begun.
    w.Step();
    // Blending for 0.2 s: still reported in the source state.
    EXPECT_TRUE(b.animator->IsInTransition(0));
    EXPECT_TRUE(InState(b.animator, "Idle"));
    EXPECT_TRUE(b.animator->GetNextAnimatorStateInfo(0).IsName("Pulse"));
    w.StepSeconds(0.1f);
    EXPECT_TRUE(InState(b.animator, "Idle"));
    // 0.1 + 0.12 = 0.22 s since the blend began, just past its 0.2 s, and well inside the 0.5 s of
    // Pulse.
    w.StepSeconds(0.12f);
    EXPECT_FALSE(b.animator->IsInTransition(0));
    EXPECT_TRUE(InState(b.animator, "Pulse"));
    // A state answers to its short name and also to the name with its layer in front.
    EXPECT_TRUE(InState(b.animator, "Base Layer.Pulse"));
    EXPECT_FLOAT_EQ(b.animator->GetCurrentAnimatorStateInfo(0).length, 0.5f);
    // The trigger was used up: after Pulse ends (exit time 1), Idle stays.
    w.StepSeconds(0.6f);
    EXPECT_TRUE(InState(b.animator, "Idle"));
    // Half a second more is longer than the 0.2 s blend, so a trigger that was still set would
    // have had time to leave Idle again.
    w.StepSeconds(0.5f);
    EXPECT_TRUE(InState(b.animator, "Idle"));
}

TEST(Animator, BlendMovesThePartBetweenTheTwoPoses) {
    HeadlessWorld w(kFrame);
    Bed b = MakeBed(w);
    b.animator->SetTrigger("Go");
    w.Step();  // transition starts: weight 0, Idle's pose (y = t)
    w.StepSeconds(0.1f);
    // At weight 0.5 the height is about 0.5 * 0.12 + 0.5 * 5 = 2.56. The bounds below leave room
    // for a frame or two either way but exclude both pure poses.
    float y = b.arm->GetTransform()->LocalPosition().y;
    // Idle at ~0.12 s gives 0.12, Pulse gives 5: half way through the blend.
    EXPECT_GT(y, 2.0f);
    EXPECT_LT(y, 3.5f);
    // 0.25 s in total: the blend is over and Pulse is still playing, so its constant 5 comes
    // through exactly with no share of Idle left.
    w.StepSeconds(0.15f);
    EXPECT_FLOAT_EQ(b.arm->GetTransform()->LocalPosition().y, 5.0f);
}

TEST(Animator, ConditionsOnBoolFloatAndIntParameters) {
    struct Case {
        const char* what;
        std::function<void(Animator*)> set;
        const char* expected;
        // Undoes the condition to check the way back to Idle. A std::function made from nullptr
        // tests false, so those cases skip the second half.
        std::function<void(Animator*)> unset;
    };
    const Case cases[] = {
        {"bool true", [](Animator* a) { a->SetBool("Run", true); }, "Run", [](Animator* a) { a->SetBool("Run", false); }},
        {"float above threshold", [](Animator* a) { a->SetFloat("Height", 2.5f); }, "High",
         [](Animator* a) { a->SetFloat("Height", 0.5f); }},
        {"float at threshold is not greater", [](Animator* a) { a->SetFloat("Height", 2.0f); }, "Idle", nullptr},
        {"int equal", [](Animator* a) { a->SetInteger("Mode", 3); }, "Special", [](Animator* a) { a->SetInteger("Mode", 1); }},
        {"int other", [](Animator* a) { a->SetInteger("Mode", 2); }, "Idle", nullptr},
        {"any state trigger", [](Animator* a) { a->SetTrigger("Fall"); }, "Fallen", nullptr},
        {"reset trigger before use", [](Animator* a) { a->SetTrigger("Fall"); a->ResetTrigger("Fall"); }, "Idle", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world and bed for each case, so no parameter or state carries over from the one
        // before.
        HeadlessWorld w(kFrame);
        Bed b = MakeBed(w);
        w.Step();
        c.set(b.animator);
        // Two frames are about 0.033 s. That is enough because these transitions are far shorter
        // than the 0.2 s blend behind Go.
        w.Step(2);
        EXPECT_TRUE(InState(b.animator, c.expected)) << b.animator->GetCurrentAnimatorStateInfo(0).name;
        if (c.unset) {
            c.unset(b.animator);
            w.Step(2);
            EXPECT_TRUE(InState(b.animator, "Idle")) << b.animator->GetCurrentAnimatorStateInfo(0).name;
        }
    }
}

TEST(Animator, ParametersReadBackAndUnknownOnesWarnOnce) {
    HeadlessWorld w(kFrame);
    Bed b = MakeBed(w);
    b.animator->SetBool("Run", true);
    b.animator->SetFloat("Height", 1.5f);
    b.animator->SetInteger("Mode", 7);
    EXPECT_TRUE(b.animator->GetBool("Run"));
    // The hash of a name reaches the same parameter as the name itself.
    EXPECT_TRUE(b.animator->GetBool(Animator::StringToHash("Run")));
    EXPECT_FLOAT_EQ(b.animator->GetFloat("Height"), 1.5f);
    EXPECT_EQ(b.animator->GetInteger("Mode"), 7);
    // Set twice on purpose: the second call must not add another line to the log.
    b.animator->SetTrigger("Nope");
    b.animator->SetTrigger("Nope");
    b.animator->SetFloat("Run", 1.0f);  // wrong type: ignored
    EXPECT_TRUE(b.animator->GetBool("Run"));
    // Counts lines holding the quoted name, so messages about other parameters do not disturb the
    // result.
    size_t warnings = 0;
    for (auto& l : w.GetLog().Lines())
        if (l.find("'Nope'") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1u);
}

TEST(Animator, ExitTimeReturnsAfterOnePassAndStateSpeedScalesTime) {
    HeadlessWorld w(kFrame);
    Bed b = MakeBed(w);
    b.animator->Play("Pulse");
    w.Step();
    EXPECT_TRUE(InState(b.animator, "Pulse"));
    w.StepSeconds(0.4f);
    EXPECT_TRUE(InState(b.animator, "Pulse"));
    // Played time is 0.4 s plus the one frame stepped before it, over a length of 0.5 s: 0.8 +
    // 0.033 = 0.833.
    EXPECT_NEAR(b.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4f / 0.5f + kFrame / 0.5f, 0.05f);
    // Brings the time in Pulse to about 0.567 s, past the end of its single pass, so the exit time
    // has sent it back to Idle.
    w.StepSeconds(0.15f);
    EXPECT_TRUE(InState(b.animator, "Idle"));

    b.animator->SetBool("Run", true);
    w.Step();
    ASSERT_TRUE(InState(b.animator, "Run"));
    w.StepSeconds(0.25f);
    // Speed 2 on a 1 s clip: half a pass in a quarter second.
    EXPECT_NEAR(b.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 0.04f);
    // The reported length already includes the state's speed: a 1 s clip at speed 2 lasts 0.5 s.
    EXPECT_FLOAT_EQ(b.animator->GetCurrentAnimatorStateInfo(0).length, 0.5f);
    EXPECT_FLOAT_EQ(b.arm->GetTransform()->LocalScale().x, 2.0f);
    // Leaving Run writes the default scale back (Idle does not animate it).
    b.animator->SetBool("Run", false);
    w.Step(2);
    EXPECT_FLOAT_EQ(b.arm->GetTransform()->LocalScale().x, 1.0f);
}

TEST(Animator, EventFiresOncePerLoopAtItsTimeWhateverTheFrameSteps) {
    // Idle loops every 1 s with Tick at 0.5 s.
    struct Case {
        float step;
        float total;
        // One Tick for each k + 0.5 that is not past the total: 2.5 s holds 0.5, 1.5 and 2.5, so
        // 3. An event on the edge of a step belongs to the step that ends there and not to the
        // next, which is why steps of 0.5 s give 1 after both 0.5 s and 1.0 s.
        int expected;
    };
    const Case cases[] = {
        {1.0f / 60.0f, 0.49f, 0},  {1.0f / 60.0f, 0.51f, 1}, {1.0f / 60.0f, 3.0f, 3}, {0.5f, 0.5f, 1},
        {0.5f, 1.0f, 1},           {0.25f, 2.5f, 3},         {0.7f, 2.1f, 2},         {2.5f, 2.5f, 3},
        {10.0f, 10.0f, 10},        {0.001f, 0.6f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << " total " << c.total);
        HeadlessWorld w(kFrame);
        Bed b = MakeBed(w);
        // Rounded to whole steps, so the time played can differ a little from the total: 0.49 s at
        // 1/60 s is 29.4, hence 29 steps or 0.483 s, still before the event.
        int steps = static_cast<int>(std::lround(c.total / c.step));
        // Evaluate moves this Animator alone by the given time without a world frame, so the step
        // can be far larger or smaller than kFrame.
        for (int i = 0; i < steps; ++i) b.animator->Evaluate(c.step);
        EXPECT_EQ(b.probe->ticks, c.expected);
    }
}

TEST(Animator, EventOfANonLoopingClipFiresOnceAndEventsAtTimeZeroFireOnEntry) {
    HeadlessWorld w(kFrame);
    Bed b = MakeBed(w);
    b.animator->Play("Pulse");
    b.animator->Evaluate(5.0f);  // far past the end
    // 5 s is ten lengths of Pulse, yet its event counts once because the clip does not loop.
    EXPECT_EQ(b.probe->hits, 1);
    // The explicit start time 0 begins the clip afresh, which makes its event due again.
    b.animator->Play("Pulse", 0, 0.0f);  // restart
    b.animator->Evaluate(0.1f);
    // No hit by 0.1 s but one by 0.3 s, so the event lies between the two and the restart did not
    // deliver it early.
    EXPECT_EQ(b.probe->hits, 1);
    b.animator->Evaluate(0.2f);
    EXPECT_EQ(b.probe->hits, 2);
}

TEST(Animator, EventHandlerMayDeactivateDestroyOrSwapTheAnimator) {
    for (auto action : {AnimProbe::OnTick::Deactivate, AnimProbe::OnTick::Destroy, AnimProbe::OnTick::SwapController}) {
        HeadlessWorld w(kFrame);
        Bed b = MakeBed(w);
        b.probe->onTick = action;
        // Becomes false once the object is destroyed. In the Destroy case the pointers in b must
        // not be used after the steps below.
        Ref<GameObject> root(b.root);
        // Long enough for three Ticks, at 0.5, 1.5 and 2.5 s, so a count of 1 shows that the first
        // one really ended the playback.
        w.StepSeconds(3.0f);
        if (action == AnimProbe::OnTick::Destroy) {
            EXPECT_FALSE(root);
        } else {
            EXPECT_EQ(b.probe->ticks, 1);  // no further ticks after leaving the TestBed controller
        }
        if (action == AnimProbe::OnTick::SwapController) {
            EXPECT_EQ(b.animator->RuntimeAnimatorController()->Name(), "samples/Walker");
            EXPECT_TRUE(InState(b.animator, "Idle"));
        }
    }
}

TEST(Animator, TriggerSetWhenTheObjectIsActivatedIsKept) {
    HeadlessWorld w(kFrame);
    // Set right after SetActive(true), from outside.
    Bed b = MakeBed(w, false);
    w.Step();
    b.root->SetActive(true);
    // No frame runs between activation and this call, so the start of the state machine must not
    // clear a trigger that was set before its first update.
    b.animator->SetTrigger("Fall");
    w.Step();
    EXPECT_TRUE(InState(b.animator, "Fallen"));

    // Deactivating resets the machine; the trigger set on the next activation still counts.
    b.root->SetActive(false);
    w.Step();
    b.root->SetActive(true);
    // Checked before any step: the return from Fallen to the default state is complete as soon as
    // the object is active again.
    EXPECT_TRUE(InState(b.animator, "Idle"));
    b.animator->SetTrigger("Fall");
    w.Step();
    EXPECT_TRUE(InState(b.animator, "Fallen"));

}

TEST(Animator, TriggerSetByAnEarlierComponentOnSceneStartIsKept) {
    // The other component's OnEnable runs before the Animator has woken.
    HeadlessWorld w(kFrame);
    std::string dir = test::MakeTempDir("gn-anim-scene");
    // The unnamed stream closes at the end of this statement, so the file is complete before
    // LoadScene reads it. TriggerOnEnable is listed ahead of the Animator because that order is
    // what the test is about.
    std::ofstream(dir + "/Early.json") << R"({"objects": [{"name": "Early", "children": [{"name": "Arm"}],
        "components": [{"type": "TriggerOnEnable"},
                       {"type": "Animator", "runtimeAnimatorController": "samples/TestBed"}]}]})";
    w.LoadScene(dir + "/Early.json");
    // The scene has been read by now and the world no longer needs the file.
    std::filesystem::remove_all(dir);
    auto* a = FindObjectOfType<Animator>();
    ASSERT_TRUE(a);
    // Past the 0.2 s blend but short of the 0.5 s at which Pulse would return to Idle.
    w.StepSeconds(0.25f);
    EXPECT_TRUE(InState(a, "Pulse"));
}

TEST(Animator, KeepStateOnDisableKeepsParametersAndState) {
    HeadlessWorld w(kFrame);
    Bed b = MakeBed(w);
    // Without this flag, deactivating resets the machine to its default state, as the activation
    // test above shows.
    b.animator->keepAnimatorStateOnDisable = true;
    b.animator->SetBool("Run", true);
    w.Step();
    b.root->SetActive(false);
    b.root->SetActive(true);
    EXPECT_TRUE(InState(b.animator, "Run"));
    EXPECT_TRUE(b.animator->GetBool("Run"));
}

TEST(Animator, DisabledAnimatorDoesNotAdvanceAndUnscaledModeIgnoresTimeScale) {
    HeadlessWorld w(kFrame);
    Bed b = MakeBed(w);
    b.animator->SetEnabled(false);
    w.StepSeconds(2.0f);
    EXPECT_EQ(b.probe->ticks, 0);
    b.animator->SetEnabled(true);
    // Static, so it affects the whole process and must be set back to 1 at the end of the test.
    Time::timeScale = 0.0f;
    w.StepSeconds(2.0f);
    EXPECT_EQ(b.probe->ticks, 0);
    b.animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    // World time still stands still here. One second of unscaled time passes Idle's event at 0.5 s
    // once.
    w.StepSeconds(1.0f);
    EXPECT_EQ(b.probe->ticks, 1);
    Time::timeScale = 1.0f;
}

TEST(Animator, SpeedScalesPlaybackAndControllerListsItsClips) {
    HeadlessWorld w(kFrame);
    Bed b = MakeBed(w);
    b.animator->speed = 0.5f;
    w.StepSeconds(1.0f);
    EXPECT_EQ(b.probe->ticks, 1);  // half a second of clip time
    const AnimatorController* c = b.animator->RuntimeAnimatorController();
    // An assertion rather than an expectation, because the lines below index the list and would
    // read past a shorter one.
    ASSERT_EQ(c->animationClips.size(), 4u);
    EXPECT_EQ(c->animationClips[1]->name, "Pulse");
    EXPECT_FLOAT_EQ(c->animationClips[1]->length, 0.5f);
    EXPECT_EQ(c->animationClips[3]->name, "Fallen");  // from its own file
    EXPECT_FLOAT_EQ(c->animationClips[3]->length, 1.0f);
    EXPECT_EQ(AnimatorController::Load("samples/TestBed"), c);  // loaded once
}

TEST(Animator, SwitchingControllerRebindsToTheOtherModel) {
    HeadlessWorld w(kFrame);
    Bed b = MakeBed(w);
    // Added before the controller is switched, so that the part is there when the Walker curves
    // look for their targets.
    auto* hips = w.Create("Hips", b.root);
    w.Step();
    b.animator->SetRuntimeAnimatorController(AnimatorController::Load("samples/Walker"));
    b.animator->SetBool("Walking", true);
    w.StepSeconds(0.5f);
    EXPECT_TRUE(InState(b.animator, "Walk"));
    EXPECT_GT(hips->GetTransform()->LocalPosition().y, 0.9f);  // Walk bobs the hips around 1
    EXPECT_FALSE(b.animator->MissingParts().empty());      // this bed has no legs
}

TEST(Animator, ACopyAnimatesItsOwnPartsNotTheOriginals) {
    HeadlessWorld w(kFrame);
    Bed b = MakeBed(w);
    GameObject* copy = Instantiate(b.root);
    auto* a = copy->GetComponent<Animator>();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->RuntimeAnimatorController(), b.animator->RuntimeAnimatorController());
    // With the original switched off, a scale change on its arm could only come from the copy's
    // Animator.
    b.animator->SetEnabled(false);
    a->SetBool("Run", true);
    w.Step(2);
    EXPECT_FLOAT_EQ(copy->GetTransform()->Find("Arm")->LocalScale().x, 2.0f);
    EXPECT_FLOAT_EQ(b.arm->GetTransform()->LocalScale().x, 1.0f);
}

TEST(Animator, PlayJumpsToAStateAndRebindRestartsFromTheDefault) {
    HeadlessWorld w(kFrame);
    Bed b = MakeBed(w);
    b.animator->Play("Empty");
    w.StepSeconds(0.5f);
    EXPECT_TRUE(InState(b.animator, "Empty"));
    // Half a pass after 0.5 s means that this state counts as 1 s long.
    EXPECT_NEAR(b.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 0.03f);
    b.animator->Play("Missing");  // warns, stays
    EXPECT_TRUE(InState(b.animator, "Empty"));
    // Takes effect at once; the check below runs without another step.
    b.animator->Rebind();
    EXPECT_TRUE(InState(b.animator, "Idle"));
}

TEST(AnimationClip, PoseValuesAtSampledTimes) {
    HeadlessWorld w(kFrame);
    auto* root = w.Create("Root");
    auto* a = w.Create("A", root);
    // B sits below A, so its curves use the path A/B, while the probe is on the sampled root
    // itself.
    auto* bpart = w.Create("B", a);
    auto* probe = root->AddComponent<PoseProbe>();
    const AnimationClip* clip = AnimationClip::Load("samples/clips/PoseTable");
    EXPECT_EQ(clip->name, "PoseTable");
    struct Row {
        float time;
        // Moves 10 along x in the first second and then 4 along y in the next: at 0.25 s x is 2.5,
        // at 1.5 s y is 2.
        Vector3 position;  // A: linear
        // Holds its value until the next key and takes the new one exactly on it: still 1 at 0.25
        // s, already 2 at 0.5 s, with nothing in between.
        float scale;       // A/B: step
        // 45 degrees per second: 0.25 s gives 11.25 and 2 s gives 90.
        float yaw;         // A/B: linear Euler
        float weight;      // PoseProbe.weight through its field
    };
    const Row rows[] = {
        {0.0f, {0, 0, 0}, 1, 0, 0},       {0.25f, {2.5f, 0, -0.5f}, 1, 11.25f, 0.125f},
        {0.5f, {5, 0, -1}, 2, 22.5f, 0.25f}, {1.0f, {10, 0, -2}, 2, 45, 0.5f},
        {1.5f, {10, 2, -2}, 3, 67.5f, 0.75f}, {2.0f, {10, 4, -2}, 3, 90, 1.0f},
        {5.0f, {10, 4, -2}, 3, 90, 1.0f},  // clamped: not looping
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.time);
        // Writes the pose straight to the objects below root; no Animator is involved and the
        // world does not step.
        clip->SampleAnimation(root, r.time);
        Vector3 p = a->GetTransform()->LocalPosition();
        EXPECT_NEAR(p.x, r.position.x, 1e-4f);
        EXPECT_NEAR(p.y, r.position.y, 1e-4f);
        EXPECT_NEAR(p.z, r.position.z, 1e-4f);
        EXPECT_FLOAT_EQ(bpart->GetTransform()->LocalScale().y, r.scale);
        EXPECT_NEAR(bpart->GetTransform()->LocalEulerAngles().y, r.yaw, 1e-3f);
        EXPECT_NEAR(probe->weight, r.weight, 1e-5f);
    }
}

TEST(AnimationClip, RegisteredPropertiesReachOtherComponents) {
    HeadlessWorld w(kFrame);
    // Ties a property name to a component type with its own setter and getter. The setter
    // multiplies by 100, so the result shows that the value went through it and was not written to
    // the field directly.
    AnimatedProperties::Register({"probeWeight", &PoseProbe::StaticType(), 1, false,
                                  [](Component* c, const float* v) { static_cast<PoseProbe*>(c)->weight = v[0] * 100; },
                                  [](const Component* c, float* v) { v[0] = static_cast<const PoseProbe*>(c)->weight; }});
    auto clip = AnimationClip::FromJson(
        nlohmann::json::parse(R"({"name": "W", "length": 1, "curves": [{"property": "probeWeight", "keys": [[0, 0], [1, 1]]}]})"),
        "inline", "clip");
    auto* g = w.Create("G");
    auto* probe = g->AddComponent<PoseProbe>();
    // Halfway between the keys the curve gives 0.5, which the setter turns into 50.
    clip->SampleAnimation(g, 0.5f);
    EXPECT_FLOAT_EQ(probe->weight, 50.0f);
}

// Broken controllers: each names the file and the JSON path of the problem.
TEST(AnimatorController, MalformedFilesNameFileAndPath) {
    std::string dir = test::MakeTempDir("gn-anims");
    // The assets path is shared by the process, so the old one is kept and restored once the cases
    // are done.
    std::string previous = Files::AssetsPath();
    Files::SetAssetsPath(dir);
    std::filesystem::create_directories(dir + "/anims/bad");
    // The smallest valid list of states, without outer braces, so that a case can add one broken
    // part and nothing else is at fault.
    const std::string ok = R"("states": [{"name": "A"}])";
    struct Case {
        std::string text;
        std::string where;
    };
    // Among the rules covered: a duplicate is reported at its second entry, a transition needs a
    // condition or an exit time, a misspelt key is an error, a vector key holds a time and three
    // values, key times must rise, and an event may not lie past the clip's length.
    const Case cases[] = {
        {"{", ""},
        {R"({"states": []})", "states"},
        {R"({"states": [{"name": "A", "clip": "Nope"}]})", "states[0].clip"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "defaultState"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "states[1]"},
        {R"({)" + ok + R"(, "transitions": [{"from": "A", "to": "B", "hasExitTime": true}]})", "transitions[0].to"},
        {R"({)" + ok + R"(, "transitions": [{"from": "A", "to": "A"}]})", "transitions[0]"},
        {R"({)" + ok + R"(, "transitions": [{"from": "A", "to": "A", "conditions": [{"mode": "If", "parameter": "X"}]}]})",
         "transitions[0].conditions[0].parameter"},
        {R"({)" + ok + R"(, "parameters": [{"name": "F", "type": "Float"}], "transitions": [{"from": "A", "to": "A", "conditions": [{"mode": "If", "parameter": "F"}]}]})",
         "transitions[0].conditions[0].mode"},
        {R"({)" + ok + R"(, "parameters": [{"name": "F", "type": "Colour"}]})", "parameters[0].type"},
        {R"({)" + ok + R"(, "transitions": [{"from": "A", "to": "A", "hasExitTme": true}]})", "transitions[0]"},
        {R"({)" + ok + R"(, "clips": [{"name": "C", "length": 0}]})", "clips[0].length"},
        {R"({)" + ok + R"(, "clips": [{"name": "C", "curves": [{"path": "X", "property": "wobble", "keys": [[0, 1]]}]}]})",
         "clips[0].curves[0].property"},
        {R"({)" + ok + R"(, "clips": [{"name": "C", "curves": [{"property": "localPosition", "keys": [[0, 1, 2]]}]}]})",
         "clips[0].curves[0].keys[0]"},
        {R"({)" + ok + R"(, "clips": [{"name": "C", "curves": [{"property": "localScale", "keys": [[1, 1, 1, 1], [0, 1, 1, 1]]}]}]})",
         "clips[0].curves[0].keys[1]"},
        {R"({)" + ok + R"(, "clips": [{"name": "C", "length": 1, "events": [{"time": 2, "function": "F"}]}]})",
         "clips[0].events[0].time"},
        {R"({)" + ok + R"(, "clips": ["bad/missingclip"]})", "clips[0]"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A separate name for each case, since controllers are loaded once per name.
        std::string name = "bad/c" + std::to_string(n++);
        std::ofstream(dir + "/anims/" + name + ".json") << c.text;
        try {
            AnimatorController::Load(name);
            // Does not leave the function, so the remaining cases and the clean-up still run.
            ADD_FAILURE() << "no error";
        } catch (const AssetError& e) {
            EXPECT_EQ(e.File(), dir + "/anims/" + name + ".json");
            EXPECT_EQ(e.ObjectPath(), c.where) << e.what();
        }
    }
    EXPECT_THROW(AnimatorController::Load("bad/absent"), AssetError);
    // A name may not climb out of the folder that controllers are loaded from.
    EXPECT_THROW(AnimatorController::Load("../escape"), AssetError);
    Files::SetAssetsPath(previous);
    std::filesystem::remove_all(dir);
}

TEST(Animator, AnimationSampleSceneLoadsAndWalks) {
    HeadlessWorld w(kFrame);
    w.LoadScene(std::string(GN_TEST_SCENES_DIR) + "/AnimationSample.json");
    auto walkers = FindObjectsOfType<Animator>();
    ASSERT_EQ(walkers.size(), 2u);
    // An empty list means that each part named by the clips was found in the authored model.
    for (Animator* a : walkers) EXPECT_TRUE(a->MissingParts().empty()) << a->GetGameObject()->Name();
    // The cycling walker walks after its idle second; the other one waits for its bool.
    Animator* cycling = GameObject::Find("Walker (cycling)")->GetComponent<Animator>();
    Animator* driven = GameObject::Find("Walker (parameters)")->GetComponent<Animator>();
    w.StepSeconds(1.5f);
    EXPECT_TRUE(InState(cycling, "Walk"));
    EXPECT_TRUE(InState(driven, "Idle"));
    driven->SetBool("Walking", true);
    w.StepSeconds(0.5f);
    EXPECT_TRUE(InState(driven, "Walk"));
}

}  // namespace
}  // namespace gn
