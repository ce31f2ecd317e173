// The adventure map as authored in "SA_Demo": it loads cleanly, the night starts inside the
// base on the walkable mesh, every place is reachable from the base at a walk that fits a
// night, nothing outside the edges or on a roof is walkable, and the third-person player
// walks, turns and carries its camera. The base is laid out for its raids, the raids wait
// switched off, and every door and ladder leads onto the walkable mesh.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "game/adventure/Entrance.h"
#include "game/adventure/PlayerBaseController.h"
#include "game/adventure/PlayerBedController.h"
#include "game/adventure/RPGameController.h"
#include "game/adventure/UsableEnviroPiece.h"
#include "game/adventure/ZombieRaidSpawner.h"
#include "game/frame/GlobalVariables.h"
#include "game/frame/RPGPlayerData.h"
#include "game/player/MainCameraController.h"
#include "game/player/PlayerInputController.h"
#include "game/player/Player.h"
#include "game/player/TPPlayer.h"
#include "game/spawning/ZombieSpawner.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/SphereCollider.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/Collider.h"
#include "support/HeadlessWorld.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;

// Walking speed in the map plan: the far places should be 40-50 s from the base.
constexpr float kWalkSpeed = 5.5f;
// Where the player starts and where the walking times are measured from. It repeats the position
// of the scene's RespawnPoint and has to be changed along with it; the start test allows a
// difference of a thousandth of a unit.
const Vector3 kRespawn{-38.0f, 0.0f, 170.0f};

// Adds up the straight stretches between neighbouring corners. Corners at (0,0,0), (3,0,0) and
// (3,0,4) give 7, where the direct line would be 5. A path with no corner or a single one has
// length 0.
float PathLength(const NavMeshPath& path) {
    float sum = 0.0f;
    for (size_t i = 1; i < path.corners.size(); ++i) sum += Vec3::Distance(path.corners[i - 1], path.corners[i]);
    return sum;
}

// An object by its scene path, switched on or not.
GameObject* At(const std::string& path) {
    for (GameObject* g : World::Current()->Objects())
        if (g->GetTransform()->Path() == path) return g;
    return nullptr;
}

// The walkable point nearest to a place on the floor, if one lies within reach.
bool Walkable(const Vector3& at, Vector3& out, float reach = 0.6f) {
    NavMeshHit hit;
    // On failure the output is left untouched, so callers assert on the result before they use the
    // point.
    if (!NavMesh::SamplePosition(at, hit, reach, NavMesh::AllAreas)) return false;
    out = hit.position;
    return true;
}

class AdventureMap : public ::testing::Test {
protected:
    void SetUp() override {
        w.LoadScene("SA_Demo");
        // A few frames let the scene's objects start before a test looks at them.
        w.Step(3);
    }
    // Game mode and key state are static and outlast the fixture's world. Releasing the keys here
    // also covers a test that stopped at a failed assertion with a key still down.
    void TearDown() override {
        GlobalVariables::GameMode = GameMode::Arena;
        Input::ReleaseAll();
    }
    // The framework builds a new fixture for each test, so the map is loaded afresh and no test
    // sees what another one moved or unlocked.
    HeadlessWorld w;
};

TEST_F(AdventureMap, LoadsWithoutErrorsOrWarnings) {
    // The log covers the load and the first three frames, so complaints made while objects start
    // are caught too.
    for (const std::string& line : w.GetLog().Lines()) {
        EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
        EXPECT_EQ(line.find("[warning]"), std::string::npos) << line;
    }
    EXPECT_TRUE(NavMesh::HasData());
}

TEST_F(AdventureMap, TheNightStartsInsideTheBaseOnTheWalkableMesh) {
    GameObject* respawn = GameObject::Find("RespawnPoint");
    GameObject* trigger = GameObject::Find("BaseTrigger");
    ASSERT_NE(respawn, nullptr);
    ASSERT_NE(trigger, nullptr);
    Vector3 at = respawn->GetTransform()->Position();
    EXPECT_LT(Vec3::Distance(at, kRespawn), 1e-3f);
    Collider* volume = trigger->GetComponent<Collider>();
    ASSERT_NE(volume, nullptr);
    // A solid volume would push the player out of the base instead of noticing them.
    EXPECT_TRUE(volume->IsTrigger());
    // The point is raised half a unit, because one at floor level could lie right on the lower
    // face of the volume.
    EXPECT_TRUE(volume->GetBounds().Contains(at + Vector3{0, 0.5f, 0}));
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition(at, hit, 0.5f, NavMesh::AllAreas));
    EXPECT_LT(Vec3::Distance(hit.position, at), 0.5f);
    ASSERT_NE(Player::Instance(), nullptr);
    EXPECT_LT(Vec3::Distance(Player::Instance()->GetTransform()->Position(), kRespawn), 0.5f);
}

