#include "app/Autoplayer.h"
#include "app/AutoplayMenu.h"

#include "app/AutoplayAvoidance.h"
#include "app/AutoplayShop.h"
#include "app/AutoplayWeapons.h"

#include <cmath>
#include <limits>

#include "app/AutoplayAdventure.h"
#include "app/AutoplayBombs.h"
#include "app/AutoplayLoot.h"
#include "app/AutoplayStory.h"
#include "game/arena/CanvasController.h"
#include "game/arena/GameController.h"
#include "game/combat/GunController.h"
#include "game/combat/MeleeWeaponController.h"
#include "game/frame/PlayerData.h"
#include "game/player/Joystick.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerInputController.h"
#include "game/player/TPPlayer.h"
#include "game/spawning/ZombieSpawnController.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/core/System.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace gn::app {
namespace {

using namespace gn::game;

constexpr int kMoveFinger = 11;
constexpr int kAimFinger = 12;
constexpr int kTapFinger = 13;

class Autoplayer : public System {
public:
    bool headless = false;

    int Order() const override { return -100; }
    void SetSeed(uint64_t seed) { adventure_ = AutoplayAdventure(seed); }

    // Between frames, where a person's touches arrive too.
    void EndOfFrame() override {
        ++frame_;
        if (tapUpPending_) {
            Input::TouchUp(kTapFinger, tapAt_);
            tapUpPending_ = false;
            return;
        }
        if (story_.Step()) return;
        if (Button* b = adventureRun_ ? adventure_.MenuButton(menuFrames_) : AutoplayMenuButton(menuFrames_)) {
            Tap(b);
            return;
        }
        CanvasController* hub = CanvasController::Instance();
        Player* player = Player::Instance();
        if (auto* walker = dynamic_cast<TPPlayer*>(player)) return SteerAdventure(walker);
        if (!hub || !player) {
            ReleaseSticks();
            return;
        }
        if (GameObject* over = hub->gameOverWindow.Get(); over && over->ActiveInHierarchy()) {
            ReleaseSticks();
            if (headless) {
                GameController* game = GameController::Instance();
                PlayerData* profile = PlayerData::Instance();
                // What the profile in memory holds, for comparing with the file.
                if (profile)
                    Log::Info("autoplay: profile: {} keys, {} games, {} waves, {} highscore, {} kills", profile->Keys(),
                              profile->ArenaGamesPlayed(), profile->ArenaWavesCleared(), profile->ArenaHighscore(),
                              profile->ArenaZombiesKilled());
                Log::Info("autoplay: loot: {} drops collected", loot_.Collected());
                Log::Info("autoplay: shop: {} purchases, {} videos watched", shop_.Purchases(), shop_.VideosWatched());
                Log::Info("autoplay: weapons: {} changes", weapons_.Switches());
                if (disarmedAt_ >= 0 && bladeOnly_)
                    Log::Info("autoplay: cause: bitten {} frames after the ammunition ran out, fighting with the blade",
                              frame_ - disarmedAt_);
                else if (disarmedAt_ >= 0)
                    Log::Info("autoplay: cause: bitten {} frames after the ammunition ran out", frame_ - disarmedAt_);
                else
                    Log::Info("autoplay: cause: bitten with ammunition left");
                Log::Info("autoplay: game over at frame {}: {} points, {} bosses, {} waves cleared", frame_,
                          game ? game->Points() : 0, game ? game->SlainBosses() : 0,
                          profile ? profile->ArenaWavesCleared() : 0);
                Application::Quit(0);
                return;
            }
            // Time to read the summary, as a person would.
            if (++overFrames_ < 180) return;
            overFrames_ = 0;
            if (Transform* t = over->GetTransform()->Find("Panel/Buttons/GiveUp")) Tap(t->GetGameObject()->GetComponent<Button>());
            return;
        }
        GameController* game = GameController::Instance();
        // Loot first, then the shop, where what was gathered is spent.
        bool gathering = loot_.Gathering(game);
        if (!gathering && shop_.Step(hub, game, player, [this](Button* b) { return Tap(b); })) return ReleaseSticks();
        if (game && !game->WaveRunning()) {
            Button* start = hub->startWaveButton.Get();
            // A short breather between waves, as a person would take.
            if (start && start->GetGameObject()->ActiveInHierarchy() && !gathering && ++idleFrames_ > 90) {
                idleFrames_ = 0;
                Tap(start);
                return;
            }
        }
        Steer(player, game);
    }

private:
    int menuFrames_ = 0;
    AutoplayStory story_;
    AutoplayAdventure adventure_;
    // Once in the adventure, the menu is only a way back into it.
    bool adventureRun_ = false;

    void SteerAdventure(TPPlayer* walker) {
        adventureRun_ = true;
        adventure_.Steer(walker, [this](Button* b) { return Tap(b); });
        if (headless && adventure_.Finished()) Application::Quit(0);
    }

