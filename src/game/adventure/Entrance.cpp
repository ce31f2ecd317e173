/*
 * A passage runs as a timed routine: Interact starts it, the screen darkens for a second, and
 * behind the dark objects are switched on, the player is moved and the screen clears. Objects to
 * switch off come last. One flag, teleporting_, spans the passage and keeps a second from
 * starting, and OnValidate rejects a setup that would switch off the entrance itself.
 */
#include "game/adventure/Entrance.h"

#include "game/adventure/RPGameController.h"
#include "game/arena/CanvasController.h"
#include "game/arena/FadeInOutController.h"
#include "game/frame/MiscSoundRequests.h"
#include "game/player/Interactions.h"
#include "game/player/Player.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Transform.h"

namespace gn::game {

GN_REGISTER(Entrance)

void Entrance::Fields(FieldList& f) {
    f.Add("teleportDestination", &Entrance::teleportDestination)
        .Add("sound", &Entrance::sound)
        .Add("enableThings", &Entrance::enableThings)
        .Add("thingsToEnable", &Entrance::thingsToEnable)
        .Add("disableThings", &Entrance::disableThings)
        .Add("thingsToDisable", &Entrance::thingsToDisable);
}

namespace {

void Fade(bool in) {
    if (CanvasController* hub = CanvasController::Instance())
        if (FadeInOutController* fade = hub->FadeInOut()) in ? fade->FadeIn() : fade->FadeOut();
}

}  // namespace

void Entrance::OnValidate() {
    if (!disableThings) return;
    for (const auto& thing : thingsToDisable) {
        GameObject* target = thing.Get();
        if (!target) continue;
        // The walk starts at the entrance's own transform, so listing the entrance itself is
        // refused as well as any of its parents.
        for (Transform* t = GetTransform(); t; t = t->Parent())
            if (t->GetGameObject() == target)
                throw ValidationFailure("thingsToDisable holds \"" + target->GetTransform()->Path() +
                                        "\", which holds this entrance: it would switch itself off half way");
    }
}

void Entrance::Interact() {
    // An entrance without a destination does nothing, and a repeated tap during the fade is
    // ignored.
    if (!teleportDestination || teleporting_) return;
    if (Player* player = Player::Instance()) player->SetInteraction(nullptr);
    StartRoutine(TeleportRoutine());
}

Routine Entrance::TeleportRoutine() {
    teleporting_ = true;
    MiscSoundRequests::Play(sound);
    Fade(true);
    // Gives the fade time to cover the screen, so that neither the switching nor the jump is seen.
    co_await WaitSeconds{1.0f};
    if (enableThings)
        for (const auto& thing : thingsToEnable)
            if (GameObject* o = thing.Get()) o->SetActive(true);
    // Looked up again after the wait, as the destination may have gone in the meantime; the screen
    // is cleared either way.
    if (GameObject* destination = teleportDestination.Get()) {
        Vector3 to = destination->GetTransform()->Position();
        // The night controller does the move when the scene has one; the transform is set directly
        // only without it.
        if (RPGameController* night = RPGameController::Instance())
            night->MovePlayerToPosition(to);
        else if (Player* player = Player::Instance())
            player->GetTransform()->SetPosition(to);
    }
    Fade(false);
    teleporting_ = false;
    // Last, so that switching off whatever this entrance stands among cannot cut the
    // passage short with the player unmoved behind a dark screen.
    if (disableThings)
        for (const auto& thing : thingsToDisable)
            if (GameObject* o = thing.Get()) o->SetActive(false);
}

void Entrance::OnVolumeEntered(Collider* other) { Interactions::ApproachInteraction(other, this); }
void Entrance::OnVolumeLeft(Collider* other) { Interactions::LeaveInteraction(other, this); }
void Entrance::OnDisable() {
    // Being switched off can cut the routine short before it clears the flag; left set, it would
    // make Interact refuse every later use.
    teleporting_ = false;
    Interactions::WithdrawOffer(this);
}
void Entrance::OnDestroy() { Interactions::WithdrawOffer(this); }

}  // namespace gn::game
