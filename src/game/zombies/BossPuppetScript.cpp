/*
 * Plays a boss's entry on two tracks that run side by side. The animation calls the registered
 * methods to steer the jump, the landing effects and the swap, while WatchRoutine times the screen
 * cover, the boss camera and the HUD by its own clock. Neither waits for the other, so fadeTime
 * and cutSceneTime have to suit the length of the animation. Update turns the jump and fall flags
 * into movement between placed markers.
 */
#include "game/zombies/BossPuppetScript.h"

#include "game/frame/CameraShake.h"
#include "game/frame/ScreenCover.h"
#include "game/zombies/ArenaGame.h"
#include "game/zombies/BossHpController.h"
#include "game/zombies/ZombieHealth.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registration.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace gn::game {

GN_REGISTER(BossPuppetScript)

void BossPuppetScript::Fields(FieldList& f) {
    f.Add("zombieModels", &BossPuppetScript::zombieModels)
        .Add("sittingPosition", &BossPuppetScript::sittingPosition)
        .Add("fallingDownPosition", &BossPuppetScript::fallingDownPosition)
        .Add("landingPosition", &BossPuppetScript::landingPosition)
        .Add("landingParticles", &BossPuppetScript::landingParticles)
        .Add("animator", &BossPuppetScript::animator)
        .Add("jumpSpeed", &BossPuppetScript::jumpSpeed)
        .Add("landingSound", &BossPuppetScript::landingSound)
        .Add("battlecrySound", &BossPuppetScript::battlecrySound)
        .Add("bossCamera", &BossPuppetScript::bossCamera)
        .Add("hudCanvas", &BossPuppetScript::hudCanvas)
        .Add("bossHp", &BossPuppetScript::bossHp)
        .Add("sittingStateName", &BossPuppetScript::sittingStateName)
        .Add("fadeTime", &BossPuppetScript::fadeTime)
        .Add("cutSceneTime", &BossPuppetScript::cutSceneTime);
    // The entry animation reaches its steps through these registered names, so a name changed here
    // must change there too.
    f.Method("BeginJump", &BossPuppetScript::BeginJump)
        .Method("FinishJump", &BossPuppetScript::FinishJump)
        .Method("BeginFallDown", &BossPuppetScript::BeginFallDown)
        .Method("FinishFallingDown", &BossPuppetScript::FinishFallingDown)
        .Method("PlayLandingParticles", &BossPuppetScript::PlayLandingParticles)
        .Method("StartCameraShakeRoutine", &BossPuppetScript::StartCameraShakeRoutine)
        .Method("PlayBossMoan", &BossPuppetScript::PlayBossMoan)
        .Method("SwapPuppetWithRealBoss", &BossPuppetScript::SwapPuppetWithRealBoss)
        .Method("BeginBossSpawnSequence", &BossPuppetScript::BeginBossSpawnSequence);
}

void BossPuppetScript::Awake() {
    instance.Claim(this);
    // BeginBossSpawnSequence fires this hash, so Awake has to run before an entry starts.
    beginSequenceID = Animator::StringToHash("StandUp");
    // Hidden until the first boss is prepared.
    for (auto& m : zombieModels)
        if (m) m->SetActive(false);
}

void BossPuppetScript::OnDestroy() {
    instance.Release(this);
}

void BossPuppetScript::OnEnable() { ReturnToSittingPosition(); }

void BossPuppetScript::ReturnToSittingPosition() {
    // Both flags are cleared because an entry cut short could leave one set, and Update would then
    // pull the puppet off its seat again.
    isJumpingUp = isFallingDown = false;
    if (Transform* sit = sittingPosition.Get())
        GetTransform()->SetPositionAndRotation(sit->Position(), sit->Rotation());
}

void BossPuppetScript::ShowModel(int index) {
    // An index of -1 means no body: every model goes off and IsShown turns false.
    for (auto& m : zombieModels)
        if (m) m->SetActive(false);
    shown_ = index >= 0;
    if (index >= 0 && static_cast<size_t>(index) < zombieModels.size() && zombieModels[static_cast<size_t>(index)])
        zombieModels[static_cast<size_t>(index)]->SetActive(true);
}

void BossPuppetScript::SetUpPuppetAppearance(ZombieModel model, float scale) {
    ShowModel(EnumValue(model));
    GetTransform()->SetLocalScale(Vector3(1.0f) * scale);
    // The puppet stays active between bosses (its routines must outlive the swap), so
    // it goes back to its seat here rather than only when enabled.
    ReturnToSittingPosition();
    // The animator may still be where the last entry left it, so the sitting state is played from
    // its beginning.
    if (Animator* a = animator.Get())
        if (a->IsActiveAndEnabled()) a->Play(sittingStateName, 0, 0.0f);
}

void BossPuppetScript::BeginBossSpawnSequence() {
    // The trigger fires while the screen is only starting to be covered, so the first fadeTime
    // seconds of the animation pass before the boss camera comes on.
    if (Animator* a = animator.Get()) a->SetTrigger(beginSequenceID);
    StartRoutine(WatchRoutine());
}

