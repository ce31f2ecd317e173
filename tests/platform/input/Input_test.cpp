/*
 * Checks input by queueing raw events, stepping a headless world and reading what that frame
 * reports. Events come as short text lines, direct calls or hand-built SDL events, and take effect
 * only when the world steps, so every check follows a Step. Touch and key sequences run from
 * tables, one fresh world per row, while axes, controllers and coordinates have tests of their
 * own. Settings such as the dead zone, the mouse-as-touch switch and the screen size belong to no
 * single world, so a change to them can reach beyond the test that makes it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <sstream>

#include "platform/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "support/HeadlessWorld.h"

namespace gn {
namespace {

using test::HeadlessWorld;

// "down 0 100,100", "move 0 130,90", "up 0 130,90", "cancel 0", "mouse 50,60",
// "press", "release" (left mouse button), "focus-lost".
void Feed(const std::string& line) {
    std::istringstream in(line);
    std::string op;
    in >> op;
    // Stays 0 for lines that name no finger.
    int finger = 0;
    float x = 0, y = 0;
    // Takes the separator between the numbers: "130,90" reads as x 130, the comma, then y 90.
    char comma;
    if (op == "down" || op == "move" || op == "up") {
        in >> finger >> x >> comma >> y;
        if (op == "down") Input::TouchDown(finger, {x, y});
        if (op == "move") Input::TouchMove(finger, {x, y});
        if (op == "up") Input::TouchUp(finger, {x, y});
    } else if (op == "cancel") {
        in >> finger;
        Input::TouchCancel(finger);
    } else if (op == "mouse") {
        in >> x >> comma >> y;
        Input::MouseMove({x, y});
    } else if (op == "press") {
        Input::MouseButton(0, true);
    } else if (op == "release") {
        Input::MouseButton(0, false);
    } else if (op == "focus-lost") {
        Input::ReleaseAll();
    } else {
        // A misspelt line fails the test instead of feeding nothing, which could pass for a frame
        // without input.
        ADD_FAILURE() << "bad feed " << line;
    }
}

// The switch has no default, so compilers that check enum switches can warn when a phase is added.
// The last return covers values outside the enum.
const char* PhaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Canceled: return "Canceled";
    }
    return "?";
}

// "0:Began 1:Moved(30,-10)": every touch with its phase, and its delta when not zero.
std::string Touches() {
    std::string out;
    for (int i = 0; i < Input::TouchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        if (!out.empty()) out += " ";
        out += std::to_string(t.fingerId) + ":" + PhaseName(t.phase);
        // The casts drop fractions, so a delta of 0.5 would print as 0. The tables feed whole
        // numbers to keep the text exact.
        if (t.deltaPosition != Vector2(0.0f))
            out += "(" + std::to_string(static_cast<int>(t.deltaPosition.x)) + "," +
                   std::to_string(static_cast<int>(t.deltaPosition.y)) + ")";
    }
    return out;
}

struct FrameStep {
    // May be empty: the frame then runs without new input, which shows how a touch goes on or
    // disappears by itself.
    std::vector<std::string> feeds;  // fed before the frame
    // Empty when the frame should report no touch at all.
    std::string touches;             // what the frame shows
};
struct TouchCase {
    const char* name;
    std::vector<FrameStep> frames;
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name in
// failure messages instead of the raw bytes of the struct.
void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.name; }

class TouchPhases : public testing::TestWithParam<TouchCase> {};

TEST_P(TouchPhases, FeedsGiveThePhaseSequence) {
    HeadlessWorld w;
    const TouchCase& c = GetParam();
    for (size_t i = 0; i < c.frames.size(); ++i) {
        // The whole batch is queued before the single Step, so its events compete for the same
        // frame. That is what the rows about several events between two frames depend on.
        for (auto& f : c.frames[i].feeds) Feed(f);
        w.Step();
        EXPECT_EQ(Touches(), c.frames[i].touches) << c.name << ", frame " << i + 1;
    }
}

// A finger shows one phase per frame. Down and up together give Began, then Ended a frame later,
// so a quick tap is not lost. Moves do add up: from 100,100 through 110,100 to 130,90 is one
// Moved(30,-10). A lift takes waiting movement with it, so 100 to 120 to 125 ends as Ended(25,0).
// An ended or cancelled touch is gone in the next frame.
INSTANTIATE_TEST_SUITE_P(
    Input, TouchPhases,
    testing::Values(
        TouchCase{"tap over frames", {{{"down 0 100,100"}, "0:Began"}, {{}, "0:Stationary"}, {{"up 0 100,100"}, "0:Ended"}, {{}, ""}}},
        TouchCase{"down and up between two frames", {{{"down 0 100,100", "up 0 100,100"}, "0:Began"}, {{}, "0:Ended"}, {{}, ""}}},
        TouchCase{"moves in one frame add up",
                  {{{"down 0 100,100"}, "0:Began"},
                   {{"move 0 110,100", "move 0 130,90"}, "0:Moved(30,-10)"},
                   {{}, "0:Stationary"},
                   {{"up 0 130,90"}, "0:Ended"}}},
        TouchCase{"a move right after the down waits a frame",
                  {{{"down 0 100,100", "move 0 120,100"}, "0:Began"}, {{}, "0:Moved(20,0)"}, {{}, "0:Stationary"}}},
        TouchCase{"move and lift in one frame end with the delta",
                  {{{"down 0 100,100"}, "0:Began"}, {{"move 0 120,100", "up 0 125,100"}, "0:Ended(25,0)"}, {{}, ""}}},
        TouchCase{"a zero move stays stationary", {{{"down 0 5,5"}, "0:Began"}, {{"move 0 5,5"}, "0:Stationary"}}},
        TouchCase{"two fingers",
                  {{{"down 0 10,10", "down 1 300,300"}, "0:Began 1:Began"},
                   {{"up 0 10,10", "move 1 310,300"}, "0:Ended 1:Moved(10,0)"},
                   {{}, "1:Stationary"},
                   {{"up 1 310,300"}, "1:Ended"}}},
        TouchCase{"the same finger lifted and put down again",
                  {{{"down 0 10,10"}, "0:Began"}, {{"up 0 10,10", "down 0 50,50"}, "0:Ended"}, {{}, "0:Began"}, {{}, "0:Stationary"}}},
        TouchCase{"a quick tap twice between frames",
                  {{{"down 0 10,10", "up 0 10,10", "down 0 10,10", "up 0 10,10"}, "0:Began"},
                   {{}, "0:Ended"},
                   {{}, "0:Began"},
                   {{}, "0:Ended"},
                   {{}, ""}}},
        TouchCase{"cancel", {{{"down 3 10,10"}, "3:Began"}, {{"cancel 3"}, "3:Canceled"}, {{}, ""}}},
        TouchCase{"stray moves and lifts are ignored", {{{"move 0 10,10", "up 0 10,10"}, ""}, {{}, ""}}},
        TouchCase{"losing focus cancels what is down",
                  {{{"down 0 10,10", "down 1 20,20"}, "0:Began 1:Began"}, {{"focus-lost"}, "0:Canceled 1:Canceled"}, {{}, ""}}},
        TouchCase{"the mouse is finger 0",
                  {{{"mouse 50,60", "press"}, "0:Began"},
                   {{"mouse 70,60"}, "0:Moved(20,0)"},
                   {{"release"}, "0:Ended"},
                   {{}, ""}}},
        TouchCase{"a click between two frames", {{{"mouse 50,60", "press", "release"}, "0:Began"}, {{}, "0:Ended"}, {{}, ""}}},
        TouchCase{"the mouse adds no touch while a finger is down",
                  {{{"down 0 10,10"}, "0:Began"}, {{"press"}, "0:Stationary"}, {{"release", "up 0 10,10"}, "0:Ended"}}}),
    [](const testing::TestParamInfo<TouchCase>& info) {
        // GoogleTest does not accept spaces or punctuation in test names, so "tap over frames"
        // becomes "tap_over_frames". Names must still differ after this replacement, since
        // duplicates are rejected.
        std::string n;
        // The cast matters because std::isalnum is undefined for negative char values other than
        // EOF.
        for (const char* p = info.param.name; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return n;
    });

TEST(Input, TouchKeepsPositionAndTimesItsChanges) {
    HeadlessWorld w(0.1f);
    Input::TouchDown(7, {100, 200});
    w.Step();
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 7);
    EXPECT_EQ(t.position, Vector2(100, 200));
    EXPECT_EQ(t.tapCount, 1);
    // Two frames without a change, so that the move below comes three frames after the touch
    // began.
    w.Step(2);
    Input::TouchMove(7, {150, 200});
    w.Step();
    t = Input::GetTouch(0);
    EXPECT_EQ(t.position, Vector2(150, 200));
    // Measures the time since the touch last changed, not the length of one frame: three steps of
    // 0.1 make 0.3.
    EXPECT_NEAR(t.deltaTime, 0.3f, 1e-4f);
    Input::TouchUp(7, {150, 200});
    // The first step shows the touch as Ended and the second removes it, so the next tap starts as
    // a new touch at index 0.
    w.Step(2);
    // A second tap close by counts as a double tap.
    Input::TouchDown(7, {152, 201});
    w.Step();
    // The new tap lands 2 pixels right and 1 up from where the last one lifted, soon after it, so
    // the count goes from 1 to 2.
    EXPECT_EQ(Input::GetTouch(0).tapCount, 2);
    EXPECT_EQ(Input::GetTouch(5).fingerId, -1);  // out of range: no touch
    EXPECT_EQ(Input::GetTouch(5).phase, TouchPhase::Canceled);
}

TEST(Input, MouseTouchCanBeSwitchedOff) {
    HeadlessWorld w;
    // This switch is shared by all worlds, so the test turns it back on at its end. The checks in
    // between are EXPECTs, which carry on after a failure, so the last line is still reached.
    Input::simulateTouchWithMouse = false;
    Input::MouseMove({10, 10});
    Input::MouseButton(0, true);
    w.Step();
    // Only the touch made from the mouse goes away; the button itself still reports down and held.
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::simulateTouchWithMouse = true;
}

// Feeds for one key and, per frame, held / down / up as "HDU" with "-" for false.
struct KeyCase {
    const char* name;
    std::vector<std::vector<const char*>> feeds;  // "+" press, "-" release, per frame
    // Its length sets how many frames run.
    std::vector<const char*> expect;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyFrames : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyFrames, DownAndUpLastOneFrame) {
    HeadlessWorld w;
    const KeyCase& c = GetParam();
    for (size_t i = 0; i < c.expect.size(); ++i) {
        // A row may feed fewer frames than it expects; the rest run without input. Thus {"+", "-"}
        // in a single frame can be followed through three frames of results.
        if (i < c.feeds.size())
            for (const char* f : c.feeds[i]) (f[0] == '+' ? Input::PressKey("w") : Input::ReleaseKey("w"));
        w.Step();
        // A fresh press reads "HD-", a key still held "H--" and the frame of the release "--U".
        std::string got = std::string(Input::GetKey("w") ? "H" : "-") + (Input::GetKeyDown("w") ? "D" : "-") +
                          (Input::GetKeyUp("w") ? "U" : "-");
        EXPECT_EQ(got, c.expect[i]) << c.name << ", frame " << i + 1;
    }
}

// Each frame takes one change of the key. Press, release and press fed together spread over three
// frames as "HD-", "--U", "HD-", so neither press is lost. Pressing a held key or releasing a free
// one changes nothing. Tests are numbered by index, which keeps their names valid whatever text a
// row's name holds.
INSTANTIATE_TEST_SUITE_P(Input, KeyFrames,
                         testing::Values(KeyCase{"held over frames", {{"+"}, {}, {"-"}}, {"HD-", "H--", "--U", "---"}},
                                         KeyCase{"press and release between frames", {{"+", "-"}}, {"HD-", "--U", "---"}},
                                         KeyCase{"press, release, press between frames",
                                                 {{"+", "-", "+"}},
                                                 {"HD-", "--U", "HD-", "H--"}},
                                         KeyCase{"a second press while held", {{"+"}, {"+"}}, {"HD-", "H--"}},
                                         KeyCase{"a release of a key not held", {{"-"}}, {"---", "---"}}),
                         [](const testing::TestParamInfo<KeyCase>& info) { return std::to_string(info.index); });

TEST(Input, KeyNamesIgnoreCaseAndUnknownNamesWarnOnce) {
    HeadlessWorld w;
    // Pressed as "W" and "F11" but read as "w" and "f11", so case must not matter on either side.
    Input::PressKey("W");
    Input::PressKey("left shift");
    Input::PressKey("F11");
    w.Step();
    EXPECT_TRUE(Input::GetKey("w"));
    EXPECT_TRUE(Input::GetKey("left shift"));
    EXPECT_TRUE(Input::GetKeyDown("f11"));
    EXPECT_TRUE(Input::AnyKey());
    EXPECT_FALSE(Input::GetKey("no such key"));
    EXPECT_FALSE(Input::GetKey("no such key"));
    // The name was asked for twice just above but may be logged once only; otherwise game code
    // polling a wrong name would fill the log every frame.
    EXPECT_EQ(w.GetLog().Count("input: unknown key name \"no such key\""), 1u);
}

// Sets the key by its symbol and leaves the scancode alone, so these tests rely on keys being
// recognised by symbol.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

TEST(Input, SdlKeyEventsByName) {
    HeadlessWorld w;
    Input::FeedSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_LEFT));
    Input::FeedSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_SPACE));
    Input::FeedSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_3));
    w.Step();
    EXPECT_TRUE(Input::GetKeyDown("left"));
    EXPECT_TRUE(Input::GetKeyDown("space"));
    EXPECT_TRUE(Input::GetKey("3"));
    // Auto-repeat is not a new press.
    Input::FeedSdlEvent(KeyEvent(SDL_KEYUP, SDLK_SPACE));
    Input::FeedSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_LEFT, true));
    w.Step();
    // The key went down in the earlier frame and was never released, so the repeat event leaves it
    // held without a second down.
    EXPECT_FALSE(Input::GetKeyDown("left"));
    EXPECT_TRUE(Input::GetKey("left"));
    EXPECT_TRUE(Input::GetKeyUp("space"));
}

TEST(Input, SdlMouseAndFingersBecomeBottomLeftPixels) {
    HeadlessWorld w;
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    // SDL numbers the right button 3, while Input reports it as button 1, next to the left button
    // at 0.
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 10;
    e.button.y = 20;
    Input::FeedSdlEvent(e);
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.touchId = 1;
    f.tfinger.fingerId = 987654;
    // SDL gives finger positions as fractions of the window, measured from the top left, whereas
    // its mouse positions are in window coordinates.
    f.tfinger.x = 0.25f;
    f.tfinger.y = 0.75f;
    Input::FeedSdlEvent(f);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.0f;
    Input::FeedSdlEvent(wheel);
    w.Step();
    // The y axis is flipped: 20 from the top is height - 20 from the bottom. In the same way the
    // finger's 0.75 from the top becomes 0.25 of the height below.
    EXPECT_EQ(Input::MousePosition(), Vector3(10, Screen::height - 20, 0));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, 1));
    ASSERT_EQ(Input::TouchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 0);  // SDL's finger ids become small numbers
    EXPECT_FLOAT_EQ(t.position.x, 0.25f * Screen::width);
    EXPECT_FLOAT_EQ(t.position.y, 0.25f * Screen::height);
    // Reusing the event keeps its touch and finger ids, so this continues the same touch. Only x
    // changes, from 0.25 to 0.5, hence a delta of a quarter of the width.
    f.type = SDL_FINGERMOTION;
    f.tfinger.x = 0.5f;
    Input::FeedSdlEvent(f);
    w.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 0.25f * Screen::width);
    // Scrolling counts for the frame it arrived in; with no new wheel event it falls back to zero.
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, 0));
}

TEST(Input, KeyboardAxes) {
    HeadlessWorld w(0.1f);
    struct Case {
        std::vector<const char*> keys;
        float horizontal, vertical;
    };
    // Arrow keys and letters drive the same axes, and opposite directions cancel out: "left" gives
    // -1, "d" gives +1, the sum is 0. The last row holds no key, so it also shows that nothing is
    // left over from the rows before.
    const Case cases[] = {
        {{"d"}, 1, 0},          {{"a"}, -1, 0},         {{"right"}, 1, 0},        {{"left", "d"}, 0, 0},
        {{"w"}, 0, 1},          {{"down"}, 0, -1},      {{"w", "a"}, -1, 1},      {{}, 0, 0},
    };
    for (const Case& c : cases) {
        for (const char* k : c.keys) Input::PressKey(k);
        w.Step();
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), c.horizontal) << c.keys.size();
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), c.vertical) << c.keys.size();
        for (const char* k : c.keys) Input::ReleaseKey(k);
        // Releases also wait for a step. Running on for 20 steps clears this row's keys before the
        // next row presses its own.
        w.Step(20);
    }
}

TEST(Input, KeyboardAxisIsSmoothedAndSnapsThroughZero) {
    HeadlessWorld w(0.1f);
    Input::PressKey("d");
    w.Step();
    // The smoothed axis moves by 3 per second, so one step of 0.1 brings it to 0.3.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5f);
    w.Step(3);
    // Four steps in all would make 1.2, but the value stops at 1.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    Input::ReleaseKey("d");
    Input::PressKey("a");
    w.Step();
    // Turning round drops the old value to zero first, then moves 0.3 the other way. Without that
    // snap the axis would only have come down from 1 to 0.7.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5f);
    Input::ReleaseKey("a");
    w.Step();
    // After the release one step is enough to bring -0.3 back to zero.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.0f, 1e-5f);
}

TEST(Input, StickDeadZoneTable) {
    HeadlessWorld w;
    Input::controllerDeadZone = 0.2f;
    struct Case {
        float x, y;
        float expectX, expectY;
    };
    // What lies beyond the dead zone is stretched to the full range: 0.6 gives (0.6 - 0.2) / (1 -
    // 0.2) = 0.5, and 1 stays 1. Exactly 0.2 still counts as dead. The length of the stick vector
    // decides, not each axis: 0.13,0.13 is about 0.18 long and dead, while 0.6,0.8 has length 1
    // and passes unchanged.
    const Case cases[] = {
        {0.1f, 0.0f, 0.0f, 0.0f},   {0.2f, 0.0f, 0.0f, 0.0f},     {0.6f, 0.0f, 0.5f, 0.0f},
        {1.0f, 0.0f, 1.0f, 0.0f},   {-0.6f, 0.0f, -0.5f, 0.0f},   {0.0f, -1.0f, 0.0f, -1.0f},
        // The dead zone is round: a small diagonal is dead even if it sums past it.
        {0.13f, 0.13f, 0.0f, 0.0f}, {0.6f, 0.8f, 0.6f, 0.8f},
    };
    for (const Case& c : cases) {
        Input::SetAxis("LeftStickX", c.x);
        Input::SetAxis("LeftStickY", c.y);
        Input::SetAxis("RightStickX", c.x);
        w.Step();
        EXPECT_NEAR(Input::GetAxis("LeftStickX"), c.expectX, 1e-5f) << c.x << "," << c.y;
        EXPECT_NEAR(Input::GetAxis("LeftStickY"), c.expectY, 1e-5f) << c.x << "," << c.y;
        // The stick's value arrives in full after one step, without the gradual rise that keys
        // have.
        EXPECT_NEAR(Input::GetAxis("Horizontal"), c.expectX, 1e-5f) << "the stick drives Horizontal";
    }
}

// The value uses SDL's signed 16-bit range, -32768 to 32767. The id has to match across events
// that are meant to come from the same controller.
SDL_Event AxisEvent(SDL_JoystickID id, SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = id;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

// Whether the button is pressed is told by the event type alone; the event's state member is not
// set.
SDL_Event ButtonEvent(SDL_JoystickID id, SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = id;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

TEST(Input, SdlControllerSticksButtonsAndRemoval) {
    HeadlessWorld w;
    Input::controllerDeadZone = 0.2f;
    // SDL's stick y grows downwards, so the most negative value must come out as +1 for up.
    Input::FeedSdlEvent(AxisEvent(4, SDL_CONTROLLER_AXIS_LEFTY, -32768));  // pushed fully up
    // 3000 of 32767 is about 0.09, below the dead zone of 0.2.
    Input::FeedSdlEvent(AxisEvent(4, SDL_CONTROLLER_AXIS_RIGHTX, 3000));   // inside the dead zone
    Input::FeedSdlEvent(AxisEvent(4, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767));
    Input::FeedSdlEvent(ButtonEvent(4, SDL_CONTROLLER_BUTTON_A, true));
    w.Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("LeftStickY"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("RightStickX"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("RightTrigger"), 1.0f);
    EXPECT_TRUE(Input::GetButtonDown("A"));
    EXPECT_TRUE(Input::GetButton("A"));
    EXPECT_FALSE(Input::GetButton("B"));
    // No new event is fed: the down edge lasts one frame, while the button stays held.
    w.Step();
    EXPECT_FALSE(Input::GetButtonDown("A"));
    EXPECT_TRUE(Input::GetButton("A"));

    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    // For a removal SDL puts the joystick's instance id here, so this is the controller that sent
    // the events above.
    removed.cdevice.which = 4;
    Input::FeedSdlEvent(removed);
    w.Step();
    EXPECT_FALSE(Input::GetButton("A"));
    // No button-up event was fed: removing the controller itself counts as the release and centres
    // the stick. Otherwise the button would stay held for good.
    EXPECT_TRUE(Input::GetButtonUp("A"));
    EXPECT_FLOAT_EQ(Input::GetAxis("LeftStickY"), 0.0f);
}

TEST(Input, ScriptedControllerButtons) {
    HeadlessWorld w;
    Input::ControllerButton("Start", true);
    // Both changes are queued before one step, yet each gets its own frame, just as with keys and
    // touches.
    Input::ControllerButton("Start", false);
    w.Step();
    EXPECT_TRUE(Input::GetButtonDown("Start"));
    w.Step();
    EXPECT_TRUE(Input::GetButtonUp("Start"));
    EXPECT_FALSE(Input::GetButton("Start"));
}

TEST(Input, EveryWorldGetsAnInputSystemAndStartsClean) {
    {
        // The inner block destroys this world while "space" is still held, with no release fed, so
        // a key that outlived its world would show up in the next one.
        HeadlessWorld w;
        Input::PressKey("space");
        EXPECT_NE(w.GetWorld().FindSystem<InputSystem>(), nullptr);
        EXPECT_FALSE(Input::GetKey("space"));  // applied at the next frame start
        w.Step();
        EXPECT_TRUE(Input::GetKey("space"));
    }
    HeadlessWorld next;
    EXPECT_FALSE(Input::GetKey("space"));
    EXPECT_NE(next.GetWorld().FindSystem<InputSystem>(), nullptr);
    Input::PressKey("space");
    next.Step();
    // A key still held from the first world would not count as newly pressed here.
    EXPECT_TRUE(Input::GetKeyDown("space"));
}

TEST(Input, ScriptedNamedAxes) {
    HeadlessWorld w;
    Input::SetAxis("Fire", 0.75f);
    Input::MouseMove({100, 100});
    // Settles the pointer at 100,100, so the next move is measured from there and not from
    // wherever the pointer was before.
    w.Step();
    Input::MouseMove({130, 90});
    w.Step();
    // Set once, before two steps: a scripted axis keeps its value until it is set again.
    EXPECT_FLOAT_EQ(Input::GetAxis("Fire"), 0.75f);
    // Mouse axes give a tenth of the movement in pixels: 30 to the right is 3, and 10 down is -1.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
    // An axis that was never set reads as zero.
    EXPECT_FLOAT_EQ(Input::GetAxis("Nothing set"), 0.0f);
}

}  // namespace
}  // namespace gn

namespace gn {
namespace {

// A real (off-screen) SDL window whose size differs from the drawable pixels, as on a
// high-density display: window points become our pixels, flipped to the bottom left.
TEST(InputWindow, WindowPointsBecomePixelsAndControllersCanOpen) {
    // Has to come before SDL_Init, which picks the video driver. The dummy driver needs no
    // display, so the test can run on a machine without a screen.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // Controller support is left out on purpose, because a check below expects the first event to
    // start it.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) GTEST_SKIP() << "no SDL video: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("input test", 0, 0, 640, 360, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        // The block ends this world before the window is destroyed and SDL shuts down.
        test::HeadlessWorld w;
        // The screen size is shared, so the old values are put back at the end of the block.
        int oldW = Screen::width, oldH = Screen::height;
        Screen::width = 1280;
        Screen::height = 720;
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        // Ties the event to the window, whose size in points is needed to scale the position.
        e.motion.windowID = SDL_GetWindowID(window);
        e.motion.x = 320;
        e.motion.y = 90;
        Input::FeedSdlEvent(e);
        w.Step();
        // The screen is twice the window's size each way, so 320,90 becomes 640,180 from the top
        // left; flipped, y is 720 - 180 = 540.
        EXPECT_EQ(Input::MousePosition(), Vector3(640, 540, 0));
        EXPECT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u) << "the first event brings up controller support";
        EXPECT_EQ(Input::ControllerCount(), 0);
        Screen::width = oldW;
        Screen::height = oldH;
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
}

}  // namespace
}  // namespace gn
