// Routines, invokes and events.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "TestComponents.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Registration.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "support/HeadlessWorld.h"

namespace gn::test {
namespace {

// Runs as far as the wait before StartRoutine returns, so "begin" is logged without any frame
// passing. The coroutine frame keeps only a reference to log, so the vector has to live for as
// long as the routine can be resumed.
Routine Waiter(std::vector<std::string>& log, float seconds) {
    log.push_back("begin");
    co_await WaitSeconds{seconds};
    log.push_back("after " + std::to_string(Time::frameCount));
}

// Measures unscaled time, so unlike Waiter it also ends while Time::timeScale is 0.
Routine RealtimeWaiter(std::vector<std::string>& log) {
    co_await WaitSecondsRealtime{0.5f};
    log.push_back("realtime");
}

// Never ends by itself. The count goes up before each wait, so n is 1 for the start plus 1 for
// each resume: started and then stepped 3 frames, it reads 4. The expected counts in the tests
// below follow from this.
Routine Counter(int& n) {
    for (;;) {
        ++n;
        co_await WaitFrame{};
    }
}

Routine Child(std::vector<std::string>& log) {
    log.push_back("child begin");
    co_await WaitFrame{};
    log.push_back("child end");
}

Routine Parent(std::vector<std::string>& log) {
    log.push_back("parent begin");
    // The parent is held here until the child has run to its end, the child's own frame wait
    // included.
    co_await Child(log);
    log.push_back("parent end");
}

// g must be the object whose behaviour runs this routine. The last entry exists only to be absent
// from the log: it would appear if the routine were resumed after its owner was deactivated.
Routine DeactivatesOwner(GameObject* g, std::vector<std::string>& log) {
    co_await WaitFrame{};
    g->SetActive(false);  // stops this very routine: it runs on only to its next wait
    log.push_back("on to the next wait");
    co_await WaitFrame{};
    log.push_back("resumed after deactivation");
}

// Starts a logging routine from its first Update and its first LateUpdate.
class FrameStarter : public Behaviour {
    GN_COMPONENT(FrameStarter, Behaviour)
public:
    static void Fields(FieldList&) {}
    // Logs how many frames after `from` each wait ends.
    static Routine Logs(std::vector<std::string>& log, std::string tag, int from) {
        // Capturing by reference holds across the waits because the parameters live in the
        // coroutine frame, not on the caller's stack.
        auto note = [&](const char* what) { log.push_back(tag + what + std::to_string(Time::frameCount - from)); };
        co_await WaitFrame{};
        note(" ");
        co_await WaitSeconds{0.0f};
        note(" ");
        co_await WaitFrame{};
        note(" ");
        // This wait ends late in the same frame it began in, so it logs the same frame offset as
        // the note before it.
        co_await WaitEndOfFrame{};
        note(" end ");
        co_await WaitFrame{};
        note(" ");
    }
    void Update() override {
        // Update runs again in later frames, so the flag limits this to one start. The current
        // frame is passed along so that the log holds offsets and does not depend on which frame
        // came first.
        if (!updated_) StartRoutine(Logs(log, "update", Time::frameCount));
        updated_ = true;
    }
    void LateUpdate() override {
        if (!lated_) StartRoutine(Logs(log, "late", Time::frameCount));
        lated_ = true;
    }
    std::vector<std::string> log;

private:
    bool updated_ = false, lated_ = false;
};
GN_REGISTER(FrameStarter)

TEST(Routines, WaitSecondsUsesGameTimeAndStopsWithTimeScaleZero) {
    HeadlessWorld w(0.1f);
    auto* r = w.Create("A")->AddComponent<Recorder>();
    std::vector<std::string> log;
    r->StartRoutine(Waiter(log, 0.95f));
    ASSERT_EQ(log, std::vector<std::string>{"begin"});  // runs at once up to the first wait
    // Nine frames of 0.1 s make about 0.9 s, short of 0.95; the tenth passes it at about 1.0 s.
    // The delay lies between two frame ends, so rounding in the summed steps cannot move the
    // result to another frame.
    w.Step(9);
    EXPECT_EQ(log.size(), 1u);
    w.Step(1);
    EXPECT_EQ(log.back(), "after 10");

    std::vector<std::string> paused;
    r->StartRoutine(Waiter(paused, 0.1f));
    // The scale is static state that applies to game time as a whole, and it changes here with the
    // new wait already under way.
    Time::timeScale = 0.0f;
    w.Step(50);
    EXPECT_EQ(paused.size(), 1u) << "game-time waits do not advance while paused";
    std::vector<std::string> real;
    r->StartRoutine(RealtimeWaiter(real));
    // Six frames cover the 0.5 s of real time with one to spare.
    w.Step(6);
    EXPECT_EQ(real, std::vector<std::string>{"realtime"});
    // The paused wait was held back, not dropped: with the scale at 1 again its 0.1 s pass within
    // the next two frames.
    Time::timeScale = 1.0f;
    w.Step(2);
    EXPECT_EQ(paused.size(), 2u);
}

TEST(Routines, StopWithDeactivationDestroyOrRequest) {
    HeadlessWorld w;
    auto* g = w.Create("A");
    auto* r = g->AddComponent<Recorder>();
    int a = 0, b = 0;
    RoutineHandle ra = r->StartRoutine(Counter(a));
    r->StartRoutine(Counter(b));
    w.Step(3);
    // One count from the start and three from the frames.
    EXPECT_EQ(a, 4);
    r->StopRoutine(ra);
    w.Step(2);
    EXPECT_EQ(a, 4);
    // Stopping one routine leaves its sibling on the same behaviour running: 4 + 2 frames = 6.
    EXPECT_EQ(b, 6);
    // No frame passes between the two calls, so the deactivation itself has to end the routines;
    // reactivating does not bring them back.
    g->SetActive(false);
    g->SetActive(true);
    w.Step(3);
    EXPECT_EQ(b, 6) << "deactivation ends routines for good";
    EXPECT_EQ(r->RunningRoutineCount(), 0u);

    int c = 0;
    r->StartRoutine(Counter(c));
    Destroy(g);  // takes effect at the end of the frame, so one more resume happens
    w.Step(3);
    // One count from the start and one from the frame at whose end the object goes; the other two
    // frames add nothing.
    EXPECT_EQ(c, 2);
}

TEST(Routines, AwaitingAChildAndStoppingFromInside) {
    HeadlessWorld w;
    auto* g = w.Create("A");
    auto* r = g->AddComponent<Recorder>();
    std::vector<std::string> log;
    r->StartRoutine(Parent(log));
    // One resume is enough to finish the child; the further frames show that nothing is logged
    // twice.
    w.Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"parent begin", "child begin", "child end", "parent end"}));

    std::vector<std::string> log2;
    // This has to come last on g, because the routine leaves the object inactive.
    r->StartRoutine(DeactivatesOwner(g, log2));
    w.Step(3);
    EXPECT_EQ(log2, std::vector<std::string>{"on to the next wait"});
}