TEST_F(AdventureMap, EveryPlaceIsReachableFromTheBaseWithinANightsWalk) {
    struct Place {
        const char* name;
        Vector3 at;
        float minSeconds, maxSeconds;  // one way, at walking speed
    };
    // The limits are one-way walking times, and the lower one matters as well: it keeps far places
    // far. For the fields, 40 to 65 seconds at 5.5 units a second mean a path of 220 to 357.5
    // units.
    const Place places[] = {
        {"farmhouse, by the bed", {-50, 0, 180}, 0, 10},
        {"town square", {15, 0, 25}, 15, 40},
        {"house one can enter, at its door", {45, 0, 18.5f}, 15, 45},
        {"police station, at its door", {72, 0, 102}, 15, 45},
        {"petrol station", {120, 0, -5}, 30, 60},
        {"junkyard", {150, 0, 155}, 30, 60},
        {"fields", {0, 0, -110}, 40, 65},
        {"graveyard, on the mound", {-140, 1.2f, -60}, 38, 65},
        {"hunter's hut", {-176, 0, 114}, 20, 45},
    };
    for (const Place& p : places) {
        NavMeshPath path;
        ASSERT_TRUE(NavMesh::CalculatePath(kRespawn, p.at, NavMesh::AllAreas, path)) << p.name;
        // A path can be found and still stop short of its goal, so success of the call alone does
        // not prove that the place can be reached.
        EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete) << p.name;
        ASSERT_FALSE(path.corners.empty()) << p.name;
        // The end of the path is snapped to the mesh, which may lie a little beside the listed
        // spot, so a distance of up to 1.5 units is accepted.
        EXPECT_LT(Vec3::Distance(path.corners.back(), p.at), 1.5f) << p.name;
        float seconds = PathLength(path) / kWalkSpeed;
        EXPECT_GE(seconds, p.minSeconds) << p.name;
        EXPECT_LE(seconds, p.maxSeconds) << p.name;
    }
}

TEST_F(AdventureMap, NothingBeyondTheEdgesOrOnARoofIsWalkable) {
    NavMeshHit hit;
    // The search reach of 8 units makes this stricter than it looks: for the point at x = 262, no
    // mesh may lie within 8 units, which on its own row means none beyond x = 254.
    for (Vector3 outside : {Vector3{262, 0, 0}, Vector3{-262, 0, 40}, Vector3{0, 0, 262}, Vector3{30, 0, -262}})
        EXPECT_FALSE(NavMesh::SamplePosition(outside, hit, 8.0f, NavMesh::AllAreas)) << outside.x << ", " << outside.z;
    // Roofs are steeper than an agent climbs, so a point just above one finds no mesh near it.
    int roofs = 0;
    for (const char* name : {"House0", "House5", "House11", "Barn", "HuntersHut", "Farmhouse"}) {
        GameObject* house = GameObject::Find(name);
        ASSERT_NE(house, nullptr) << name;
        Collider* body = house->GetComponent<Collider>();
        // A house without a collider on its own object has no bounds to measure and is passed
        // over. The count below makes sure that at least four of the six were really tested.
        if (!body) continue;
        Bounds b = body->GetBounds();
        // Extents are half sizes, so this is the middle of the top face raised by 0.6. With a
        // reach of 1.5 the search goes down to 0.9 below the top, enough to meet mesh lying on the
        // roof.
        Vector3 above{b.center.x, b.center.y + b.extents.y + 0.6f, b.center.z};
        EXPECT_FALSE(NavMesh::SamplePosition(above, hit, 1.5f, NavMesh::AllAreas)) << name;
        ++roofs;
    }
    EXPECT_GT(roofs, 3);
}

