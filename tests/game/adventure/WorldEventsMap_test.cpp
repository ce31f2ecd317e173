// The world events as authored in "SA_Demo": the night controller holds every event, the
// first night tells the player how the night works in the HUD's information window, and
// the fires and supply caches the events switch on stand on free, walkable ground and
// come and go on their days.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "game/adventure/EventAppearSomething.h"
#include "game/adventure/FirePlaceScript.h"
#include "game/adventure/InformationWindowController.h"
#include "game/adventure/ItemsSpawner.h"
#include "game/adventure/MessagesAggregator.h"
#include "game/adventure/RPGameController.h"
#include "game/arena/CanvasController.h"
#include "game/frame/GlobalVariables.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/localisation/Localisation.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "support/HeadlessWorld.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;

// Loads the authored map for each test and reads its events, fires and caches back as live
// objects. Events() gathers the event components, while Placed() and Child() look under a named
// root; all of them search again on each call, so a test sees the active states as they stand at
// that moment. Some tests only read the layout, and others call HandleEvent or SetActive
// themselves instead of playing through the nights. SetUp runs three frames before it looks for
// "Events", and a test body does not run if that object is missing.
class WorldEventsMap : public ::testing::Test {
protected:
    void SetUp() override {
        w.LoadScene("SA_Demo");
        w.Step(3);
        events = GameObject::Find("Events");
        ASSERT_NE(events, nullptr);
    }
    // The game mode and the input state are static, so what the scene or a test leaves in them
    // would carry over into the next test.
    void TearDown() override {
        GlobalVariables::GameMode = GameMode::Arena;
        Input::ReleaseAll();
    }
    std::vector<EventAppearSomething*> Events() const {
        std::vector<EventAppearSomething*> out;
        // Looks at direct children only and skips those without the component, so an event nested
        // deeper would not be counted.
        for (Transform* t : events->GetTransform()->Children())
            if (auto* e = t->GetGameObject()->GetComponent<EventAppearSomething>()) out.push_back(e);
        return out;
    }
    // The objects the events switch on that this part lays out: the fires and the caches.
    std::vector<GameObject*> Placed(const char* root) const {
        std::vector<GameObject*> out;
        GameObject* r = GameObject::Find(root);
        // A missing root gives an empty list and no failure here. The count of fires and the exact
        // day sets in the tests are what notice it.
        if (!r) return out;
        for (Transform* group : r->GetTransform()->Children()) out.push_back(group->GetGameObject());
        return out;
    }
    // Goes through the root's transform, which also reaches a group that is still switched off. A
    // missing root and a missing child both come back as null.
    GameObject* Child(const char* root, const char* name) const {
        GameObject* r = GameObject::Find(root);
        Transform* t = r ? r->GetTransform()->Find(name) : nullptr;
        return t ? t->GetGameObject() : nullptr;
    }
    HeadlessWorld w;
    GameObject* events = nullptr;
};

TEST_F(WorldEventsMap, TheNightHoldsEveryEventAndTheFirstNightTellsHowItWorks) {
    RPGameController* night = RPGameController::Instance();
    ASSERT_NE(night, nullptr);
    EXPECT_EQ(night->eventsInGameContainer.Get(), events);
    // A lower bound, since the controller may hold events beyond the direct children that Events()
    // finds.
    EXPECT_GE(night->eventsInGame.size(), Events().size());
    EXPECT_GE(Events().size(), 8u);
    ASSERT_NE(MessagesAggregator::Instance(), nullptr);
    CanvasController* hub = CanvasController::Instance();
    ASSERT_NE(hub, nullptr);
    GameObject* window = hub->InfoWindow();
    ASSERT_NE(window, nullptr);
    // The queue must point at the very window the HUD shows, or its messages would go where the
    // player does not see them.
    EXPECT_EQ(MessagesAggregator::Instance()->infoWindow.Get(), window->GetComponent<InformationWindowController>());
    EXPECT_TRUE(window->ActiveSelf());
    EXPECT_EQ(window->GetComponent<InformationWindowController>()->CurrentText(),
              Localisation::Translate("EventHowToNight"));
}

TEST_F(WorldEventsMap, EveryMessageHasBothLanguagesAndEveryTargetIsLaidOut) {
    for (EventAppearSomething* e : Events()) {
        SCOPED_TRACE(e->GetGameObject()->Name());
        if (e->hasInformation) {
            EXPECT_TRUE(Localisation::HasKey(e->informationString));
            // Two different texts show that the Polish entry is not just a copy of the English
            // one.
            EXPECT_NE(Localisation::Translate(e->informationString, "Polish"),
                      Localisation::Translate(e->informationString, "English"));
        }
        EXPECT_GE(e->dayRequiredToTriggerEvent, 1);
        EXPECT_LE(e->dayRequiredToTriggerEvent, 14);
    }
}

