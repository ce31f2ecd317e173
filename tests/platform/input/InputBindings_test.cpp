#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/Files.h"
#include "platform/Settings.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "support/HeadlessWorld.h"

namespace gn {
namespace {

using test::HeadlessWorld;

// Each test starts from the default controls, whatever an earlier test stored.
struct Fresh {
    HeadlessWorld w;
    Fresh() {
        Settings::DeleteAll();
        InputBindings::Load();
    }
    ~Fresh() {
        Settings::DeleteAll();
        InputBindings::Load();
    }
};

TEST(InputBindings, BindingsAreCheckedBeforeTheyAreTaken) {
    Fresh f;
    struct Case {
        const char* action;
        const char* key;
        bool ok;
        const char* conflict;
        const char* boundAfter;
    } cases[] = {
        {"MoveUp", "i", true, "", "i"},
        {"MoveUp", "K", true, "", "k"},           // names ignore case; stored in lower case
        {"MoveDown", "k", false, "MoveUp", "s"},  // held by another action: refused, naming it
        {"MoveDown", "up", false, "AimUp", "s"},  // a default of another action counts too
        {"MoveDown", "no such key", false, "", "s"},
        {"MoveDown", "return", false, "", "s"},  // Enter and Tab belong to the menus
        {"MoveDown", "Tab", false, "", "s"},
        {"NoSuchAction", "j", false, "", ""},
        {"NextWeapon", "j", false, "", ""},  // an action the keyboard does not drive
        {"MoveUp", "w", true, "", "w"},      // back to its default
    };
    for (const Case& c : cases) {
        std::string conflict = "?";
        EXPECT_EQ(InputBindings::TryBindKey(c.action, c.key, &conflict), c.ok) << c.action << " " << c.key;
        EXPECT_EQ(conflict, c.conflict) << c.action << " " << c.key;
        EXPECT_EQ(InputBindings::Key(c.action), c.boundAfter) << c.action << " " << c.key;
    }
    // The default needs no stored value.
    EXPECT_FALSE(Settings::HasKey("KeyBinding.MoveUp"));
}

TEST(InputBindings, GameCodeAskingForTheDefaultKeyReadsTheBoundOne) {
    Fresh f;
    ASSERT_TRUE(InputBindings::TryBindKey("MoveUp", "i"));
    ASSERT_TRUE(InputBindings::TryBindButton("Interact", "B"));
    Input::PressKey("i");
    Input::PressKey("w");
    Input::ControllerButton("B", true);
    f.w.Step();
    EXPECT_TRUE(Input::GetKey("w"));      // the action, now on "i"
    EXPECT_TRUE(Input::GetKeyDown("w"));
    EXPECT_TRUE(Input::GetRawKey("w"));   // the physical key is still there for menus
    EXPECT_TRUE(Input::GetButtonDown("Y"));
    Input::ReleaseKey("i");
    Input::ControllerButton("B", false);
    f.w.Step();
    EXPECT_FALSE(Input::GetKey("w"));  // "w" itself no longer moves
    EXPECT_TRUE(Input::GetKeyUp("w"));
    EXPECT_FALSE(Input::GetButton("Y"));
    // Names no action uses read as they are.
    Input::PressKey("g");
    f.w.Step();
    EXPECT_TRUE(Input::GetKey("g"));
}

TEST(InputBindings, BindingsSurviveARestartAndResetRestoresTheDefaults) {
    Fresh f;
    ASSERT_TRUE(InputBindings::TryBindKey("PlantBomb", "q"));
    ASSERT_TRUE(InputBindings::TryBindButton("Pause", "Back"));
    ASSERT_TRUE(Settings::Save());
    Settings::Reload();
    InputBindings::Load();
    EXPECT_EQ(InputBindings::Key("PlantBomb"), "q");
    EXPECT_EQ(InputBindings::ResolveKey("e"), "q");
    EXPECT_EQ(InputBindings::ResolveButton("Start"), "Back");
    InputBindings::ResetToDefaults();
    ASSERT_TRUE(Settings::Save());
    Settings::Reload();
    InputBindings::Load();
    EXPECT_EQ(InputBindings::Key("PlantBomb"), "e");
    EXPECT_EQ(InputBindings::Button("Pause"), "Start");
}

TEST(InputBindings, ABadStoredBindingIsDroppedAndLogged) {
    Fresh f;
    Settings::SetString("KeyBinding.MoveUp", "no such key");
    Settings::SetString("KeyBinding.MoveDown", "f");  // Interact's key
    Settings::SetString("KeyBinding.AimUp", "x");
    InputBindings::Load();
    EXPECT_EQ(InputBindings::Key("MoveUp"), "w");
    EXPECT_EQ(InputBindings::Key("MoveDown"), "s");
    EXPECT_EQ(InputBindings::Key("AimUp"), "x");
    EXPECT_TRUE(f.w.GetLog().ContainsSubstring("KeyBinding.MoveUp"));
    EXPECT_TRUE(f.w.GetLog().ContainsSubstring("KeyBinding.MoveDown"));
    EXPECT_FALSE(Settings::HasKey("KeyBinding.MoveUp"));
}

TEST(InputBindings, ASwapOfTwoKeysSurvivesARestartWhateverTheOrderTheyAreRead) {
    Fresh f;
    // Shooting up moves off "up" first, then moving down takes it.
    ASSERT_TRUE(InputBindings::TryBindKey("AimUp", "i"));
    ASSERT_TRUE(InputBindings::TryBindKey("MoveDown", "up"));
    ASSERT_TRUE(Settings::Save());
    Settings::Reload();
    InputBindings::Load();
    EXPECT_EQ(InputBindings::Key("MoveDown"), "up");
    EXPECT_EQ(InputBindings::Key("AimUp"), "i");
    Input::PressKey("up");
    f.w.Step();
    EXPECT_TRUE(Input::GetKey("s"));
    EXPECT_FALSE(Input::GetKey("up"));
}

TEST(InputBindings, StoredBindingsThatShareAKeyGiveWayToTheDefaults) {
    Fresh f;
    // By hand: moving down on "up" while shooting up keeps it, and two actions on one key.
    Settings::SetString("KeyBinding.MoveDown", "up");
    Settings::SetString("KeyBinding.MoveLeft", "z");
    Settings::SetString("KeyBinding.Shoot", "z");
    InputBindings::Load();
    EXPECT_EQ(InputBindings::Key("MoveDown"), "s");
    EXPECT_EQ(InputBindings::Key("AimUp"), "up");
    EXPECT_EQ(InputBindings::Key("MoveLeft"), "a");
    EXPECT_EQ(InputBindings::Key("Shoot"), "space");
    for (const BindableAction& a : InputBindings::Actions())
        for (const BindableAction& other : InputBindings::Actions())
            if (a.name != other.name && !InputBindings::Key(a.name).empty())
                EXPECT_NE(InputBindings::Key(a.name), InputBindings::Key(other.name)) << a.name << " " << other.name;
}

TEST(InputBindings, ControllerMappingsFromAFileAreAddedAndABrokenFileIsIgnored) {
    HeadlessWorld w;
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    std::string good = Files::Join(w.DataDir(), "good.txt"), bad = Files::Join(w.DataDir(), "bad.txt");
    std::ofstream(good) << "# our own test pad\n"
                           "03000000aaaa0000bbbb000000000000,Night Test Pad,a:b0,b:b1,x:b2,y:b3,back:b6,start:b7,"
                           "leftx:a0,lefty:a1,platform:Linux,\n";
    std::ofstream(bad) << "\x01\x02 this is not a mapping\nnor,this\n";
    EXPECT_TRUE(Input::LoadControllerMappings(good));
    char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString("03000000aaaa0000bbbb000000000000"));
    EXPECT_NE(mapping, nullptr);
    SDL_free(mapping);
    EXPECT_FALSE(Input::LoadControllerMappings(bad));
    EXPECT_TRUE(w.GetLog().ContainsSubstring("bad.txt"));
    // A folder in its place is refused like any unreadable settings file.
    std::string folder = Files::Join(w.DataDir(), "folder.txt");
    ASSERT_TRUE(Files::CreateDirectory(folder));
    EXPECT_FALSE(Input::LoadControllerMappings(folder));
    EXPECT_TRUE(w.GetLog().ContainsSubstring("folder.txt"));
    // No file: nothing to add, nothing to say.
    EXPECT_FALSE(Input::LoadControllerMappings(Files::Join(w.DataDir(), "missing.txt")));
    EXPECT_FALSE(w.GetLog().ContainsSubstring("missing.txt"));
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
}  // namespace gn