TEST(Routines, StoppingOthersWhileTheyWaitInTheSameFrame) {
    HeadlessWorld w;
    auto* r = w.Create("A")->AddComponent<Recorder>();
    int before = 0, after = 0, late = 0, once = 0;
    RoutineHandle earlier;
    RoutineHandle later;
    RoutineHandle started;
    // These coroutine lambdas capture nothing and take their state as parameters. Parameters are
    // kept in the coroutine frame, while captures stay in the lambda object and would dangle if a
    // routine outlived it.
    auto finishesAtOnce = [](int& n) -> Routine {
        co_await WaitFrame{};
        ++n;
    };
    // Stops one routine already resumed this frame and one not yet, starts another
    // mid-walk, and stops that one a frame later before it ever resumes.
    auto stopper = [](Behaviour* b, RoutineHandle& a, RoutineHandle& c, RoutineHandle& d, int& n) -> Routine {
        co_await WaitFrame{};
        b->StopRoutine(a);
        b->StopRoutine(c);
        // The new counter runs its first slice inside this call, which makes n 1. It is not
        // resumed in the walk already going on.
        d = b->StartRoutine(Counter(n));
        co_await WaitFrame{};
        b->StopRoutine(d);
        co_await WaitSeconds{100.0f};
    };
    // The order of these starts is what the test depends on, as routines resume in the order they
    // were started: earlier has had its turn when the stopper runs, later has not. In the next
    // frame the stopper again comes before the counter it started.
    r->StartRoutine(finishesAtOnce(once));
    earlier = r->StartRoutine(Counter(before));
    r->StartRoutine(stopper(r, earlier, later, started, late));
    later = r->StartRoutine(Counter(after));
    w.Step(4);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(before, 2) << "resumed once before it was stopped";
    EXPECT_EQ(after, 1) << "stopped before its turn came";
    EXPECT_EQ(late, 1) << "stopped before its first resume";
    // What remains is the stopper in its 100 second wait; the others have finished or been
    // stopped.
    EXPECT_EQ(r->RunningRoutineCount(), 1u);
}