    bool Tap(Button* b) {
        if (!b) return false;
        auto* rect = b->GetComponent<RectTransform>();
        if (!rect || !rect->LaidOut()) return false;
        tapAt_ = rect->ScreenPosition();
        Input::TouchDown(kTapFinger, tapAt_);
        tapUpPending_ = true;
        return true;
    }

    struct Stick {
        int finger;
        bool down = false;
    };

    void Drive(Stick& s, Joystick* stick, Vector2 dir, bool release = false) {
        if (!stick) return;
        auto* rect = stick->GetComponent<RectTransform>();
        if (!rect || !rect->LaidOut()) return;
        Vector2 centre = rect->ScreenPosition();
        // The fingers stay on the sticks (resting in the middle): a stick touched while
        // the other is already held does not answer.
        if (release) {
            if (s.down) Input::TouchUp(s.finger, centre);
            s.down = false;
            return;
        }
        if (glm::length(dir) < 1e-3f) {
            if (s.down) Input::TouchMove(s.finger, centre);
            return;
        }
        if (!s.down) {
            Input::TouchDown(s.finger, centre);
            s.down = true;
            return;
        }
        Input::TouchMove(s.finger, centre + glm::normalize(dir) * rect->WorldScale().x * 300.0f);
    }

    // One frame of both sticks: until both fingers are on them this frame only puts them
    // there; then walking along `walk` (a tiny push counts as none), aiming along `aim`,
    // and a bomb when one is wanted.
    void DriveBoth(PlayerInputController* input, Vector2 walk, Vector2 aim, Player* player, GameController* game) {
        if (glm::length(walk) < 0.02f) walk = Vector2(0);
        if (!move_.down || !aim_.down) {
            Drive(move_, input->MovementJoystick(), Vector2(1, 0));
            Drive(aim_, input->ShootingJoystick(), Vector2(1, 0));
            return;
        }
        Drive(move_, input->MovementJoystick(), walk);
        Drive(aim_, input->ShootingJoystick(), aim);
        if (WantsToPlantBomb(bombs_, frame_, player, game)) Tap(input->bombButton.Get());
    }

    void ReleaseSticks() {
        PlayerInputController* input = PlayerInputController::Instance();
        Drive(move_, input ? input->MovementJoystick() : nullptr, Vector2(0), true);
        Drive(aim_, input ? input->ShootingJoystick() : nullptr, Vector2(0), true);
    }

    void Steer(Player* player, GameController* game) {
        PlayerInputController* input = PlayerInputController::Instance();
        if (!input) return;
        weapons_.Step(player, game);
        if (disarmedAt_ < 0 && AutoplayWeapons::OutOfRounds(player)) disarmedAt_ = frame_;
        if (disarmedAt_ >= 0 && !AutoplayWeapons::OutOfRounds(player)) disarmedAt_ = -1;
        bladeOnly_ = dynamic_cast<MeleeWeaponController*>(player->GetGunController()) != nullptr;
        if (dynamic_cast<MeleeWeaponController*>(player->GetGunController())) {
            SteerBlade(player, game, input);
            return;
        }
        Vector3 me = player->GetTransform()->Position();
        Vector2 flee(0), nearestDir(0), nearestAnyDir(0);
        float nearest = std::numeric_limits<float>::max(), nearestAny = nearest;
        // A person aims only at what the screen shows; the flight below still takes in
        // everything close, heard or half-seen at the edge.
        Camera* view = Camera::Main();
        ForEachZombie(game, me, [&](GameObject* o, Vector2 d, float dist) {
            if (dist < nearest && OnScreen(view, o->GetTransform()->Position())) {
                nearest = dist;
                nearestDir = d;
            }
            // Only what is close enough to bite soon is run from: fleeing a whole trail at
            // arm's length leads them round the yard for ever instead of shooting them.
            if (dist < 9.0f) flee -= d / (dist * dist);
            if (dist < nearestAny) {
                nearestAny = dist;
                nearestAnyDir = d;
            }
        });
        Vector2 home = PullHome(me);
        Vector2 dir = flee + home + AvoidHazards(me);
        // With nothing left to shoot, keep running and circling: the hearts last longer.
        if (disarmedAt_ >= 0) dir += flee;
        // Zombies that hang back out of sight keep the wave open: after a while with nothing
        // on the screen to shoot at, go and find them, as a person would.
        unseenFrames_ = nearest < 30.0f || nearestAny == std::numeric_limits<float>::max() ? 0 : unseenFrames_ + 1;
        if (unseenFrames_ > 180 && disarmedAt_ < 0) dir += glm::normalize(nearestAnyDir);
        dir += loot_.Detour(game, me);
        // Circle sideways rather than back straight into a wall.
        if (glm::length(flee) > 1e-3f) dir += Vector2(-flee.y, flee.x) * 0.35f;
        DriveBoth(input, dir, nearest < 30.0f ? nearestDir : Vector2(0), player, game);
    }

