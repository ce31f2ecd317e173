#include "app/AutoplayBombs.h"

#include "game/arena/GameController.h"
#include "game/player/EasyStats.h"
#include "game/player/Player.h"
#include "game/spawning/ZombieSpawnController.h"
#include "platform/core/GameObject.h"

namespace gn::app {
namespace {
using namespace gn::game;

// Zombies follow the player's trail, so a bomb dropped with them this close is where they
// walk when it goes off; a little over the fuse between two bombs, so they never overlap.
constexpr float kBossReach = 4.0f;
constexpr float kCrowdReach = 5.0f;
constexpr int kCrowd = 5;
constexpr long kFramesBetweenBombs = 200;
}  // namespace

bool WantsToPlantBomb(BombHabits& habits, long frame, Player* player, GameController* game) {
    EasyStats* stats = player ? player->Stats() : nullptr;
    ZombieSpawnController* spawner = game ? game->ZombieSpawnerController() : nullptr;
    if (!stats || !spawner || stats->Bombs() <= 0 || !game->WaveRunning()) return false;
    if (frame - habits.lastPlantedFrame < kFramesBetweenBombs) return false;
    Vector3 me = player->GetTransform()->Position();
    GameObject* boss = game->CurrentBoss();
    bool bossNear = false;
    int crowd = 0;
    for (const Ref<GameObject>& z : spawner->CurrentlySpawnedZombies()) {
        GameObject* o = z.Get();
        if (!o || !o->ActiveInHierarchy()) continue;
        float d = Vec3::Distance(o->GetTransform()->Position(), me);
        if (o == boss && d < kBossReach) bossNear = true;
        if (d < kCrowdReach) ++crowd;
    }
    // The wave after a regular one brings a boss.
    int keep = game->WillFightBossNow() ? 0 : 1;
    if (!bossNear && !(crowd >= kCrowd && stats->Bombs() > keep)) return false;
    habits.lastPlantedFrame = frame;
    return true;
}

}  // namespace gn::app
