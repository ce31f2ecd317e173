// World events by day: the day test with its period rules, switching the object on and
// off again the next night, the survivor and binocular conditions, and the messages.
#include <gtest/gtest.h>

#include "WorldEventsKit.h"
#include "platform/Log.h"

namespace gn::game {
namespace {

using test::EventSetup;
using test::WorldEventsKit;

// Each case asks EventConditionMet about days 1 to 12 and compares the whole list of days met, so
// a day too many fails as surely as a day missing. HandleEvent is not called here, so the answers
// come without the event ever happening.
TEST(EventAppearSomething, TheDayTestFollowsTheDayOrThePeriod) {
    struct Case {
        bool repeat;
        int t;
        std::vector<int> daysMet;  // among days 1..12
    };
    // Without repeat, t names a single day. With it, the days met are those t divides: a period of
    // 5 gives 5 and 10, and 15 is past the range. A period of -1 is met daily, just like 1.
    const Case cases[] = {
        {false, 1, {1}},
        {false, 7, {7}},
        {false, 0, {}},
        {true, 3, {3, 6, 9, 12}},
        {true, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {true, -1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {true, 0, {}},  // a period of 0 never comes (and divides nothing)
        {true, 5, {5, 10}},
    };
    WorldEventsKit k;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.repeat ? "every " : "on day ") << c.t);
        EventAppearSomething* e = k.Event({.day = c.t, .repeat = c.repeat, .withObject = false});
        std::vector<int> met;
        for (int day = 1; day <= 12; ++day)
            if (e->EventConditionMet(day)) met.push_back(day);
        EXPECT_EQ(met, c.daysMet);
    }
}

TEST(EventAppearSomething, ARepeatingEventThatDisappearsIsOnOnlyOnItsDays) {
    WorldEventsKit k;
    EventAppearSomething* e = k.Event({.day = 3, .repeat = true, .disappear = true});
    GameObject* thing = e->objectToSpawn.Get();
    // The days between leave the object as it was: switched on by hand before day 5 and 8.
    std::vector<bool> expected = {false, false, true, false, true, true, false, true, true, false};
    // After the period's days 3, 6 and 9 the object goes off on 4, 7 and 10. Days 5 and 8 are
    // neither event days nor next nights, so HandleEvent must not touch the object: it stays on
    // because it was switched on by hand just before.
    for (int day = 1; day <= 10; ++day) {
        if (day == 5 || day == 8) thing->SetActive(true);
        e->HandleEvent(day);
        EXPECT_EQ(thing->ActiveSelf(), expected[day - 1]) << "day " << day;
    }
    // Day 10 switched the object off, but that is not a happening, so the last day stays at 9.
    EXPECT_EQ(e->LastDayEventHappened(), 9);
}

TEST(EventAppearSomething, AnObjectThatStaysIsLeftOnAfterItsDay) {
    WorldEventsKit k;
    EventAppearSomething* e = k.Event({.day = 2});
    // Days 3 and 4 come after the event, so a wrong switching off on the next night or the one
    // after would show here.
    for (int day = 1; day <= 4; ++day) e->HandleEvent(day);
    EXPECT_TRUE(e->objectToSpawn->ActiveSelf());
    EXPECT_EQ(e->LastDayEventHappened(), 2);
}

TEST(EventAppearSomething, AnEventStillToComeLeavesAnObjectAuthoredOnAlone) {
    // The next-night rule counts from a day the event happened, not from day 0.
    WorldEventsKit k;
    EventAppearSomething* e = k.Event({.day = 5, .disappear = true});
    e->objectToSpawn->SetActive(true);
    // Day 1 is the trap: an event that has not happened reports 0 as its last day, and a bare
    // "last day plus one" test would take day 1 for the next night and switch the object off.
    e->HandleEvent(1);
    EXPECT_TRUE(e->objectToSpawn->ActiveSelf());
}

TEST(EventAppearSomething, ADayOneEventHappensAgainAtEveryReloadOfTheFirstNight) {
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        WorldEventsKit k;  // a fresh scene: everything as authored
        EventAppearSomething* e = k.Event({.day = 1, .message = "evA"});
        e->HandleEvent(1);
        EXPECT_TRUE(e->objectToSpawn->ActiveSelf());
        EXPECT_EQ(k.ShownText(), "The first news.");
    }
}