TEST_F(AdventureMap, TheThirdPersonPlayerWalksTurnsAndCarriesItsCamera) {
    auto* player = dynamic_cast<TPPlayer*>(Player::Instance());
    ASSERT_NE(player, nullptr) << "the adventure's player is steered by the third-person controller";
    MainCameraController* camera = MainCameraController::Instance();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->GetTransform()->Parent(), player->GetTransform()) << "the character carries the camera";
    // Walking needs the adventure record, which gives the speed.
    GlobalVariables::GameMode = GameMode::Adventure;
    auto record = std::make_unique<RPGPlayerData>();
    // Set before the record is moved away, as the local pointer is empty afterwards.
    record->SetAgility(5);
    RPGPlayerData::SetInstance(std::move(record));
    RPGPlayerData::PublishLoadedForScene(player->GetGameObject());

    Vector3 start = player->GetTransform()->Position();
    // Taken before the walk, since the distance is measured along the direction the player faced
    // at the start.
    Vector3 facing = player->GetTransform()->Forward();
    Input::PressKey("w");
    w.StepSeconds(1.0f);
    Input::ReleaseKey("w");
    w.Step(2);
    Vector3 walked = player->GetTransform()->Position() - start;
    // The dot product counts only the part of the way that leads forward. Five units in one second
    // are expected, with 0.6 to spare for starting and stopping.
    EXPECT_NEAR(Vec3::Dot(walked, facing), 5.0f, 0.6f) << "a second forward at agility 5, toward the gate";
    EXPECT_NEAR(player->GetTransform()->Position().y, 0.0f, 0.2f);

    // The camera is measured relative to the player, so that a change of place does not count as a
    // turn. A turn changes the direction of this offset but not its length: (0, 2, -4) turned by
    // 90 degrees becomes (-4, 2, 0), both 4.47 long yet 5.66 apart.
    Vector3 cameraBefore = camera->GetTransform()->Position() - player->GetTransform()->Position();
    Input::PressKey("right");
    w.Step(6);
    Input::ReleaseKey("right");
    w.Step(1);
    Vector3 cameraAfter = camera->GetTransform()->Position() - player->GetTransform()->Position();
    EXPECT_GT(Vec3::Distance(cameraBefore, cameraAfter), 1.0f) << "the camera turns with the character";
    EXPECT_NEAR(Vec3::Magnitude(cameraBefore), Vec3::Magnitude(cameraAfter), 1e-2f);

    // A controller's right stick turns as the arrow keys do.
    float yaw = Quat::EulerAngles(player->GetTransform()->Rotation()).y;
    Input::SetAxis("RightStickX", 1.0f);
    w.StepSeconds(0.5f);
    Input::SetAxis("RightStickX", 0.0f);
    // Adding 720 keeps the difference positive before the remainder is taken, so a turn past north
    // comes out right: from 350 to 20 degrees gives 390, and so 30.
    float turned = std::fmod(Quat::EulerAngles(player->GetTransform()->Rotation()).y - yaw + 720.0f, 360.0f);
    // The stick is held fully over for half a second, so half the turn speed per second is
    // expected, within 8 degrees.
    EXPECT_NEAR(turned, player->controllerTurnSpeed * 0.5f, 8.0f);
    // Takes back the publication made for this test, so that the record no longer counts as loaded
    // for the player's scene.
    RPGPlayerData::PublishLoadedForScene(nullptr);
}

TEST_F(AdventureMap, ZombiesRiseWhereThePlayerGoesButNeverInTheBase) {
    // No zombie area reaches into the base.
    GameObject* trigger = GameObject::Find("BaseTrigger");
    ASSERT_NE(trigger, nullptr);
    Bounds base = trigger->GetComponent<Collider>()->GetBounds();
    std::vector<ZombieSpawner*> areas = FindObjectsOfType<ZombieSpawner>();
    ASSERT_GT(areas.size(), 8u);
    ZombieSpawner* graveyard = nullptr;
    for (ZombieSpawner* area : areas) {
        SphereCollider* sphere = area->spawnerTrigger.Get();
        ASSERT_NE(sphere, nullptr) << area->GetGameObject()->Name();
        Vector3 c = area->GetTransform()->Position();
        // Clamping the centre to the base's box gives the box's nearest point to it. Heights are
        // dropped, and the gap has to exceed the area's radius by more than 5 units: with a radius
        // of 10, a centre 14 units from the box fails. A centre inside the box has a gap of 0 and
        // fails as well.
        Vector3 nearest = glm::clamp(c, base.Min(), base.Max());
        EXPECT_GT(Vec3::Distance({c.x, 0, c.z}, {nearest.x, 0, nearest.z}), sphere->Radius() + 5.0f) << area->GetGameObject()->Name();
        if (area->GetGameObject()->Name() == "Graveyard") graveyard = area;
    }
    ASSERT_NE(graveyard, nullptr);

    // The player walks into the graveyard: its zombies rise on the mound, up to its most.
    w.StepSeconds(3.0f);  // after the night's start has brought the player to the base
    auto* agent = Player::Instance()->GetComponent<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    // Moves the player through the navigation agent, so that agent and player agree on the new
    // place. The twelve seconds after it give the area time to notice the player and fill up.
    ASSERT_TRUE(agent->Warp({-145, 1.2f, -60}));
    w.StepSeconds(12.0f);
    ASSERT_TRUE(graveyard->IsPlayerIn());
    const auto& risen = graveyard->CurrentlySpawnedZombies();
    // Rising is gradual, so the test asks for at least three zombies and for no more than the
    // area's own limit, not for an exact number.
    EXPECT_GE(risen.size(), 3u);
    EXPECT_LE(static_cast<int>(risen.size()), graveyard->maxZombieAmount);
    for (const Ref<GameObject>& z : risen) {
        ASSERT_TRUE(z);
        // The mound's top is at 1.2; a zombie on the surrounding ground at 0 would fall outside
        // the tolerance.
        EXPECT_NEAR(z->GetTransform()->Position().y, 1.2f, 0.4f) << "on the mound";
    }
    for (const std::string& line : w.GetLog().Lines()) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
}

