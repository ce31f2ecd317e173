// The figure that waits in the arena dressed as the next boss, and plays the boss's
// entry: a short cut-scene with its own camera in which it stands up, jumps, lands with
// a camera shake and is swapped for the real boss. Its entry animation calls the
// operations below at its authored moments.
#pragma once
#include <string>
#include <vector>

#include "game/frame/Enumerations.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "game/frame/SingleInstance.h"

namespace gn {
class Animator;
class AudioSource;
class Camera;
class Canvas;
class ParticleSystem;
}

namespace gn::game {

class BossHpController;

class BossPuppetScript : public Behaviour {
    GN_COMPONENT(BossPuppetScript, Behaviour)
public:
    static void Fields(FieldList& f);
    static BossPuppetScript* Instance() { return instance.Get(); }

    Transform* BossSpawnPosition() const { return landingPosition.Get(); }
    // The puppet's body is shown (dressed and waiting, or playing the entry).
    bool IsShown() const { return shown_; }

    void SetUpPuppetAppearance(ZombieModel model, float scale);
    void BeginBossSpawnSequence();
    void BeginJump();
    void FinishJump();
    void BeginFallDown();
    void FinishFallingDown();
    void PlayLandingParticles();
    void StartCameraShakeRoutine();
    void PlayBossMoan();
    void SwapPuppetWithRealBoss();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

    std::vector<Ref<GameObject>> zombieModels;
    Ref<Transform> sittingPosition;
    Ref<Transform> fallingDownPosition;
    Ref<Transform> landingPosition;
    std::vector<Ref<ParticleSystem>> landingParticles;
    Ref<Animator> animator;
    float jumpSpeed = 10.0f;
    Ref<AudioSource> landingSound;
    Ref<AudioSource> battlecrySound;
    Ref<Camera> bossCamera;
    bool isFallingDown = false;
    bool isJumpingUp = false;
    int beginSequenceID = 0;
    // The HUD pieces the entry uses: the canvas it hides and the boss bar it slides in
    // (each may be absent); the screen is covered through the HUD hub's fade.
    Ref<Canvas> hudCanvas;
    Ref<BossHpController> bossHp;
    std::string sittingStateName = "Sit";
    // Seconds of the entry: covered, shown by the boss camera, covered again.
    float fadeTime = 1.0f;
    float cutSceneTime = 4.0f;

private:
    void ReturnToSittingPosition();
    void ShowModel(int index);
    void FadeIn();
    void FadeOut();
    GameObject* RealBoss() const;
    Routine WatchRoutine();
    Routine CameraShakeRoutine();
    static inline SingleInstance<BossPuppetScript> instance;
    bool shown_ = false;
};

}  // namespace gn::game
