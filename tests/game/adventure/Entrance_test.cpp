// Doors and ladders: using one darkens the screen and plays its sound; a second later the
// world's parts are switched on, the player is moved, the screen clears and last the
// parts to hide are switched off. An entrance that would switch off what it stands in is
// refused when its scene loads.
#include <gtest/gtest.h>

#include <fstream>

#include "AdventureKit.h"
#include "game/adventure/Entrance.h"
#include "game/frame/MiscSoundRequests.h"
#include "platform/core/AssetError.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;
using test::AdventureKit;

// Records the requested sounds in order. The callback captures this, so a watch must stay where it
// was made: a copy's callback would still write to the first one's list.
struct SoundWatch {
    std::vector<MiscellanousSounds> played;
    EventConnection c =
        Connect(MiscSoundRequests::OnMiscSoundRequested, [this](MiscellanousSounds s) { played.push_back(s); });
};

Vector3 PlayerAt(AdventureKit& a) { return a.rig.object->GetTransform()->Position(); }

// Follows one passage through its two stages: sound and darkness come at once on Interact, while
// the move and the switching wait about a second. The checks at 0.5 and 1.2 seconds lie on either
// side of that moment.
TEST(Entrance, APassageFadesMovesAndSwitchesTheWorld) {
    struct Case {
        const char* what;
        MiscellanousSounds sound;
        bool enable, disable;
    };
    // The four rows cover each combination of the two switches, so neither list can depend on the
    // other being in use.
    const Case cases[] = {
        {"a plain ladder", MiscellanousSounds::EntranceLadder, false, false},
        {"a door into a lit room", MiscellanousSounds::EntranceDoor, true, false},
        {"a door out, putting the light out", MiscellanousSounds::EntranceDoor, false, true},
        {"both lists", MiscellanousSounds::EntranceDoor, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessWorld w(0.05f);
        gn::test::TestAssets assets;
        AdventureKit a(w, assets, {.nightLength = 600});
        GameObject* room = w.Create("RoomLight");
        // The room starts off and the street on, so a switch in either direction is visible.
        room->SetActive(false);
        GameObject* street = w.Create("StreetLight");
        GameObject* door = w.Create("Door");
        GameObject* there = w.Create("Inside");
        there->GetTransform()->SetPosition({3, -30, 7});
        auto* e = door->AddComponent<Entrance>();
        e->teleportDestination = Ref<GameObject>(there);
        e->sound = c.sound;
        // Both lists are filled in each case and the flags alone decide whether they are used. A
        // list whose flag is false must be left untouched.
        e->enableThings = c.enable;
        e->thingsToEnable = {Ref<GameObject>(room)};
        e->disableThings = c.disable;
        e->thingsToDisable = {Ref<GameObject>(street)};
        w.Step();
        // Made after the first step, so sounds requested while the scene starts are not counted.
        SoundWatch sounds;
        Vector3 from = PlayerAt(a);

        e->Interact();
        EXPECT_TRUE(e->IsTeleporting());
        EXPECT_EQ(sounds.played, std::vector<MiscellanousSounds>{c.sound});
        EXPECT_TRUE(a.fade->ActiveSelf()) << "the screen goes dark";
        w.StepSeconds(0.5f);
        EXPECT_LT(Vec3::Distance(PlayerAt(a), from), 1e-4f) << "not before the screen is dark";
        EXPECT_FALSE(room->ActiveSelf());
        // This tap comes 0.5 seconds into the passage. Had it restarted the wait, the passage
        // would still be under way at the next check, 0.7 seconds later; a second sound would show
        // in the last count.
        e->Interact();  // a second tap while under way starts nothing
        w.StepSeconds(0.7f);
        EXPECT_FALSE(e->IsTeleporting());
        EXPECT_LT(Vec3::Distance(PlayerAt(a), {3, -30, 7}), 1e-3f);
        EXPECT_EQ(room->ActiveSelf(), c.enable);
        EXPECT_EQ(street->ActiveSelf(), !c.disable);
        EXPECT_FALSE(a.fade->ActiveSelf()) << "and clears again";
        EXPECT_EQ(sounds.played.size(), 1u);
    }
}

TEST(Entrance, WithoutADestinationNothingHappens) {
    HeadlessWorld w(0.05f);
    gn::test::TestAssets assets;
    AdventureKit a(w, assets, {.nightLength = 600});
    GameObject* light = w.Create("Light");
    auto* e = w.Create("Door")->AddComponent<Entrance>();
    // The list is filled and switched on, so the light staying on shows that the missing
    // destination stops the whole passage and not just the move.
    e->disableThings = true;
    e->thingsToDisable = {Ref<GameObject>(light)};
    w.Step();
    SoundWatch sounds;
    Vector3 from = PlayerAt(a);
    e->Interact();
    // Longer than the second a real passage takes, so a delayed effect would have shown by now.
    w.StepSeconds(1.5f);
    EXPECT_TRUE(sounds.played.empty());
    EXPECT_FALSE(a.fade->ActiveSelf());
    EXPECT_TRUE(light->ActiveSelf());
    EXPECT_LT(Vec3::Distance(PlayerAt(a), from), 1e-4f);
}

TEST(Entrance, SwitchingOffWhatItStandsInStillCompletesThePassage) {
    // Built in code, so no load check stands in the way: the passage must still move the
    // player and clear the screen before the room (with the door in it) goes off.
    HeadlessWorld w(0.05f);
    gn::test::TestAssets assets;
    AdventureKit a(w, assets, {.nightLength = 600});
    GameObject* room = w.Create("Room");
    GameObject* out = w.Create("Street");
    out->GetTransform()->SetPosition({40, 0, 20});
    // The door is a child of the room it switches off, so the entrance goes inactive along with
    // it. Anything left to do after that point could be lost, which is why hiding has to come
    // last.
    auto* e = w.Create("DoorOut", room)->AddComponent<Entrance>();
    e->teleportDestination = Ref<GameObject>(out);
    e->disableThings = true;
    e->thingsToDisable = {Ref<GameObject>(room)};
    w.Step();
    e->Interact();
    w.StepSeconds(1.2f);
    EXPECT_LT(Vec3::Distance(PlayerAt(a), {40, 0, 20}), 1e-3f);
    // A passage cut short by its own switching off would leave the screen dark here.
    EXPECT_FALSE(a.fade->ActiveSelf());
    EXPECT_FALSE(room->ActiveSelf());
}

// Loads a scene file in which the door's list names its parent, the door itself or a sibling. The
// first two would take the entrance down with them and are refused; the lamp is neither the door
// nor above it, so that scene loads.
TEST(Entrance, ASceneWhoseEntranceSwitchesOffItsOwnAncestorIsRefused) {
    HeadlessWorld w;
    struct Case {
        const char* what;
        const char* disabled;
        bool refused;
    };
    for (const Case& c : {Case{"its room", "Room", true}, Case{"itself", "Room/Door", true},
                          Case{"a lamp beside it", "Room/Lamp", false}}) {
        SCOPED_TRACE(c.what);
        std::string path = gn::test::MakeTempDir("entrance") + "/Rooms.json";
        // The stream is a temporary that closes at the end of this statement, so the file is
        // completely written before LoadScene opens it.
        std::ofstream(path) << R"({"comment": "test", "objects": [
            {"name": "Street"},
            {"name": "Room", "children": [
                {"name": "Lamp"},
                {"name": "Door", "components": [{"type": "Entrance", "teleportDestination": "Street",
                    "disableThings": true, "thingsToDisable": [")"
                            << c.disabled << R"("]}]}]}]})";
        if (c.refused) {
            try {
                w.LoadScene(path);
                // Reached only when the load throws nothing; an exception of another type is not
                // caught here and fails the test as well.
                ADD_FAILURE() << "loaded";
            } catch (const AssetError& e) {
                // The message has to name the entrance by its path in the scene, even when the
                // listed object is its room, so that whoever edits the scene can find it.
                EXPECT_NE(std::string(e.what()).find("Room/Door"), std::string::npos) << e.what();
                EXPECT_NE(std::string(e.what()).find("switch itself off"), std::string::npos) << e.what();
            }
        } else {
            EXPECT_NO_THROW(w.LoadScene(path));
        }
    }
}

}  // namespace
}  // namespace gn::game