TEST_F(AdventureMap, TheBaseIsLaidOutForItsRaidsAndTheRaidsWaitSwitchedOff) {
    for (const char* path : {"Base/SniperRegular", "Base/SniperRaid", "Base/BaseTrigger", "PoliceStation/LockedDoor"})
        EXPECT_NE(At(path), nullptr) << path;
    auto* base = At("Base/BaseTrigger")->GetComponent<PlayerBaseController>();
    ASSERT_NE(base, nullptr);
    // With empty lists the two loops below would check nothing and still pass.
    ASSERT_FALSE(base->thingsToEnableDuringRaid.empty());
    ASSERT_FALSE(base->thingsToDisableDuringRaid.empty());
    for (const auto& g : base->thingsToEnableDuringRaid) EXPECT_FALSE(g->ActiveSelf()) << g->Name();
    for (const auto& g : base->thingsToDisableDuringRaid) EXPECT_TRUE(g->ActiveSelf()) << g->Name();
    // Compares the objects themselves, so a reference to another object with the same name would
    // be noticed.
    EXPECT_EQ(base->sniperPositionRegular.Get(), At("Base/SniperRegular"));
    EXPECT_EQ(base->sniperPositionDuringRaid.Get(), At("Base/SniperRaid"));

    // The raids grow day by day, the last with champions; each starts where its zombies
    // have a walk to the base.
    int lastSize = 0;
    for (const char* path : {"Raids/RaidDay4", "Raids/RaidDay7", "Raids/RaidDay11", "Raids/RaidDay14"}) {
        SCOPED_TRACE(path);
        GameObject* g = At(path);
        ASSERT_NE(g, nullptr);
        EXPECT_FALSE(g->ActiveSelf()) << "switched on by the world's events only";
        auto* raid = g->GetComponent<ZombieRaidSpawner>();
        ASSERT_NE(raid, nullptr);
        EXPECT_GT(raid->maxZombieAmount, lastSize);
        lastSize = raid->maxZombieAmount;
        NavMeshPath way;
        // The raid's own position stands for the place its zombies start from. A gap in the mesh
        // between there and the base would leave them stuck on the way.
        ASSERT_TRUE(NavMesh::CalculatePath(g->GetTransform()->Position(), kRespawn, NavMesh::AllAreas, way));
        EXPECT_EQ(way.status, NavMeshPathStatus::PathComplete);
    }
    EXPECT_GT(At("Raids/RaidDay14")->GetComponent<ZombieRaidSpawner>()->championChance, 0);

    auto* door = At("PoliceStation/LockedDoor")->GetComponent<UsableEnviroPiece>();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->requiredItem, AbstractItems::PoliceStationKey);
    // A fatal check, because the next line reads the first element.
    ASSERT_EQ(door->thingsToEnableOnUnlock.size(), 1u);
    EXPECT_FALSE(door->thingsToEnableOnUnlock[0]->ActiveSelf()) << "the armoury door waits behind it";
}