TEST(Routines, AFailingRoutineEndsAndTheOthersGoOn) {
    HeadlessWorld w;
    auto* r = w.Create("A")->AddComponent<Recorder>();
    int first = 0, last = 0;
    auto fails = []() -> Routine {
        co_await WaitFrame{};
        throw std::runtime_error("broken routine");
    };
    r->StartRoutine(Counter(first));
    r->StartRoutine(fails());
    r->StartRoutine(Counter(last));
    // The exception reaches the caller of Step, but only after the routines behind the failing one
    // have had their turn, so last is 2 as well.
    EXPECT_THROW(w.Step(1), std::runtime_error);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 2) << "the rest of the frame's routines still ran";
    EXPECT_EQ(r->RunningRoutineCount(), 2u);
    // A step that threw leaves the world usable: two more frames take both counters from 2 to 4.
    w.Step(2);
    EXPECT_EQ(first, 4);
    EXPECT_EQ(last, 4);
}

TEST(Routines, EachWaitEndsInALaterFrameWhereverTheRoutineBegan) {
    HeadlessWorld w;
    auto* s = w.Create("A")->AddComponent<FrameStarter>();
    // Counted from the starting frame, the three plain waits end at offsets 1, 2 and 3, the
    // end-of-frame wait also at 3, and the last at 4. A zero-second wait still costs a whole
    // frame.
    w.Step(6);
    // Update and LateUpdate both run before the frame's routines, so both begin waiting
    // in the same frame and resume together, once a frame.
    EXPECT_EQ(s->log, (std::vector<std::string>{"update 1", "late 1", "update 2", "late 2", "update 3", "late 3",
                                                "update end 3", "late end 3", "update 4", "late 4"}));
}

TEST(Routines, StartOnInactiveObjectIsRefused) {
    HeadlessWorld w;
    auto* g = w.Create("A");
    auto* r = g->AddComponent<Recorder>();
    g->SetActive(false);
    int n = 0;
    // A refused start still returns a handle that can be asked; it reads as not running.
    EXPECT_FALSE(r->StartRoutine(Counter(n)).IsRunning());
    w.Step(3);
    EXPECT_EQ(n, 1);  // the first slice ran, nothing after
    EXPECT_TRUE(w.GetLog().ContainsSubstring("routine not started"));
}

TEST(Routines, AHandleStopsItsRoutineAndTellsWhetherItRuns) {
    HeadlessWorld w;
    auto* r = w.Create("A")->AddComponent<Recorder>();
    int n = 0;
    RoutineHandle h = r->StartRoutine(Counter(n));
    EXPECT_TRUE(h.IsRunning());
    w.Step(2);
    h.Stop();
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(r->RunningRoutineCount(), 0u);
    w.Step(2);
    EXPECT_EQ(n, 3) << "no resume after the stop";
    EXPECT_FALSE(RoutineHandle().IsRunning());
    RoutineHandle().Stop();  // an empty handle stops nothing

    // Another behaviour's StopRoutine leaves a routine it does not own alone.
    auto* other = w.Create("B")->AddComponent<Recorder>();
    RoutineHandle mine = r->StartRoutine(Counter(n));
    // The routine belongs to r, so this request through other has to be ignored, not reported as a
    // failure.
    other->StopRoutine(mine);
    EXPECT_TRUE(mine.IsRunning());
}