TEST_F(WorldEventsMap, FiresAndCachesStandOnFreeWalkableGroundAndStartOff) {
    int fires = 0;
    std::vector<GameObject*> spots;
    for (GameObject* group : Placed("Fires")) {
        EXPECT_FALSE(group->ActiveSelf()) << group->Name();
        // A group is switched as a whole, but each fire in it stands on ground of its own, so the
        // fires are tested one by one. A cache is a single spot itself.
        for (Transform* t : group->GetTransform()->Children()) {
            spots.push_back(t->GetGameObject());
            ++fires;
        }
    }
    for (GameObject* cache : Placed("Supplies")) {
        EXPECT_FALSE(cache->ActiveSelf()) << cache->Name();
        spots.push_back(cache);
    }
    EXPECT_GE(fires, 6);
    // Sets the bit of every layer but the ground's: if Ground were layer 3, the mask would be
    // 0xFFFFFFF7. With the ground left in, the terrain itself could count as an obstacle.
    QueryMask solid = static_cast<int>(~(1u << Layers::NameToLayer("Ground")));
    for (GameObject* spot : spots) {
        SCOPED_TRACE(spot->GetTransform()->Path());
        Vector3 at = spot->GetTransform()->Position();
        NavMeshHit hit;
        EXPECT_TRUE(NavMesh::SamplePosition(at, hit, 1.0f, NavMesh::AllAreas));
        // Centred 1.0 above the spot with a radius of 0.9, the sphere reaches from 0.1 to 1.9
        // above it, so it finds things at body height and clears a level floor.
        for (Collider* c : Physics::OverlapSphere(at + Vector3{0, 1.0f, 0}, 0.9f, solid, QueryTriggerInteraction::Ignore))
            ADD_FAILURE() << "stands in " << c->GetTransform()->Path();
    }
}

TEST_F(WorldEventsMap, TwoWeeksOfDaysBringTheFiresAndCachesOnTheirDaysAndTakeThemAway) {
    // Each object this part lays out, by the days it is on (after that day's events).
    std::map<std::string, std::set<int>> onDays;
    // The days must run in order on the same scene, because what one day switches on stays on
    // until a later event call switches it off. A fire lit on day 2 and never put out would be
    // recorded for day 3 too.
    for (int day = 1; day <= 14; ++day) {
        for (EventAppearSomething* e : Events()) e->HandleEvent(day);
        for (const char* root : {"Fires", "Supplies"})
            for (GameObject* g : Placed(root))
                if (g->ActiveSelf()) onDays[g->GetTransform()->Path()].insert(day);
    }
    // The sets must match exactly: {5, 10} for the food crate also means it is off from day 6 to
    // day 9. A path that was never on gives an empty set here, so a renamed group fails the
    // comparison.
    EXPECT_EQ(onDays["Fires/PetrolStation"], (std::set<int>{2}));
    EXPECT_EQ(onDays["Fires/Town"], (std::set<int>{9}));
    EXPECT_EQ(onDays["Supplies/GateAmmoCache"], (std::set<int>{3}));
    EXPECT_EQ(onDays["Supplies/BaseFoodCrate"], (std::set<int>{5, 10}));
    EXPECT_EQ(onDays["Supplies/SquareAmmoCache"], (std::set<int>{10}));
}

TEST_F(WorldEventsMap, ACacheSwitchedOnLaysOutItsPickupsAroundIt) {
    GameObject* cache = Child("Supplies", "GateAmmoCache");
    ASSERT_NE(cache, nullptr);
    auto* spawner = cache->GetComponent<ItemsSpawner>();
    ASSERT_NE(spawner, nullptr);
    cache->SetActive(true);
    w.Step(2);
    ASSERT_GE(spawner->CurrentlySpawnedItems().size(), 3u);
    for (const auto& item : spawner->CurrentlySpawnedItems()) {
        ASSERT_TRUE(item);
        // The distance is measured in three dimensions, so a difference in height counts too. With
        // a radius of 3, a pickup may lie just under 3.5 away.
        EXPECT_LT(Vec3::Distance(item->GetTransform()->Position(), cache->GetTransform()->Position()),
                  spawner->spawningRadius + 0.5f);
    }
}

TEST_F(WorldEventsMap, AFireOnTheMapIsWiredToBurnOnceAndGoOut) {
    GameObject* group = Child("Fires", "PetrolStation");
    ASSERT_NE(group, nullptr);
    group->SetActive(true);
    w.Step();
    // The group's first child stands for the rest. It is asked only after a frame has run with the
    // group on.
    auto* fire = group->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<FirePlaceScript>();
    ASSERT_NE(fire, nullptr);
    EXPECT_TRUE(fire->IsBurning());
    EXPECT_NE(fire->fireParticles.Get(), nullptr);
    EXPECT_NE(fire->collider.Get(), nullptr);
    EXPECT_GT(fire->fireBurningTime, 60.0f);
}

}  // namespace
}  // namespace gn::game