TEST_F(AdventureMap, EveryDoorAndLadderLeadsOntoTheWalkableMeshAndIsWithinReach) {
    // The argument includes switched-off objects. The armoury door is one of them until it is
    // unlocked, and its destination has to be right all the same.
    std::vector<Entrance*> entrances = FindObjectsOfType<Entrance>(true);
    ASSERT_GE(entrances.size(), 6u);
    std::vector<Bounds> volumes;
    // Gathered before the checks start, because an arrival point is compared with the volumes of
    // all entrances, its own and those later in the list included.
    for (Entrance* e : entrances) volumes.push_back(e->GetComponent<Collider>()->GetBounds());
    for (Entrance* e : entrances) {
        std::string name = e->GetTransform()->Path();
        SCOPED_TRACE(name);
        ASSERT_TRUE(e->teleportDestination) << "leads nowhere";
        Vector3 to = e->teleportDestination->GetTransform()->Position(), on;
        ASSERT_TRUE(Walkable(to, on)) << "arrives off the walkable mesh";
        // Someone arriving inside a volume would be offered that door straight away. The test uses
        // the point snapped to the mesh, where the player would stand, raised off the floor.
        for (const Bounds& v : volumes) EXPECT_FALSE(v.Contains(on + Vector3{0, 0.5f, 0})) << "arrives in a doorway";
        // The volume reaches ground the player can stand on.
        Bounds volume = e->GetComponent<Collider>()->GetBounds();
        // Looks for mesh near the middle of the volume's floor. The reach of 1.5 may find a point
        // outside a narrow volume, so the point found is tested against the volume once more.
        Vector3 floor{volume.center.x, volume.Min().y, volume.center.z}, near;
        ASSERT_TRUE(Walkable(floor, near, 1.5f));
        EXPECT_TRUE(volume.Contains(near + Vector3{0, 0.5f, 0})) << "the volume is out of reach";
    }
    // The bed's volume too, and the way to it from the respawn point.
    auto* bed = FindObjectOfType<PlayerBedController>();
    ASSERT_NE(bed, nullptr);
    Bounds sleep = bed->GetComponent<Collider>()->GetBounds();
    // A hand-picked spot beside the bed, since the bed itself need not be walkable. It has to be
    // moved along with the bed.
    Vector3 bedside{-51.5f, 0, 181.9f}, near;
    ASSERT_TRUE(Walkable(bedside, near));
    EXPECT_TRUE(sleep.Contains(near + Vector3{0, 0.5f, 0}));
    NavMeshPath way;
    ASSERT_TRUE(NavMesh::CalculatePath(kRespawn, near, NavMesh::AllAreas, way));
    EXPECT_EQ(way.status, NavMeshPathStatus::PathComplete);
}

TEST_F(AdventureMap, TheLadderTakesThePlayerUpTheWatchTowerAndBackDown) {
    // Waits for the night's start, which brings the player to the base and could otherwise undo
    // the climb.
    w.StepSeconds(2.0f);
    auto* foot = At("Base/WatchTower/LadderFoot")->GetComponent<Entrance>();
    auto* top = At("Base/WatchTower/LadderTop")->GetComponent<Entrance>();
    ASSERT_NE(foot, nullptr);
    ASSERT_NE(top, nullptr);
    Transform* player = Player::Instance()->GetTransform();
    // Calls the ladder directly, so neither the player's distance nor a key matters here. The
    // passage fades the screen before it moves the player, which is why the result is read after
    // 1.5 seconds.
    foot->Interact();
    w.StepSeconds(1.5f);
    Vector3 deck = At("Base/WatchTower/DeckArrival")->GetTransform()->Position();
    EXPECT_LT(Vec3::Distance(player->Position(), deck), 0.3f);
    EXPECT_GT(player->Position().y, 5.0f) << "up on the deck";
    // Steps on for another second, to catch a player who is put on the deck and then drawn back to
    // the ground.
    w.StepSeconds(1.0f);
    EXPECT_GT(player->Position().y, 5.0f) << "and stays there";
    top->Interact();
    w.StepSeconds(1.5f);
    EXPECT_NEAR(player->Position().y, 0.0f, 0.2f);
    for (const std::string& line : w.GetLog().Lines()) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
}

