/*
 * Checks the spawner that fills a spherical area with zombies while the player is inside it. Most
 * tests load the ZombieArena scene, build a spawner with MakeSpawner, step the world once and call
 * SpawnRandomZombie directly; the first one goes through the trigger handlers and the clock
 * instead. The night count comes from the PlayerStandIn and raises health and unlocks late kinds.
 * The scene has to be loaded before anything spawns, since places are looked for on its ground and
 * navigation mesh.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/spawning/ZombieSpawner.h"
#include "game/zombies/ZombieTestKit.h"
#include "platform/core/SceneLoader.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/SphereCollider.h"

namespace gn::game {
namespace {

using test::MakePlayer;
using test::MakeZombieTemplate;
using test::PlayerStandIn;
using test::ZombieLook;
using gn::test::HeadlessWorld;

const std::string ArenaPath = std::string(GN_TEST_SCENES_DIR) + "/ZombieArena.json";

// Builds a spawner with small round values that the tests count on: 4 base health, one second
// between spawns, at most 3 zombies alive and no champions. The object stays inactive until all
// fields are filled, so it never starts half set up. Tests change single fields afterwards.
ZombieSpawner* MakeSpawner(HeadlessWorld& w, const Vector3& at, float radius, std::vector<GameObject*> kinds) {
    GameObject* g = w.Create("Spawner");
    g->SetActive(false);
    g->SetLayer(Layers::NameToLayer("Trigger"));
    g->GetTransform()->SetPosition(at);
    auto* area = g->AddComponent<SphereCollider>();
    area->SetRadius(radius);
    area->SetIsTrigger(true);
    auto* s = g->AddComponent<ZombieSpawner>();
    s->spawnerTrigger = Ref<SphereCollider>(area);
    for (GameObject* k : kinds) s->zombies.emplace_back(k);
    s->baseZombieHp = 4;
    s->spawnDelay = 1.0f;
    s->maxZombieAmount = 3;
    s->championChance = 0;
    g->SetActive(true);
    return s;
}

// Calls the handler by hand instead of walking the player into the sphere, so the moment of
// entering does not depend on physics.
void Enter(ZombieSpawner* s, GameObject* player) {
    s->OnTriggerEnter(player->GetComponent<Collider>());
}

TEST(ZombieSpawner, SpawnsWhileThePlayerIsInsideUpToItsCap) {
    HeadlessWorld w(0.05f);
    PlayerStandIn links;
    // Each night passed adds one health point, so the base of 4 becomes the 10 expected below.
    links.nights = 6;
    w.LoadScene(ArenaPath);
    GameObject* player = MakePlayer(w, {-10, 0, 10}, true);  // outside; entering is told below
    ZombieSpawner* s = MakeSpawner(w, {10, 0, -10}, 4.0f, {MakeZombieTemplate(w, "Walker")});
    // Half a second at 0.05 per step, in which an empty area must stay empty.
    w.Step(10);
    EXPECT_TRUE(s->CurrentlySpawnedZombies().empty()) << "nobody inside yet";
    Enter(s, player);
    w.Step();
    ASSERT_EQ(s->CurrentlySpawnedZombies().size(), 1u) << "the first spawn comes at once";
    GameObject* z = s->CurrentlySpawnedZombies()[0].Get();
    auto* health = z->GetComponent<ZombieHealth>();
    EXPECT_EQ(health->HealthPoints(), 10);
    // The maximum rises along with the health here, unlike in the arena, where bosses raise only
    // the current health.
    EXPECT_EQ(health->MaxHealthPoints(), 10);
    auto* ctrl = z->GetComponent<BaseZombieController>();
    EXPECT_TRUE(ctrl->IsIntelligent());
    EXPECT_NE(ctrl->Agent(), nullptr);
    // The small margin covers rounding for a place right at the edge of the sphere.
    EXPECT_LE(glm::length(z->GetTransform()->Position() - Vector3(10, 0, -10)), 4.0f + 1e-3f);
    EXPECT_NEAR(z->GetTransform()->Position().y, 0.0f, 0.3f) << "on the ground";
    // Just short of the one-second delay, so a second zombie now would mean the delay is not kept.
    w.StepSeconds(0.9f);
    EXPECT_EQ(s->CurrentlySpawnedZombies().size(), 1u);
    // Time enough for five more spawns, so it is the cap and not the clock that stops the count at
    // 3.
    w.StepSeconds(5.0f);
    EXPECT_EQ(s->CurrentlySpawnedZombies().size(), 3u) << "capped";
    // A death frees a place; the next spawn comes at the next scheduled moment.
    s->CurrentlySpawnedZombies()[0]->GetComponent<ZombieHealth>()->ProcessDamage(100);
    // The list shrinks during the killing call itself, with no step in between.
    EXPECT_EQ(s->CurrentlySpawnedZombies().size(), 2u);
    w.StepSeconds(1.1f);
    EXPECT_EQ(s->CurrentlySpawnedZombies().size(), 3u);
    s->OnTriggerExit(player->GetComponent<Collider>());
    // Raises the despawn event by hand to take one zombie off the list. That leaves a free place
    // under the cap, so the count staying at 2 for three more delays can only come from the player
    // having left.
    s->CurrentlySpawnedZombies()[0]->GetComponent<ZombieHealth>()->OnZombieDespawned(
        s->CurrentlySpawnedZombies()[0].Get());
    w.StepSeconds(3.0f);
    EXPECT_EQ(s->CurrentlySpawnedZombies().size(), 2u) << "the player left";
}

// The night count is 6 as in the test above, but with empowering switched off the health stays at
// the base of 4. A stationary kind must also get no navigation agent, which would move it about.
TEST(ZombieSpawner, StationaryKindsStayPutAndHealthIgnoresNightsWhenNotEmpowered) {
    HeadlessWorld w;
    PlayerStandIn links;
    links.nights = 6;
    w.LoadScene(ArenaPath);
    ZombieSpawner* s = MakeSpawner(w, {10, 0, 10}, 3.0f, {MakeZombieTemplate(w, "Turret", {.stationary = true})});
    s->empowerZombiesEachDay = false;
    w.Step();
    GameObject* z = s->SpawnRandomZombie();
    ASSERT_NE(z, nullptr);
    EXPECT_FALSE(z->GetComponent<BaseZombieController>()->IsIntelligent());
    EXPECT_EQ(z->GetComponent<NavMeshAgent>(), nullptr);
    EXPECT_EQ(z->GetComponent<ZombieHealth>()->HealthPoints(), 4);
}

TEST(ZombieSpawner, TheGroundRayIgnoresTriggerVolumes) {
    HeadlessWorld w;
    PlayerStandIn links;
    Random::InitState(2);
    w.LoadScene(ArenaPath);
    // The "Fog Zone" trigger hangs over this corner, 1 to 2 units up. Stationary zombies
    // stand where they are placed (walkers would be pulled onto the mesh by their agent).
    ZombieSpawner* s = MakeSpawner(w, {-20, 0, -20}, 3.0f, {MakeZombieTemplate(w, "Sentry", {.stationary = true})});
    // Well above the 30 spawns below, so the cap cannot get in their way.
    s->maxZombieAmount = 100;
    w.Step();
    for (int i = 0; i < 30; ++i) {
        GameObject* z = s->SpawnRandomZombie();
        ASSERT_NE(z, nullptr);
        // A ray stopped by the trigger would put the zombie 1 to 2 units up, far outside this
        // margin.
        EXPECT_NEAR(z->GetTransform()->Position().y, 0.0f, 0.01f) << "spawn " << i;
    }
}

TEST(ZombieSpawner, ASpawnerWithNoReachableGroundSkipsItsSpawnsAndSaysSoOnce) {
    HeadlessWorld w;
    PlayerStandIn links;
    w.LoadScene(ArenaPath);
    // Inside the closed shed: every point within reach is walled in or off the mesh.
    ZombieSpawner* inside = MakeSpawner(w, {20, 0, 20}, 1.2f, {MakeZombieTemplate(w, "Walker")});
    GameObject* far = w.Create("Far");
    far->GetTransform()->SetPosition({200, 0, 200});
    ZombieSpawner* off = MakeSpawner(w, {200, 0, 200}, 3.0f, {MakeZombieTemplate(w, "Walker")});
    w.Step();
    // Callers must expect null: a spawn with no reachable place is skipped and leaves nothing on
    // the list.
    EXPECT_EQ(off->SpawnRandomZombie(), nullptr);
    EXPECT_EQ(off->SpawnRandomZombie(), nullptr);
    EXPECT_TRUE(off->CurrentlySpawnedZombies().empty());
    int warnings = 0;
    for (const std::string& line : w.GetLog().Lines()) warnings += line.find("no reachable spawn point") != std::string::npos;
    // Two spawns failed but only the first may be logged, or a badly placed spawner would fill the
    // log on each delay.
    EXPECT_EQ(warnings, 1);
    (void)inside;
}

TEST(ZombieSpawner, DespawningAllRemovesThemAtOnceWithoutDeaths) {
    HeadlessWorld w;
    PlayerStandIn links;
    w.LoadScene(ArenaPath);
    ZombieSpawner* s = MakeSpawner(w, {10, 0, 10}, 3.0f, {MakeZombieTemplate(w, "Walker")});
    w.Step();
    // These references turn false once their object is destroyed, which is how the end of the test
    // tells that the zombies are really gone.
    std::vector<Ref<GameObject>> made;
    int deaths = 0;
    for (int i = 0; i < 3; ++i) {
        made.emplace_back(s->SpawnRandomZombie());
        made.back()->GetComponent<ZombieHealth>()->OnZombieDeath.Subscribe([&](GameObject*) { ++deaths; });
    }
    s->DespawnAllZombies();
    EXPECT_TRUE(s->CurrentlySpawnedZombies().empty());
    // The spawner's list is empty straight after the call, but the objects are checked only after
    // a step has let their destruction finish.
    w.Step();
    for (auto& z : made) EXPECT_FALSE(z);
    // Despawning must not raise the death event, so whatever listens for deaths is not told of a
    // kill.
    EXPECT_EQ(deaths, 0);
}

TEST(ZombieSpawner, ChampionsAreRolledFromZeroToAHundred) {
    HeadlessWorld w;
    PlayerStandIn links;
    Random::InitState(8);
    w.LoadScene(ArenaPath);
    ZombieSpawner* s = MakeSpawner(w, {10, 0, 10}, 3.0f, {MakeZombieTemplate(w, "Walker", {.champion = true})});
    s->championChance = 101;  // above every draw of 0..100
    w.Step();
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(s->SpawnRandomZombie()->GetComponentInChildren<ChampionGenerator>()->IsChampion());
}


// Kinds of nightZombies join the draw from their first night (the night is NightsPassed + 1);
// before that the draw is the plain one, so earlier nights play exactly as without them.
TEST(ZombieSpawner, LateKindsJoinTheDrawFromTheirFirstNight) {
    HeadlessWorld w;
    PlayerStandIn links;
    w.LoadScene(ArenaPath);
    GameObject* walker = MakeZombieTemplate(w, "Walker");
    ZombieSpawner* s = MakeSpawner(w, {10, 0, 10}, 3.0f, {walker});
    // The number is the first night on which the kind may come, counted from 1.
    s->nightZombies = {{Ref<GameObject>(MakeZombieTemplate(w, "Thrower")), 3},
                       {Ref<GameObject>(MakeZombieTemplate(w, "Exploder")), 5}};
    s->maxZombieAmount = 1000;
    w.Step();
    struct Case {
        int nightsPassed;
        std::set<std::string> kinds;
    };
    // The cases sit on both sides of each border. One night passed is night 2, still without the
    // Thrower; two passed is night 3, its first. In the same way three and four passed enclose the
    // Exploder's night 5.
    for (const Case& c : {Case{0, {"Walker"}}, Case{1, {"Walker"}}, Case{2, {"Walker", "Thrower"}},
                          Case{3, {"Walker", "Thrower"}}, Case{4, {"Walker", "Thrower", "Exploder"}},
                          Case{13, {"Walker", "Thrower", "Exploder"}}}) {
        SCOPED_TRACE(c.nightsPassed);
        // Changed while the spawner is running, so the night has to be read at each spawn and not
        // once at the start.
        links.nights = c.nightsPassed;
        std::set<std::string> seen;
        // There is no seed here, so the number of draws has to make a missed kind unlikely: with
        // three equally likely kinds the chance of never seeing a given one is (2/3) to the power
        // of 80, under one in a trillion.
        for (int i = 0; i < 80; ++i) {
            GameObject* z = s->SpawnRandomZombie();
            ASSERT_NE(z, nullptr);
            seen.insert(z->Name().substr(0, z->Name().find('(')));  // "Walker(Clone)" is a Walker
        }
        // Clears the area so that zombies do not pile up from case to case.
        s->DespawnAllZombies();
        w.Step();
        EXPECT_EQ(seen, c.kinds);
    }

    // Before the first late night the draw takes the same numbers as a spawner without them.
    ZombieSpawner* plain = MakeSpawner(w, {-10, 0, 10}, 3.0f, {walker, MakeZombieTemplate(w, "Crawler")});
    // Uses the very templates of the plain spawner in the same order, at the same place and
    // radius, so the late kinds are the only difference between the two.
    ZombieSpawner* gated = MakeSpawner(w, {-10, 0, 10}, 3.0f, {plain->zombies[0].Get(), plain->zombies[1].Get()});
    gated->nightZombies = s->nightZombies;
    plain->maxZombieAmount = gated->maxZombieAmount = 1000;
    // One night passed makes this night 2, one before the first late kind.
    links.nights = 1;
    std::vector<std::string> drawn[2];
    for (int run = 0; run < 2; ++run) {
        // Seeded anew for each run, so both spawners get the same stream of numbers. One extra
        // number taken for the late kinds would shift the stream and could change the names that
        // follow.
        Random::InitState(42);
        for (int i = 0; i < 20; ++i) drawn[run].push_back((run == 0 ? plain : gated)->SpawnRandomZombie()->Name());
    }
    EXPECT_EQ(drawn[0], drawn[1]);
}

// Calls OnValidate directly and swaps the list for each case, so no spawning is involved.
TEST(ZombieSpawner, ALateKindWithoutAZombieOrBeforeTheFirstNightIsRefused) {
    HeadlessWorld w;
    PlayerStandIn links;
    w.LoadScene(ArenaPath);
    ZombieSpawner* s = MakeSpawner(w, {10, 0, 10}, 3.0f, {MakeZombieTemplate(w, "Walker")});
    GameObject* thrower = MakeZombieTemplate(w, "Thrower");
    struct Case {
        GameObject* zombie;
        int firstNight;
        bool refused;
    };
    // Night 1 is the lowest accepted value, and 0 and -2 lie below it. The last case has a good
    // night but no zombie, so each rule is seen to refuse on its own.
    for (const Case& c : {Case{thrower, 1, false}, Case{thrower, 3, false}, Case{thrower, 0, true},
                          Case{thrower, -2, true}, Case{nullptr, 3, true}}) {
        SCOPED_TRACE(c.firstNight);
        s->nightZombies = {{Ref<GameObject>(c.zombie), c.firstNight}};
        if (c.refused)
            EXPECT_THROW(s->OnValidate(), ValidationFailure);
        else
            EXPECT_NO_THROW(s->OnValidate());
    }
}

}  // namespace
}  // namespace gn::game
