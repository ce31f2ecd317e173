// Raids: a raid spawner switched on sends its wave at the base, the base puts up its raid
// layout and moves a rescued sniper to the wall walk, and when the last zombie of the wave
// has died the raid ends with a fanfare, the layout comes down and the spawner is ready
// for another full raid. Colliders that react to raids follow along.
#include <gtest/gtest.h>

#include "AdventureKit.h"
#include "game/adventure/OnRaidReaction.h"
#include "game/adventure/ZombieRaidSpawner.h"
#include "game/frame/MiscSoundRequests.h"
#include "game/progression/ExperienceGiver.h"
#include "game/zombies/ZombieDespawnerController.h"
#include "game/zombies/ZombieTestKit.h"
#include "platform/core/SceneLoader.h"
#include "platform/physics/BoxCollider.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;
using test::AdventureKit;

// Everything a raid tells the rest of the game, in order.
struct RaidWatch {
    // The lists are declared before the connections on purpose. Members are destroyed in reverse
    // order, so the connections go first while the lists they write to still exist. The handlers
    // capture this, so a watch has to stay where it was built and must not be copied or moved.
    std::vector<bool> states;
    std::vector<MiscellanousSounds> sounds;
    EventConnection state = Connect(ZombieRaidSpawner::OnRaidStateChanged, [this](bool on) { states.push_back(on); });
    EventConnection sound =
        Connect(MiscSoundRequests::OnMiscSoundRequested, [this](MiscellanousSounds s) { sounds.push_back(s); });
};

GameObject* RaidZombieKind(HeadlessWorld& w) {
    GameObject* kind = test::MakeZombieTemplate(w, "RaidWalker");
    // Added to the template so that the first test can see the spawner switch it off on the
    // zombies it sends.
    kind->AddComponent<ZombieDespawnerController>();
    return kind;
}

ZombieRaidSpawner* MakeRaid(HeadlessWorld& w, GameObject* kind, int most, float delay) {
    GameObject* g = w.Create("RaidDay4");
    // Switching the object on is what starts a raid, so it is handed back switched off with its
    // settings filled in. Callers set up their watch and base first and then activate it. The
    // object's position is where the zombies appear, and its name shows up in the log lines.
    g->SetActive(false);
    g->GetTransform()->SetPosition({0, 0, -20});
    auto* raid = g->AddComponent<ZombieRaidSpawner>();
    raid->zombies = {Ref<GameObject>(kind)};
    raid->maxZombieAmount = most;
    raid->spawnDelay = delay;
    return raid;
}

// Far more than the raid zombies have in the tests that use it, which is 4 points at most, so one
// call is one death.
void Kill(const Ref<GameObject>& zombie) { zombie->GetComponent<ZombieHealth>()->ProcessDamage(1000); }

// The base's raid half, wired as the map wires it.
struct RaidBase {
    GameObject* everyday;
    GameObject* layout;
    GameObject* sniper;
    GameObject* raidPlace;
    GameObject* regularPlace;
    RaidBase(HeadlessWorld& w, PlayerBaseController* base) {
        everyday = w.Create("Everyday");
        layout = w.Create("RaidLayout");
        // Everyday things on and the layout off is the state outside a raid, so a change in either
        // shows that the base reacted.
        layout->SetActive(false);
        sniper = w.Create("Sniper");
        raidPlace = w.Create("SniperRaid");
        // The two stands differ in place and the raid one is also turned half round, so a test can
        // tell where the sniper was put and whether the rotation came along.
        raidPlace->GetTransform()->SetPosition({8, 2.3f, -17});
        raidPlace->GetTransform()->SetRotation(Quat::Euler(0, 180, 0));
        regularPlace = w.Create("SniperRegular");
        regularPlace->GetTransform()->SetPosition({19, 5.3f, 14});
        base->thingsToDisableDuringRaid = {Ref<GameObject>(everyday)};
        base->thingsToEnableDuringRaid = {Ref<GameObject>(layout)};
        base->sniperPositionDuringRaid = Ref<GameObject>(raidPlace);
        base->sniperPositionRegular = Ref<GameObject>(regularPlace);
        base->sniper = Ref<GameObject>(sniper);
    }
    Vector3 SniperAt() const { return sniper->GetTransform()->Position(); }
};