TEST_F(AdventureMap, TheBaseNoticesThePlayerLeavingAndComingBackAlsoByTeleport) {
    auto* base = PlayerBaseController::Instance();
    ASSERT_NE(base, nullptr);
    std::vector<bool> seen;
    // The handler writes into the vector by reference. The connection is declared after the vector
    // and is therefore destroyed before it.
    EventConnection c = Connect(base->OnPlayerPresenceChanged, [&](bool in) { seen.push_back(in); });
    w.StepSeconds(4.0f);  // past the first moments of the night
    EXPECT_TRUE(base->IsPlayerInside());
    // Drops the changes reported while the night was starting, so that the list compared at the
    // end holds just the two moves made here.
    seen.clear();
    auto* agent = Player::Instance()->GetComponent<NavMeshAgent>();
    // From here, z = 135, the player is outside the base, and z = 168 is inside again. Both moves
    // skip the gate, so presence cannot depend on walking through it.
    ASSERT_TRUE(agent->Warp({-38, 0, 135}));
    w.StepSeconds(0.5f);
    EXPECT_FALSE(base->IsPlayerInside());
    ASSERT_TRUE(agent->Warp({-38, 0, 168}));
    w.StepSeconds(0.5f);
    EXPECT_TRUE(base->IsPlayerInside());
    // The exact list also rules out repeated reports: one departure, then one return.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(RPGameController::Instance()->IsPlayerInBase());
}

TEST_F(AdventureMap, TheStationKeyOpensTheWayDownToTheArmouryAndBackUp) {
    GlobalVariables::GameMode = GameMode::Adventure;
    w.StepSeconds(4.0f);
    RPGPlayerData* record = RPGPlayerData::Instance();
    ASSERT_NE(record, nullptr);
    auto* input = PlayerInputController::Instance();
    ASSERT_NE(input, nullptr);
    auto* agent = Player::Instance()->GetComponent<NavMeshAgent>();
    Transform* player = Player::Instance()->GetTransform();
    GameObject* locked = At("PoliceStation/LockedDoor");
    GameObject* door = At("PoliceStation/ArmouryDoor");
    GameObject* lights = At("Interiors/Armoury/Lights");
    // Checks the three lookups together before they are used, as a wrong path gives null.
    ASSERT_TRUE(locked && door && lights);
    ASSERT_TRUE(agent->Warp({72, 0, 102.8f}));
    w.StepSeconds(0.5f);
    // The half second before this lets the volumes notice the warped player. The check also makes
    // the calls through input->Interaction() below meaningful, since they act on whatever is
    // offered.
    ASSERT_EQ(input->Interaction(), locked->GetComponent<UsableEnviroPiece>()) << "the barred door is offered";

    input->Interaction()->Interact();  // no key yet
    EXPECT_TRUE(locked->ActiveSelf());
    EXPECT_FALSE(door->ActiveSelf());
    // Puts the key straight into the player's record. The same call on the same door now succeeds,
    // which shows that the key alone makes the difference.
    record->OwnedAbstractItems().Add(AbstractItems::PoliceStationKey);
    input->Interaction()->Interact();
    // Unlocking swaps two objects: the barred door goes off and the armoury door behind it comes
    // on.
    EXPECT_FALSE(locked->ActiveSelf());
    EXPECT_TRUE(door->ActiveSelf());
    w.StepSeconds(0.5f);
    // The offer has to move on by itself: the door offered before is switched off now, and the
    // next call must reach the new one.
    ASSERT_EQ(input->Interaction(), door->GetComponent<Entrance>()) << "the armoury door behind it is offered now";

    input->Interaction()->Interact();
    w.StepSeconds(1.5f);
    // The armoury lies 30 units below the map, so the height alone tells that the player has
    // arrived.
    EXPECT_NEAR(player->Position().y, -30.0f, 0.3f) << "down in the armoury";
    EXPECT_TRUE(lights->ActiveSelf());
    NavMeshPath way;
    // Aims 1.2 units in front of the rifle, because the rifle lies on a table and its own position
    // is no place to walk to.
    Vector3 rifle = At("Interiors/Armoury/Rifle")->GetTransform()->Position() + Vector3{0, 0, -1.2f};
    ASSERT_TRUE(NavMesh::CalculatePath(player->Position(), rifle, NavMesh::AllAreas, way));
    EXPECT_EQ(way.status, NavMeshPathStatus::PathComplete) << "the rifle's table is within reach";

    At("Interiors/Armoury/ExitDoor")->GetComponent<Entrance>()->Interact();
    w.StepSeconds(1.5f);
    EXPECT_LT(Vec3::Distance(player->Position(), At("PoliceStation/ArmouryOut")->GetTransform()->Position()), 0.3f);
    EXPECT_FALSE(lights->ActiveSelf()) << "the lights go out behind the player";
    // The key is still owned after the visit, so opening the door does not use it up.
    EXPECT_TRUE(record->OwnedAbstractItems().Contains(AbstractItems::PoliceStationKey));
    for (const std::string& line : w.GetLog().Lines()) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
}

}  // namespace
}  // namespace gn::game