void BossPuppetScript::Update() {
    Transform* self = GetTransform();
    // The jump wins if both flags are set. With neither set, or with the marker missing, the
    // puppet stays where it is.
    Transform* target = isJumpingUp ? fallingDownPosition.Get() : isFallingDown ? landingPosition.Get() : nullptr;
    if (!target) return;
    // At speed 10 and a 0.02 s frame this moves at most 0.2, and it stops on the marker without
    // passing it.
    self->SetPosition(Vec3::MoveTowards(self->Position(), target->Position(), jumpSpeed * Time::deltaTime));
}

void BossPuppetScript::BeginJump() { isJumpingUp = true; }
void BossPuppetScript::FinishJump() { isJumpingUp = false; }
// Does not clear the jump flag, so FinishJump must have been called first or the puppet keeps
// heading for fallingDownPosition.
void BossPuppetScript::BeginFallDown() { isFallingDown = true; }
void BossPuppetScript::FinishFallingDown() { isFallingDown = false; }

void BossPuppetScript::PlayLandingParticles() {
    for (auto& p : landingParticles)
        if (p) p->Play();
    if (AudioSource* s = landingSound.Get()) s->Play();
    StartCameraShakeRoutine();
}

void BossPuppetScript::StartCameraShakeRoutine() {
    // The player may have switched shaking off.
    if (CameraShake::Enabled()) StartRoutine(CameraShakeRoutine());
}

void BossPuppetScript::PlayBossMoan() {
    if (AudioSource* s = battlecrySound.Get()) s->Play();
}

// Asked again on each call instead of being stored, so the swap and the end of WatchRoutine each
// see the boss the game holds at that moment.
GameObject* BossPuppetScript::RealBoss() const {
    IArenaGame* game = ArenaGame::current.Get();
    return game ? game->CurrentBoss() : nullptr;
}

void BossPuppetScript::SwapPuppetWithRealBoss() {
    // Only the body goes: the watch routine and the shake run on this object.
    ShowModel(-1);
    GameObject* boss = RealBoss();
    if (!boss) return;
    // A boss without a health component is simply switched on here, though WatchRoutine will then
    // not show the health bar.
    auto* health = boss->GetComponent<ZombieHealth>();
    // Killed while waiting (the player died during the entry): it never walks out.
    if (health && !health->IsAlive()) Destroy(boss);
    else boss->SetActive(true);
}

// The HUD hub's cover, the same one scene changes use; it sits outside the HUD canvas
// that the entry switches off, so it shows throughout.
void BossPuppetScript::FadeIn() { ScreenCover::FadeIn(); }

void BossPuppetScript::FadeOut() { ScreenCover::FadeOut(); }

// With the default times, covering starts at 0 s, the boss camera replaces the HUD at 1 s,
// covering starts again at 5 s, and the normal view is back at 6 s.
Routine BossPuppetScript::WatchRoutine() {
    FadeIn();
    // The wait lets the cover close, so the change of camera and HUD below happens out of sight;
    // the second wait does the same for the change back.
    co_await WaitSeconds{fadeTime};
    if (Camera* cam = bossCamera.Get()) cam->GetGameObject()->SetActive(true);
    if (Canvas* hud = hudCanvas.Get()) hud->SetEnabled(false);
    FadeOut();
    co_await WaitSeconds{cutSceneTime};
    FadeIn();
    co_await WaitSeconds{fadeTime};
    if (Canvas* hud = hudCanvas.Get()) hud->SetEnabled(true);
    if (Camera* cam = bossCamera.Get()) cam->GetGameObject()->SetActive(false);
    FadeOut();
    // Looked up only now, because the swap may have destroyed the boss or it may have died during
    // the cut-scene. A dead or missing boss gets no bar.
    GameObject* boss = RealBoss();
    auto* health = boss ? boss->GetComponent<ZombieHealth>() : nullptr;
    if (health && health->IsAlive())
        if (BossHpController* bar = bossHp.Get()) bar->ShowBossHealthBar();
}

// Shakes the boss camera in two bursts, a strong one and then a weaker one, by tilting it about
// its own z axis and back.
Routine BossPuppetScript::CameraShakeRoutine() {
    Ref<Camera> cam = bossCamera;
    float s = 5.0f;
    co_await WaitSeconds{0.04f};
    // The sign flips after every turn, so the tilt goes 5, 0, 5, 0 and each pair cancels out. The
    // number of turns must stay even, or the camera is left tilted.
    for (int i = 0; i < 10; ++i) {
        if (Camera* c = cam.Get()) c->GetTransform()->Rotate(Vector3(0.0f, 0.0f, s), Space::Self);
        s = -s;
        // The tenth wait is the pause between the bursts. The first burst turns from about 0.04 s
        // to 0.40 s, and the second starts near 1.40 s.
        co_await WaitSeconds{i < 9 ? 0.04f : 1.0f};
    }
    s = 2.0f;
    // Ten turns again, for the same reason, now between 2 and 0 and slightly faster, ending level
    // about 1.7 s after the start.
    for (int i = 0; i < 10; ++i) {
        if (Camera* c = cam.Get()) c->GetTransform()->Rotate(Vector3(0.0f, 0.0f, s), Space::Self);
        s = -s;
        co_await WaitSeconds{0.03f};
    }
}

}  // namespace gn::game