    // With a blade: walk up to the nearest zombie and swing when it is within reach; give
    // ground, circling, when several are close or the hearts run low.
    void SteerBlade(Player* player, GameController* game, PlayerInputController* input) {
        constexpr float kReach = 2.0f;  // from the player's middle to the tip of a swing
        Vector3 me = player->GetTransform()->Position();
        Camera* view = Camera::Main();
        Vector2 flee(0), targetDir(0);
        float target = std::numeric_limits<float>::max();
        bool targetSeen = false;
        int close = 0, near = 0;
        ForEachZombie(game, me, [&](GameObject* o, Vector2 d, float dist) {
            // What the screen shows comes first; one only heard is walked to when nothing
            // is in sight.
            bool seen = OnScreen(view, o->GetTransform()->Position());
            if ((seen && !targetSeen) || (seen == targetSeen && dist < target)) {
                target = dist;
                targetDir = d;
                targetSeen = seen;
            }
            if (dist < 3.0f) ++close;
            if (dist < 5.0f) ++near;
            if (dist < 8.0f) flee -= d / (dist * dist);
        });
        Vector2 home = PullHome(me);
        PlayerHealth* health = player->GetPlayerHealth();
        bool hurt = health && health->HealthPoints() <= 1 && health->MaxHealthPoints() > 1;
        int many = hurt ? 2 : 3;
        // Backing off goes on until they have strung out, not just for a step, or until it
        // has gone on for a while without shaking them off (zombies keep up with a walk);
        // then comes a while of fighting, so that the bot never just runs for ever.
        if (fightFrames_ > 0) {
            --fightFrames_;
        } else if (retreating_) {
            if (near < many || ++retreatFrames_ >= 180) {
                retreating_ = false;
                fightFrames_ = 120;
            }
        } else if (close >= many) {
            retreating_ = true;
            retreatFrames_ = 0;
        }
        bool giveGround = retreating_;
        Vector2 dir = home + AvoidHazards(me);
        if (target < std::numeric_limits<float>::max()) {
            if (giveGround) {
                // Back off and circle so that they string out, then take them one by one.
                dir += flee + Vector2(-flee.y, flee.x) * 0.5f;
            } else if (target > kReach * 0.6f) {
                dir += glm::normalize(targetDir);
            } else if (glm::length(flee) > 1e-3f) {
                // Close enough: keep the distance of a swing, edging round the target.
                dir += flee * 0.3f;
            }
        }
        dir += loot_.Detour(game, me);
        DriveBoth(input, dir, target < kReach ? targetDir : Vector2(0), player, game);
    }

    // Calls fn(zombie, offset on the ground, distance) for every live zombie of the arena.
    template <class F>
    static void ForEachZombie(GameController* game, const Vector3& me, F&& fn) {
        ZombieSpawnController* spawner = game ? game->ZombieSpawnerController() : nullptr;
        if (!spawner) return;
        for (const Ref<GameObject>& z : spawner->CurrentlySpawnedZombies()) {
            GameObject* o = z.Get();
            if (!o || !o->ActiveInHierarchy()) continue;
            Vector3 d3 = o->GetTransform()->Position() - me;
            Vector2 d(d3.x, d3.z);
            fn(o, d, std::max(glm::length(d), 0.1f));
        }
    }

    // Keep off the walls and out of the corners: a pull back to the middle that grows
    // towards the edge of the yard.
    static Vector2 PullHome(const Vector3& me) {
        Vector2 pos(me.x, me.z);
        float fromCentre = glm::length(pos);
        return fromCentre > 1.0f ? -pos / fromCentre * std::pow(fromCentre / 20.0f, 3.0f) * 0.6f : Vector2(0);
    }

    static bool OnScreen(Camera* view, const Vector3& feet) {
        if (!view) return true;
        Vector3 v = view->WorldToViewportPoint(feet + Vector3(0.0f, 0.9f, 0.0f));
        return v.z > 0.0f && v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
    }

    AutoplayShop shop_;
    AutoplayLoot loot_;
    Stick move_{kMoveFinger};
    Stick aim_{kAimFinger};
    Vector2 tapAt_{0};
    bool tapUpPending_ = false;
    int idleFrames_ = 0;
    int overFrames_ = 0;
    long frame_ = 0;
    BombHabits bombs_;
    long disarmedAt_ = -1;
    bool bladeOnly_ = false;
    int unseenFrames_ = 0;
    AutoplayWeapons weapons_;
    bool retreating_ = false;
    int retreatFrames_ = 0;
    int fightFrames_ = 0;
};

}  // namespace

void StartAutoplayer(const Options& options) {
    Autoplayer& bot = World::Current()->GetSystem<Autoplayer>();
    bot.headless = options.headless;
    if (options.seedGiven) bot.SetSeed(options.seed);
}

}  // namespace gn::app
