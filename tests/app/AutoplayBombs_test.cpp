// When the bot plants a bomb: with the boss or a crowd on its heels, one at a time, and
// keeping one back for the boss while a regular wave runs.
#include <gtest/gtest.h>

#include <vector>

#include "../game/arena/ArenaKit.h"
#include "app/AutoplayBombs.h"
#include "game/player/EasyStats.h"
#include "game/player/Player.h"

namespace gn::app {
namespace {

using namespace gn::game;
using gn::game::test::ArenaKit;
using gn::test::HeadlessWorld;

struct Scene {
    const char* name;
    bool bossWave;
    int bombs;
    int zombiesClose;   // within two metres
    bool bossClose;     // the boss within two metres (boss waves)
    // Counted back from frame 1000, the frame the decision is asked for: 60 puts the last bomb at
    // frame 940, and 100000 puts it at -99000, long past.
    long framesSinceLastBomb;
    bool plants;
};

TEST(AutoplayBombs, PlantsWhenTheBossOrACrowdIsCloseAndKeepsOneForTheBoss) {
    const Scene scenes[] = {
        {"a crowd, bombs to spare", false, 2, 5, false, 100000, true},
        {"a crowd, the last bomb kept for the boss", false, 1, 5, false, 100000, false},
        {"too few to be worth it", false, 3, 3, false, 100000, false},
        {"no bombs", false, 0, 6, false, 100000, false},
        {"one still ticking", false, 3, 6, false, 60, false},
        {"the boss close, the last bomb", true, 1, 0, true, 100000, true},
        {"the boss far", true, 1, 0, false, 100000, false},
    };
    for (const Scene& s : scenes) {
        HeadlessWorld w;
        ArenaKit a(w, {.zombiesPerMiniWave = 6, .miniwavesPerWave = 1, .delay = 0.1f});
        // The boss wave is reached by playing up to it: the first wave is started and killed off,
        // and the press below then starts the next one.
        if (s.bossWave) {
            a.startButton->Press();
            a.KillAll();
            w.Step(2);
        }
        a.startButton->Press();
        w.Step();
        ASSERT_TRUE(a.game->WaveRunning()) << s.name;
        GameObject* me = w.Create("Bot");
        // Inactive while the components are added, so that the player already has its stats when
        // it is activated.
        me->SetActive(false);
        auto* player = me->AddComponent<Player>();
        auto* stats = me->AddComponent<EasyStats>();
        player->SetStats(stats);
        me->SetActive(true);
        stats->bombs = s.bombs;
        std::vector<GameObject*> zombies;
        for (const Ref<GameObject>& z : a.spawner->CurrentlySpawnedZombies()) zombies.push_back(z.Get());
        GameObject* boss = a.game->CurrentBoss();
        int placed = 0;
        for (GameObject* z : zombies) {
            // The boss follows its own flag and does not use up the count. With zombiesClose at 5,
            // the first five others stand about 1.6 from the origin and the sixth about 35 away.
            bool close = z == boss ? s.bossClose : placed++ < s.zombiesClose;
            z->GetTransform()->SetPosition(close ? Vector3(1.5f, 0, 0.5f) : Vector3(25, 0, 25));
        }
        if (s.bossWave) {
            ASSERT_TRUE(boss) << s.name;
            boss->SetActive(true);
        }
        BombHabits habits;
        habits.lastPlantedFrame = 1000 - s.framesSinceLastBomb;
        EXPECT_EQ(WantsToPlantBomb(habits, 1000, player, a.game), s.plants) << s.name;
        // No row starts with its last bomb at frame 1000, so finding that number means this call
        // recorded a planting; a refusal must leave the old frame alone.
        EXPECT_EQ(habits.lastPlantedFrame == 1000, s.plants) << s.name << ": remembers the bomb it planted";
    }
}

}  // namespace
}  // namespace gn::app