// Handles whose routine is gone, however it went: they read as not running and stopping
// them touches nothing, even the routine that took over the freed place.
TEST(Routines, AHandleOutlivesItsRoutine) {
    struct Case {
        const char* name;
        // Starts a routine, ends it in the way the name says and returns its handle. It gets the
        // world because some endings need frames or an object of their own.
        std::function<RoutineHandle(HeadlessWorld&, Recorder*, int&)> end;
    };
    const Case cases[] = {
        {"finished",
         [](HeadlessWorld& w, Recorder* r, int& n) {
             auto once = [](int& count) -> Routine {
                 co_await WaitFrame{};
                 ++count;
             };
             RoutineHandle h = r->StartRoutine(once(n));
             // The first frame resumes the routine, which then runs off its end.
             w.Step(2);
             return h;
         }},
        {"stopped by its behaviour",
         [](HeadlessWorld& w, Recorder* r, int& n) {
             RoutineHandle h = r->StartRoutine(Counter(n));
             r->StopAllRoutines();
             return h;
         }},
        {"object deactivated",
         [](HeadlessWorld& w, Recorder* r, int& n) {
             GameObject* g = w.Create("Owner");
             RoutineHandle h = g->AddComponent<Recorder>()->StartRoutine(Counter(n));
             // Takes effect inside the call, so no frame is needed before the handle is checked.
             g->SetActive(false);
             return h;
         }},
        {"object destroyed",
         [](HeadlessWorld& w, Recorder* r, int& n) {
             GameObject* g = w.Create("Owner");
             RoutineHandle h = g->AddComponent<Recorder>()->StartRoutine(Counter(n));
             Destroy(g);
             // Destroy waits for the end of the frame; without this step the routine would still
             // be running when the handle is returned.
             w.Step(1);
             return h;
         }},
        {"behaviour destroyed at once",
         [](HeadlessWorld& w, Recorder* r, int& n) {
             GameObject* g = w.Create("Owner");
             auto* owner = g->AddComponent<Recorder>();
             RoutineHandle h = owner->StartRoutine(Counter(n));
             // Removes only the component, and does so within the call, so again no step is
             // needed.
             DestroyImmediate(owner);
             return h;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessWorld w;
        auto* r = w.Create("A")->AddComponent<Recorder>();
        int gone = 0;
        RoutineHandle stale = c.end(w, r, gone);
        EXPECT_FALSE(stale.IsRunning());
        // A routine started now may reuse the freed frame and handle place.
        int live = 0;
        RoutineHandle fresh = r->StartRoutine(Counter(live));
        EXPECT_FALSE(stale.IsRunning());
        // Handles must differ even where the new routine took over the old one's storage, or the
        // stale stops below would hit the live routine.
        EXPECT_FALSE(stale == fresh);
        stale.Stop();
        r->StopRoutine(stale);
        EXPECT_FALSE(stale.IsRunning());
        EXPECT_TRUE(fresh.IsRunning());
        w.Step(2);
        // 1 from the start plus 2 frames: neither stop through the stale handle reached it.
        EXPECT_EQ(live, 3) << "the live routine ran on";
        EXPECT_EQ(r->RunningRoutineCount(), 1u);
    }
}

TEST(Routines, ARoutineStoppingItselfThroughItsHandle) {
    HeadlessWorld w;
    auto* r = w.Create("A")->AddComponent<Recorder>();
    // Passed by reference and assigned only when StartRoutine returns. The routine must therefore
    // not read it before its first wait, while it is still empty.
    RoutineHandle self;
    int after = 0;
    auto routine = [](RoutineHandle& me, int& out) -> Routine {
        co_await WaitFrame{};
        // The checks in here are EXPECT and not ASSERT, because a fatal ASSERT uses a plain
        // return, which a coroutine may not contain.
        EXPECT_TRUE(me.IsRunning());
        me.Stop();
        EXPECT_FALSE(me.IsRunning()) << "stopped while its frame still runs";
        ++out;  // runs on to its next wait
        co_await WaitFrame{};
        ++out;
    };
    self = r->StartRoutine(routine(self, after));
    w.Step(3);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(self.IsRunning());
    EXPECT_EQ(r->RunningRoutineCount(), 0u);
}

TEST(Routines, WaitUntilAndEndOfFrame) {
    HeadlessWorld w;
    auto* r = w.Create("A")->AddComponent<Recorder>();
    bool go = false;
    int done = 0;
    auto routine = [](bool& flag, int& out) -> Routine {
        // The condition reads go through a reference, so the test can change it between frames
        // while the routine waits.
        co_await WaitUntil{[&flag] { return flag; }};
        co_await WaitEndOfFrame{};
        out = Time::frameCount;
    };
    r->StartRoutine(routine(go, done));
    w.Step(5);
    EXPECT_EQ(done, 0);
    go = true;
    w.Step(1);
    // The flag is set after frame 5. In frame 6 the condition holds, and the end-of-frame wait
    // that follows still ends in that same frame.
    EXPECT_EQ(done, 6);
}

TEST(Invoke, DelayedRepeatingCancelledAndEndingWithTheOwner) {
    HeadlessWorld w(0.1f);
    auto* g = w.Create("A");
    auto* r = g->AddComponent<Recorder>();
    r->label = "a";
    // The journal is static and shared by all recorders, so entries left by earlier tests are
    // dropped first.
    Recorder::journal.clear();
    // With 0.1 s frames, 0.25 s is passed in the third frame: the first two steps give only Start,
    // the next one the call.
    r->Invoke("Ping", 0.25f);
    EXPECT_TRUE(r->IsInvoking("Ping"));
    w.Step(2);
    EXPECT_EQ(Recorder::Take(), "a.Start");
    w.Step(1);
    EXPECT_EQ(Recorder::Take(), "a.Ping");
    // A call without repetition is no longer pending once it has been made.
    EXPECT_FALSE(r->IsInvoking());

    // Due at 0.1, 0.3 and 0.5 s, which makes three calls in five frames.
    r->InvokeRepeating("Ping", 0.1f, 0.2f);
    w.Step(5);
    EXPECT_EQ(Recorder::Take(), "a.Ping a.Ping a.Ping");
    r->CancelInvoke("Ping");
    w.Step(5);
    EXPECT_EQ(Recorder::Take(), "");

    // An unknown name is logged at the call and leaves nothing pending, even with no delay.
    r->Invoke("NoSuchMethod", 0.0f);
    EXPECT_TRUE(w.GetLog().ContainsSubstring("no method \"NoSuchMethod\""));
    EXPECT_FALSE(r->IsInvoking());

    // The object goes at the end of the first frame, at about 0.1 s, long before the call is due
    // at 0.5 s, so no Ping is journalled.
    r->Invoke("Ping", 0.5f);
    Destroy(g);
    w.Step(10);
    EXPECT_EQ(Recorder::Take(), "a.OnDisable a.OnDestroy");
}

TEST(Events, ListenersMayUnsubscribeAndSubscribeWhileRaised) {
    Event<int> e;
    std::vector<std::string> calls;
    // Declared ahead of the first listener so that the lambda can capture it. Both tokens are
    // captured by reference and read only when the event is raised, by which time both have been
    // assigned.
    EventToken second = 0;
    EventToken first = e.Subscribe([&](int v) {
        calls.push_back("first " + std::to_string(v));
        e.Unsubscribe(first);  // itself
        e.Unsubscribe(second); // a later one: not called this time
        // A listener added during a raise waits for the next one: "late 1" must not appear, "late
        // 2" must.
        e.Subscribe([&](int x) { calls.push_back("late " + std::to_string(x)); });
    });
    second = e.Subscribe([&](int v) { calls.push_back("second " + std::to_string(v)); });
    e.Invoke(1);
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "late 2"}));
    // Two listeners were removed and one added.
    EXPECT_EQ(e.ListenerCount(), 1u);

    Event<> none;
    none.Invoke();  // no listener: nothing happens
    {
        int n = 0;
        // The connection unsubscribes when it leaves this scope; the lambda refers to n, which
        // dies there too.
        EventConnection c = Connect(none, [&] { ++n; });
        none.Invoke();
        EXPECT_EQ(n, 1);
    }
    EXPECT_EQ(none.ListenerCount(), 0u);
}

}  // namespace
}  // namespace gn::test

