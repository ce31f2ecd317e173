// The message queue and the information window: one message at a time, each after the
// previous one is dismissed, texts spoken beside the queue waiting their turn, and game
// time on dismissal.
#include <gtest/gtest.h>

#include "WorldEventsKit.h"
#include "platform/input/Input.h"

namespace gn::game {
namespace {

using test::EventSetup;
using test::WorldEventsKit;

// Three events are handled on day 3, but the one set for day 4 adds nothing, so the queue holds
// two. The first is shown at once, and the second must wait both for the dismissal and for the end
// of that frame.
TEST(MessagesAggregator, EventsOfOneDayAreReadOneAfterTheOther) {
    WorldEventsKit k;
    k.Event({.day = 3, .message = "evA"}, "Fire");
    k.Event({.day = 3, .message = "evB"}, "Cache");
    k.Event({.day = 4, .message = "evC"}, "Raid");
    for (Transform* child : k.events->GetTransform()->Children())
        child->GetGameObject()->GetComponent<EventAppearSomething>()->HandleEvent(3);
    ASSERT_EQ(k.queue->Messages().size(), 2u);
    EXPECT_EQ(k.ShownText(), "The first news.");
    // The dismissal itself does not show the next one; the end of the frame does.
    k.ok->Press();
    EXPECT_FALSE(k.Shown());
    k.w.Step();
    EXPECT_EQ(k.ShownText(), "The second news.");
    // Reading starts with what is already on screen, so the first message, dismissed above, is not
    // in the list.
    EXPECT_EQ(k.ReadAll(), std::vector<std::string>{"The second news."});
    EXPECT_TRUE(k.queue->Messages().empty());
    // A few more frames show that an emptied queue brings nothing back.
    k.w.Step(3);
    EXPECT_FALSE(k.Shown());
}

TEST(MessagesAggregator, NewsArrivingWhileOneIsReadWaitsItsTurn) {
    WorldEventsKit k;
    k.queue->EnqueueMessage("one");
    k.queue->EnqueueMessage("two");
    EXPECT_EQ(k.ShownText(), "one");
    EXPECT_EQ(k.Dismiss(), "one");
    // This arrives with "two" still unread, so it must line up behind it and neither replace it
    // nor be lost.
    k.queue->EnqueueMessage("three");
    EXPECT_EQ(k.ReadAll(), (std::vector<std::string>{"two", "three"}));
}

TEST(MessagesAggregator, AWordSpokenBesideTheQueueWaitsForTheMessageOnScreen) {
    // Keepers and survivors speak through the same window, straight, not through the
    // queue. Nothing on screen is covered before it is read: what comes waits its turn.
    struct Step {
        bool news;  // through the queue, or straight to the window as a keeper does
        const char* text;
    };
    struct Case {
        const char* what;
        std::vector<Step> arrive;
        std::vector<std::string> read;
    };
    // The queue keeps as many messages as come, while the window has one waiting place for a
    // spoken word. That word goes ahead of queued news: with "first" on screen and "second"
    // queued, "Welcome!" is read between them. A later word takes the place of an earlier one, and
    // a repeated word is not read again.
    const Case cases[] = {
        {"a keeper's greeting while news is read", {{true, "news"}, {false, "Welcome!"}}, {"news", "Welcome!"}},
        {"news while a keeper's greeting is read", {{false, "Welcome!"}, {true, "news"}}, {"Welcome!", "news"}},
        {"the greeting comes after the news on screen, before later news",
         {{true, "first"}, {true, "second"}, {false, "Welcome!"}}, {"first", "Welcome!", "second"}},
        {"a keeper asked twice while its greeting waits says it once",
         {{true, "news"}, {false, "Welcome!"}, {false, "Welcome!"}}, {"news", "Welcome!"}},
        {"a greeting repeated while on screen is read once", {{false, "Welcome!"}, {false, "Welcome!"}}, {"Welcome!"}},
        {"a later word waits in the place of an earlier one, as it would replace it on screen",
         {{true, "news"}, {false, "Welcome!"}, {false, "Come back tomorrow."}}, {"news", "Come back tomorrow."}},
        {"a word replaces a word on screen", {{false, "Welcome!"}, {false, "Come back tomorrow."}}, {"Come back tomorrow."}},
        {"news coming while a word waits comes after it", {{true, "first"}, {false, "Welcome!"}, {true, "second"}},
         {"first", "Welcome!", "second"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorldEventsKit k;
        for (const Step& s : c.arrive) s.news ? k.queue->EnqueueMessage(s.text) : k.window->DisplayInfo(s.text);
        // In the case where a word replaces a word on screen, the front of the list is the later
        // one, since the replacing is done before anything is read.
        EXPECT_EQ(k.ShownText(), c.read.front()) << "the first to come is on screen";
        EXPECT_EQ(k.ReadAll(), c.read);
        // Both places a text can wait in must end empty, or something would turn up after the last
        // reading.
        EXPECT_TRUE(k.queue->Messages().empty());
        EXPECT_TRUE(k.window->WaitingWord().empty());
    }
}

TEST(MessagesAggregator, NewsArrivingWhileAGreetingIsReadComesAfterIt) {
    WorldEventsKit k;
    k.queue->EnqueueMessage("first");
    k.window->DisplayInfo("Welcome!");
    EXPECT_EQ(k.Dismiss(), "first");
    // The greeting has moved from its waiting place to the screen by now, so the queue must hold
    // back although none of its own messages is showing.
    k.queue->EnqueueMessage("second");
    EXPECT_EQ(k.ReadAll(), (std::vector<std::string>{"Welcome!", "second"}));
}

// Unlike a word spoken straight to the window, news is not compared with what is there already:
// each message put in the queue is read.
TEST(MessagesAggregator, TheSameNewsTwiceIsReadTwice) {
    WorldEventsKit k;
    k.queue->EnqueueMessage("again");
    k.queue->EnqueueMessage("again");
    EXPECT_EQ(k.ReadAll(), (std::vector<std::string>{"again", "again"}));
}

TEST(MessagesAggregator, ASecondQueueRemovesItselfAndTheFirstSpeaks) {
    WorldEventsKit k;
    GameObject* other = k.w.Create("MoreEvents");
    // Inactive while the window is assigned, so that the second queue wakes fully set up and is
    // turned away for being second, not for lacking a window.
    other->SetActive(false);
    auto* second = other->AddComponent<MessagesAggregator>();
    second->infoWindow = Ref<InformationWindowController>(k.window);
    other->SetActive(true);
    k.w.Step();
    EXPECT_EQ(MessagesAggregator::Instance(), k.queue);
    // Only the component goes; the object it sat on stays and can still be asked.
    EXPECT_EQ(other->GetComponent<MessagesAggregator>(), nullptr);
    k.queue->EnqueueMessage("once");
    EXPECT_EQ(k.ReadAll(), std::vector<std::string>{"once"});
}

TEST(MessagesAggregator, ADisabledQueueStopsListening) {
    WorldEventsKit k;
    k.queue->EnqueueMessage("first");
    k.queue->EnqueueMessage("second");
    // Switched off with "first" on screen. The dismissal still closes the window, but the queue
    // does not hear of it: "first" is not taken out, so the count stays 2, and "second" is not
    // shown.
    k.events->SetActive(false);
    k.Dismiss();
    EXPECT_FALSE(k.Shown());
    EXPECT_EQ(k.queue->Messages().size(), 2u);
}

TEST(InformationWindowController, DismissingRestartsGameTimeUnlessAHoldingWindowIsOpen) {
    struct Case {
        const char* what;
        bool stopTime;
        int holdingWindows;
        float after;
    };
    // What decides is whether a holding window is still open at the dismissal, not whether the
    // message itself stopped time. The second row restarts time that something else had stopped.
    const Case cases[] = {
        {"a message that stopped time", true, 0, 1.0f},
        {"time stopped by the end of the night, no window left", false, 0, 1.0f},
        {"the night summary is open", false, 1, 0.0f},
        {"the summary and the pause window", true, 2, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WorldEventsKit k;
        // Stopped by hand for every row, so that those whose message does not stop time also start
        // from 0.
        Time::timeScale = 0.0f;
        for (int i = 0; i < c.holdingWindows; ++i) AdventurePause::Opened();
        k.window->DisplayInfo("hello", c.stopTime);
        EXPECT_EQ(Time::timeScale, 0.0f);
        std::string dismissed;
        EventConnection e = Connect(k.window->OnMessageDismissed, [&](const std::string& s) { dismissed = s; });
        k.ok->Press();
        EXPECT_EQ(dismissed, "hello");
        EXPECT_FALSE(k.Shown());
        EXPECT_EQ(Time::timeScale, c.after);
        // Once the last holding window closes, the next dismissal restarts time.
        for (int i = 0; i < c.holdingWindows; ++i) AdventurePause::Closed();
        k.window->DisplayInfo("again");
        k.ok->Press();
        EXPECT_EQ(Time::timeScale, 1.0f);
    }
}

TEST(InformationWindowController, AWaitingMessageStopsTimeOnlyWhenItIsShown) {
    WorldEventsKit k;
    k.queue->EnqueueMessage("running");
    // The request to stop time has to wait along with its text. Acting on it now would freeze the
    // game under news that was meant to be read while it runs.
    k.window->DisplayInfo("hold on", true);
    EXPECT_EQ(Time::timeScale, 1.0f) << "the news on screen does not stop time";
    EXPECT_EQ(k.Dismiss(), "running");
    EXPECT_EQ(k.ShownText(), "hold on");
    EXPECT_EQ(Time::timeScale, 0.0f);
    k.Dismiss();
    // The frozen message was the last one, so its dismissal sets time going again.
    EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST(InformationWindowController, AMessageShownWithoutStoppingTimeLeavesTheGameRunning) {
    WorldEventsKit k;
    k.window->DisplayInfo("Hello there.");
    EXPECT_EQ(Time::timeScale, 1.0f);
    // The text is checked both on the label the player sees and in what the window reports, which
    // must agree.
    EXPECT_EQ(k.text->GetText(), "Hello there.");
    EXPECT_EQ(k.window->CurrentText(), "Hello there.");
}

TEST(InformationWindowController, OnlyAShownMessageCanBeDismissed) {
    // Two presses in one frame (a click and Enter) must not take the next news unread.
    WorldEventsKit k;
    k.queue->EnqueueMessage("first");
    k.queue->EnqueueMessage("second");
    int dismissals = 0;
    EventConnection e = Connect(k.window->OnMessageDismissed, [&](const std::string&) { ++dismissals; });
    // Two dismissals with no frame between them. The first closes "first"; "second" comes up only
    // at the frame's end, so the other call finds nothing shown and must not notify anyone.
    k.window->DismissMessage();
    k.window->DismissMessage();
    EXPECT_EQ(dismissals, 1);
    k.w.Step();
    EXPECT_EQ(k.ShownText(), "second");
}

TEST(InformationWindowController, EnterOrTheControllersAPressesOk) {
    struct Case {
        const char* what;
        bool key;
    };
    for (const Case& c : {Case{"Enter", true}, Case{"button A", false}}) {
        SCOPED_TRACE(c.what);
        WorldEventsKit k;
        k.queue->EnqueueMessage("read me");
        // A frame passes first, so the press meets a window that is already up.
        k.w.Step();
        if (c.key) Input::PressKey("return");
        else Input::ControllerButton("A", true);
        // The press is held over a whole frame for the window to see it, then released, because
        // the input state is shared and a held key or button would carry over into the next case.
        k.w.Step();
        if (c.key) Input::ReleaseKey("return");
        else Input::ControllerButton("A", false);
        k.w.Step();
        EXPECT_FALSE(k.Shown());
        EXPECT_TRUE(k.queue->Messages().empty());
    }
}

}  // namespace
}  // namespace gn::game