TEST(EventAppearSomething, SurvivorAndBinocularConditions) {
    struct Case {
        const char* what;
        bool survivorEvent;
        bool binoculars;
        std::vector<Survivors> atBase;
        bool objectShown;
        bool told;
    };
    // The object is held back only when a survivor event names someone already at the base. The
    // message is held back only for binocular hints, when the binoculars man is missing or the
    // hinted survivor is already rescued. The second case thus hides the object but still tells
    // the news.
    const Case cases[] = {
        {"a survivor nobody has found", true, false, {}, true, true},
        {"a survivor already at the base", true, false, {Survivors::Nurse}, false, true},
        {"a hint with no binoculars man at the base", true, true, {}, true, false},
        {"a hint with the binoculars man at the base", true, true, {Survivors::BinocularsMan}, true, true},
        {"a hint about one already rescued", true, true, {Survivors::BinocularsMan, Survivors::Nurse}, false, false},
        // The survivor on the event counts only for survivor events: a fire is shown and
        // told of whoever lives at the base.
        {"a fire while the named survivor is at the base", false, false, {Survivors::Nurse}, true, true},
        {"a binocular hint of a fire, named survivor at the base", false, true,
         {Survivors::BinocularsMan, Survivors::Nurse}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WorldEventsKit k;
        for (Survivors s : c.atBase) k.Rescue(s);
        EventAppearSomething* e = k.Event(
            {.day = 4, .message = "evB", .binoculars = c.binoculars, .survivor = c.survivorEvent, .who = Survivors::Nurse});
        e->HandleEvent(4);
        EXPECT_EQ(e->objectToSpawn->ActiveSelf(), c.objectShown);
        EXPECT_EQ(k.Shown(), c.told);
        // The message on screen is still counted by the queue until it is dismissed, hence 1 and
        // not 0.
        EXPECT_EQ(k.queue->Messages().size(), c.told ? 1u : 0u);
        // The day is recorded even when neither object nor message came of it, as in the fifth
        // case.
        EXPECT_EQ(e->LastDayEventHappened(), 4);
    }
}

TEST(EventAppearSomething, ASurvivorNotYetFoundIsThereAgainAfterAReloadOnALaterDay) {
    struct Case {
        const char* what;
        bool survivorEvent, disappear, rescued;
        bool shownOnDay6;
    };
    // Coming back on a later day takes all three: a survivor event, one that does not disappear,
    // and a survivor not yet rescued. Each of the other rows breaks one of these.
    const Case cases[] = {
        {"waiting survivor", true, false, false, true},
        {"survivor already rescued", true, false, true, false},
        {"survivor who only stays one night", true, true, false, false},
        {"something that is not a survivor", false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WorldEventsKit k;  // the scene loaded again on day 6
        if (c.rescued) k.Rescue(Survivors::PolicemanKey);
        EventAppearSomething* e = k.Event({.day = 4, .disappear = c.disappear, .message = "evC",
                                           .survivor = c.survivorEvent, .who = Survivors::PolicemanKey});
        e->HandleEvent(6);
        EXPECT_EQ(e->objectToSpawn->ActiveSelf(), c.shownOnDay6);
        EXPECT_FALSE(k.Shown()) << "the news is told on its own day only";
        // Putting the survivor back on day 6 does not count as the event happening, so the last
        // day keeps its starting 0.
        EXPECT_EQ(e->LastDayEventHappened(), 0);
    }
}

TEST(EventAppearSomething, AnEventWithoutAnObjectOnlyTellsItsNews) {
    WorldEventsKit k;
    EventAppearSomething* e = k.Event({.day = 1, .disappear = true, .message = "evA", .withObject = false});
    e->HandleEvent(1);
    // Day 2 is the next night of a disappearing event, so the switching off is due with no object
    // to switch. It must pass quietly and add no second message.
    e->HandleEvent(2);
    EXPECT_EQ(k.ReadAll(), std::vector<std::string>{"The first news."});
}

TEST(EventAppearSomething, TheNewsIsToldInTheCurrentLanguage) {
    WorldEventsKit k;
    // The language changes before the event is handled, and the test stops here if it is refused,
    // since the comparison below would then prove nothing.
    ASSERT_TRUE(Localisation::SetLanguage("Polish"));
    k.Event({.day = 2, .message = "evB"})->HandleEvent(2);
    EXPECT_EQ(k.ShownText(), "Druga wiadomość.");
}

TEST(EventAppearSomething, NewsWithNoQueueInTheSceneIsReportedAndTheObjectStillAppears) {
    WorldEventsKit k(/*withQueue=*/false);
    EventAppearSomething* e = k.Event({.day = 1, .message = "evA"}, "Cache");
    e->HandleEvent(1);
    // The missing queue must cost only the message: the object appears all the same, and the log
    // names the event so that the scene can be put right.
    EXPECT_TRUE(e->objectToSpawn->ActiveSelf());
    EXPECT_TRUE(k.w.GetLog().Contains("World event CacheEvent has a message but the scene has no message queue"));
}

}  // namespace
}  // namespace gn::game