namespace gn::test {
namespace {

struct Announcer {
    Event<> OnSomething;
};

TEST(Events, AConnectionMayOutliveItsEventAndAListenerMayDestroyTheEvent) {
    EventConnection connection;
    {
        Announcer a;
        connection = Connect(a.OnSomething, [] {});
    }
    connection.Disconnect();  // the event is gone: nothing to do, nothing touched

    auto owner = std::make_unique<Announcer>();
    int calls = 0;
    owner->OnSomething.Subscribe([&] {
        ++calls;
        // The raise has to go on without the Event object: the second listener is still called,
        // which makes calls 2, so the walk may not depend on a list that dies with its owner.
        owner.reset();  // destroys the event while it is being raised
    });
    owner->OnSomething.Subscribe([&] { ++calls; });
    owner->OnSomething.Invoke();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(owner, nullptr);
}

}  // namespace
}  // namespace gn::test

namespace gn::test {
namespace {

// One component announces, another on a second object listens through a connection:
// scenes are torn down in any order, so either may go first.
class Announcing : public Behaviour {
    GN_COMPONENT(Announcing, Behaviour)
public:
    static void Fields(FieldList&) {}
    Event<int> OnAnnounced;
};
GN_REGISTER(Announcing)

class Listening : public Behaviour {
    GN_COMPONENT(Listening, Behaviour)
public:
    static void Fields(FieldList&) {}
    void Listen(Announcing* a) {
        // The listener holds a bare this, so it must not stay subscribed longer than the component
        // lives. Keeping the connection as a member ties the two lifetimes together.
        connection = Connect(a->OnAnnounced, [this](int v) { heard += v; });
    }
    EventConnection connection;
    int heard = 0;
};
GN_REGISTER(Listening)

TEST(Events, AConnectionToAnotherComponentsEventSurvivesEitherBeingDestroyedFirst) {
    struct Case {
        const char* name;
        bool announcerFirst;
        // When set, both objects are marked for destruction before one step, so they go in the
        // same end-of-frame pass.
        bool sameFrame;
    };
    for (const Case& c : {Case{"announcer, then listener", true, false}, Case{"listener, then announcer", false, false},
                          Case{"announcer and listener in one frame", true, true},
                          Case{"listener and announcer in one frame", false, true}}) {
        SCOPED_TRACE(c.name);
        HeadlessWorld w;
        GameObject* a = w.Create("Announcer");
        GameObject* l = w.Create("Listener");
        auto* announcing = a->AddComponent<Announcing>();
        auto* listening = l->AddComponent<Listening>();
        listening->Listen(announcing);
        w.Step();
        announcing->OnAnnounced.Invoke(2);
        EXPECT_EQ(listening->heard, 2);

        GameObject* first = c.announcerFirst ? a : l;
        GameObject* second = c.announcerFirst ? l : a;
        Destroy(first);
        if (!c.sameFrame) {
            w.Step();
            if (!c.announcerFirst) {
                // The listener's destruction has to unsubscribe it. This can be checked only while
                // the announcer is still alive.
                EXPECT_EQ(announcing->OnAnnounced.ListenerCount(), 0u);
            }
        }
        Destroy(second);  // the listener's connection lets go of an event that may be gone
        w.Step();
    }
}

TEST(Events, AWorldTornDownWithConnectionsStillOpenTouchesNoDestroyedEvent) {
    // There are no expectations in the loop: the work is in the world's destructor at the end of
    // each pass, where touching a destroyed event would show as a crash or a memory checker's
    // report. Both creation orders are tried because the order of teardown may follow them.
    for (bool listenerCreatedFirst : {false, true}) {
        SCOPED_TRACE(listenerCreatedFirst ? "listener created first" : "announcer created first");
        HeadlessWorld w;
        GameObject* l = listenerCreatedFirst ? w.Create("Listener") : nullptr;
        auto* announcing = w.Create("Announcer")->AddComponent<Announcing>();
        if (!l) l = w.Create("Listener");
        l->AddComponent<Listening>()->Listen(announcing);
        w.Step();
    }
}

}  // namespace
}  // namespace gn::test