TEST(Raids, ARaidRunsFromItsSwitchToItsLastZombieAndTheBaseFollows) {
    HeadlessWorld w(0.05f);
    gn::test::TestAssets assets;
    // A night of 600 s is far longer than the seconds stepped here, so no night's end cuts into
    // the raid.
    AdventureKit a(w, assets, {.nightLength = 600});
    RaidBase b(w, a.base);
    // The base moves the sniper only once it is among the unlocked survivors; without this line
    // the position checks below would fail.
    RPGPlayerData::Instance()->UnlockedSurvivors().Add(Survivors::Sniper);
    // This count becomes the health of each raid zombie, 4 points, as checked further down.
    a.night->SetNightsPassed(4);
    RaidWatch watch;
    ZombieRaidSpawner* raid = MakeRaid(w, RaidZombieKind(w), 3, 2.0f);
    w.Step();

    raid->GetGameObject()->SetActive(true);
    // No step has been taken since the switch, so the announcement and the base's whole reaction
    // must happen inside SetActive.
    EXPECT_EQ(watch.states, std::vector<bool>{true});
    EXPECT_FALSE(b.everyday->ActiveSelf());
    EXPECT_TRUE(b.layout->ActiveSelf());
    EXPECT_LT(Vec3::Distance(b.SniperAt(), b.raidPlace->GetTransform()->Position()), 1e-4f);
    EXPECT_TRUE(a.base->IsDuringRaid());

    // The first zombie comes as soon as game time has passed the moment the raid began,
    // the others about 2 s apart.
    w.Step(2);
    ASSERT_EQ(raid->CurrentlySpawnedZombies().size(), 1u);
    // With a delay of 2 s the totals are about 1.9 s here, 2.3 s after the next wait and 4.4 s
    // after the one that follows, which gives one, two and then three zombies.
    w.StepSeconds(1.8f);
    EXPECT_EQ(raid->CurrentlySpawnedZombies().size(), 1u);
    w.StepSeconds(0.4f);
    EXPECT_EQ(raid->CurrentlySpawnedZombies().size(), 2u);
    w.StepSeconds(2.1f);
    ASSERT_EQ(raid->CurrentlySpawnedZombies().size(), 3u);
    // Time enough for three more zombies at this delay, so a spawner that ignored its limit would
    // be caught.
    w.StepSeconds(6.0f);
    EXPECT_EQ(raid->SpawnedZombiesInRaid(), 3) << "a raid sends its size and no more";
    EXPECT_EQ(raid->CurrentlySpawnedZombies().size(), 3u);

    for (const auto& z : raid->CurrentlySpawnedZombies()) {
        SCOPED_TRACE(z->Name());
        auto* health = z->GetComponent<ZombieHealth>();
        EXPECT_EQ(health->HealthPoints(), 4) << "one per night passed";
        EXPECT_EQ(health->MaxHealthPoints(), 4);
        EXPECT_FALSE(z->GetComponent<ZombieDespawnerController>()->Enabled()) << "raid zombies never despawn";
        EXPECT_TRUE(z->GetComponent<BaseZombieController>()->IsIntelligent());
        EXPECT_NE(z->GetComponent<ExperienceGiver>(), nullptr);
        EXPECT_LT(Vec3::Distance(z->GetTransform()->Position(), {0, 0, -20}), 1e-3f);
    }

    // The first two die at once: the raid goes on until the third has died too.
    auto zombies = raid->CurrentlySpawnedZombies();
    Kill(zombies[0]);
    Kill(zombies[1]);
    w.Step();
    EXPECT_EQ(watch.states.size(), 1u);
    EXPECT_TRUE(raid->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(b.layout->ActiveSelf());
    Kill(zombies[2]);
    // Read straight after the last death with no step between, so the raid has to close as part of
    // that death.
    EXPECT_EQ(watch.states, (std::vector<bool>{true, false}));
    EXPECT_FALSE(raid->GetGameObject()->ActiveSelf()) << "the spawner switches itself off";
    // The count is back at 0 when the raid ends, otherwise the second raid below would find its
    // size already used up.
    EXPECT_EQ(raid->SpawnedZombiesInRaid(), 0);
    EXPECT_TRUE(b.everyday->ActiveSelf());
    EXPECT_FALSE(b.layout->ActiveSelf());
    EXPECT_LT(Vec3::Distance(b.SniperAt(), b.regularPlace->GetTransform()->Position()), 1e-4f);
    EXPECT_EQ(watch.sounds, std::vector<MiscellanousSounds>{MiscellanousSounds::FanfareTrumpet});
    EXPECT_TRUE(w.GetLog().Contains("RaidDay4: the raid is over"));

    // Switched on again, it is a new full raid.
    raid->GetGameObject()->SetActive(true);
    // Three zombies at 2 s apart need a little over 4 s, so 5 s is enough for the full second
    // wave.
    w.StepSeconds(5.0f);
    EXPECT_EQ(raid->SpawnedZombiesInRaid(), 3);
    EXPECT_EQ(watch.states, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(b.layout->ActiveSelf());
}

TEST(Raids, RaidZombiesHaveAtLeastOneHealthPointSoEveryRaidCanEnd) {
    struct Case {
        int nightsPassed;
        int health;
    };
    // Health is the number of nights passed but never under 1. On the first night the plain count
    // would give a zombie with 0 points, which is why 0 and 1 both lead to 1.
    for (Case c : {Case{0, 1}, Case{1, 1}, Case{4, 4}, Case{13, 13}}) {
        SCOPED_TRACE(c.nightsPassed);
        HeadlessWorld w(0.05f);
        gn::test::TestAssets assets;
        AdventureKit a(w, assets, {.nightLength = 600});
        a.night->SetNightsPassed(c.nightsPassed);
        RaidWatch watch;
        ZombieRaidSpawner* raid = MakeRaid(w, RaidZombieKind(w), 1, 1.0f);
        raid->GetGameObject()->SetActive(true);
        w.Step(2);
        ASSERT_EQ(raid->CurrentlySpawnedZombies().size(), 1u);
        auto* health = raid->CurrentlySpawnedZombies()[0]->GetComponent<ZombieHealth>();
        EXPECT_EQ(health->HealthPoints(), c.health);
        // One point kills a zombie of 1 but leaves 3 of 4 or 12 of 13, so the raid's state shows
        // the health that really counts and not just the number reported.
        health->ProcessDamage(1);
        // One shot ends the raid exactly when the zombie has one health point.
        const std::vector<bool> expected = c.health == 1 ? std::vector<bool>{true, false} : std::vector<bool>{true};
        EXPECT_EQ(watch.states, expected);
    }
}

TEST(Raids, ARaidAlreadyOnWhenTheBaseStartsStillGetsItsLayout) {
    HeadlessWorld w(0.05f);
    ZombieRaidSpawner* raid = MakeRaid(w, RaidZombieKind(w), 2, 1.0f);
    raid->GetGameObject()->SetActive(true);  // nobody listens yet
    GameObject* baseObject = w.Create("Base");
    // The base is built by hand and kept off until RaidBase has wired it. The raid was announced
    // before it existed, so on starting it must find out for itself that one is running.
    baseObject->SetActive(false);
    auto* base = baseObject->AddComponent<PlayerBaseController>();
    RaidBase b(w, base);
    baseObject->SetActive(true);
    w.Step();
    EXPECT_TRUE(base->IsDuringRaid());
    EXPECT_TRUE(b.layout->ActiveSelf());
    EXPECT_FALSE(b.everyday->ActiveSelf());
}

TEST(Raids, TheSniperStaysWhereItIsUntilRescued) {
    HeadlessWorld w(0.05f);
    gn::test::TestAssets assets;
    AdventureKit a(w, assets, {.nightLength = 600});
    RaidBase b(w, a.base);
    // Away from both stands, so a move to either would show.
    b.sniper->GetTransform()->SetPosition({-100, 0, -100});
    // Called directly with no spawner running, which leaves only the base's own reaction to look
    // at.
    a.base->HandleRaidedBase(true);
    EXPECT_LT(Vec3::Distance(b.SniperAt(), {-100, 0, -100}), 1e-4f);
    EXPECT_TRUE(b.layout->ActiveSelf()) << "the rest of the layout changes all the same";
    RPGPlayerData::Instance()->UnlockedSurvivors().Add(Survivors::Sniper);
    // The same state a second time must not be skipped as old news: the sniper has been unlocked
    // since and has to move now.
    a.base->HandleRaidedBase(true);
    EXPECT_LT(Vec3::Distance(b.SniperAt(), b.raidPlace->GetTransform()->Position()), 1e-4f);
    Quaternion turned = b.sniper->GetTransform()->Rotation();
    EXPECT_LT(Quat::Angle(turned, b.raidPlace->GetTransform()->Rotation()), 0.1f);
}

TEST(Raids, OverlappingRaidsKeepTheRaidLayoutUntilTheLastIsOver) {
    HeadlessWorld w(0.05f);
    gn::test::TestAssets assets;
    AdventureKit a(w, assets, {.nightLength = 600});
    RaidBase b(w, a.base);
    RaidWatch watch;
    GameObject* kind = RaidZombieKind(w);
    ZombieRaidSpawner* first = MakeRaid(w, kind, 1, 1.0f);
    ZombieRaidSpawner* second = MakeRaid(w, kind, 1, 1.0f);
    w.Step();
    // Both spawners are on before either wave is beaten, so the first to finish does so while the
    // other still runs.
    first->GetGameObject()->SetActive(true);
    second->GetGameObject()->SetActive(true);
    w.Step(2);
    Kill(first->CurrentlySpawnedZombies()[0]);
    EXPECT_TRUE(b.layout->ActiveSelf()) << "one raid still runs";
    // The fanfare belongs to the end of the last raid, so beating the first wave stays silent.
    EXPECT_TRUE(watch.sounds.empty());
    Kill(second->CurrentlySpawnedZombies()[0]);
    EXPECT_FALSE(b.layout->ActiveSelf());
    EXPECT_EQ(watch.sounds.size(), 1u);
}

TEST(Raids, AZombieThatVanishesWithoutDyingDoesNotHoldTheRaidOpen) {
    HeadlessWorld w(0.05f);
    gn::test::TestAssets assets;
    AdventureKit a(w, assets, {.nightLength = 600});
    RaidWatch watch;
    ZombieRaidSpawner* raid = MakeRaid(w, RaidZombieKind(w), 2, 0.5f);
    raid->GetGameObject()->SetActive(true);
    w.StepSeconds(2.0f);
    ASSERT_EQ(raid->CurrentlySpawnedZombies().size(), 2u);
    Kill(raid->CurrentlySpawnedZombies()[0]);
    // The zombie just killed has already left the list, so index 0 now names the other one.
    // Destroying it skips its death, and nothing tells the spawner that it died.
    Destroy(raid->CurrentlySpawnedZombies()[0].Get());
    // No death is reported for the destroyed zombie, so the spawner needs steps in which to notice
    // that it is gone.
    w.Step(2);
    EXPECT_EQ(watch.states, (std::vector<bool>{true, false}));
    EXPECT_FALSE(raid->GetGameObject()->ActiveSelf());
}

TEST(Raids, ARaidCalledOffBeforeItsEndLetsTheBaseStandDownButTheSceneGoingSaysNothing) {
    HeadlessWorld w(0.05f);
    gn::test::TestAssets assets;
    AdventureKit a(w, assets, {.nightLength = 600});
    RaidBase b(w, a.base);
    RaidWatch watch;
    ZombieRaidSpawner* raid = MakeRaid(w, RaidZombieKind(w), 3, 1.0f);
    raid->GetGameObject()->SetActive(true);
    // At 1 s apart the third zombie is not due until about 2 s, so the raid is called off with its
    // wave still incomplete.
    w.StepSeconds(1.5f);
    ASSERT_FALSE(raid->CurrentlySpawnedZombies().empty());
    GameObject* straggler = raid->CurrentlySpawnedZombies()[0].Get();
    raid->GetGameObject()->SetActive(false);
    EXPECT_EQ(watch.states, (std::vector<bool>{true, false}));
    EXPECT_FALSE(b.layout->ActiveSelf());
    EXPECT_TRUE(w.GetLog().Contains("RaidDay4: the raid is called off"));
    Ref<GameObject> kept(straggler);
    w.Step();
    EXPECT_TRUE(kept) << "its zombies stay";

    raid->GetGameObject()->SetActive(true);
    // The count starts over at once although zombies of the raid that was called off are still in
    // the world.
    EXPECT_EQ(raid->SpawnedZombiesInRaid(), 0) << "a new full raid";
    w.StepSeconds(1.2f);
    EXPECT_GE(raid->SpawnedZombiesInRaid(), 1);
    Destroy(raid->GetGameObject());
    w.Step();
    // The last entry stays true. Destroying a running spawner announces nothing, unlike switching
    // it off, so a scene being taken down does not make listeners act on a raid's end.
    EXPECT_EQ(watch.states, (std::vector<bool>{true, false, true}));
}

TEST(Raids, CollidersReactToTheRaidState) {
    HeadlessWorld w;
    GameObject* g = w.Create("Gate");
    auto* leaf = w.Create("Leaf", g)->AddComponent<BoxCollider>();
    auto* spikes = w.Create("Spikes", g)->AddComponent<BoxCollider>();
    // The gate starts in its peacetime state: leaf on, spikes off.
    spikes->SetEnabled(false);
    auto* reaction = g->AddComponent<OnRaidReaction>();
    reaction->collidersOutsideRaid = {Ref<Collider>(leaf)};
    reaction->collidersDuringRaid = {Ref<Collider>(spikes)};
    w.Step();
    // True comes twice in a row, so a reaction that flipped the colliders instead of setting them
    // from the given state would fail on the second round.
    for (bool on : {true, true, false, true, false}) {
        ZombieRaidSpawner::OnRaidStateChanged(on);
        EXPECT_EQ(spikes->Enabled(), on);
        EXPECT_EQ(leaf->Enabled(), !on);
    }
    // The event is static and outlives the gate, so the reaction must have let go of it before it
    // is raised again below.
    Destroy(g);
    w.Step();
    ZombieRaidSpawner::OnRaidStateChanged(true);  // nobody listens any more
}

TEST(Raids, ABrokenRaidIsRefusedAtLoad) {
    HeadlessWorld w;
    struct Case {
        const char* what;
        bool withKind;
        int most;
        float delay;
    };
    // Each case breaks one setting and leaves the other two valid, so the refusal can only come
    // from the one named.
    for (const Case& c : {Case{"no zombie kinds", false, 3, 1.0f}, Case{"no zombies", true, 0, 1.0f},
                          Case{"time running backwards", true, 3, -1.0f}}) {
        SCOPED_TRACE(c.what);
        ZombieRaidSpawner* raid = MakeRaid(w, RaidZombieKind(w), c.most, c.delay);
        // MakeRaid puts a zombie kind in every time, so this case has to take it out again. The
        // spawner is never switched on; the check is called directly.
        if (!c.withKind) raid->zombies.clear();
        EXPECT_THROW(raid->OnValidate(), ValidationFailure);
    }
}

}  // namespace
}  // namespace gn::game
