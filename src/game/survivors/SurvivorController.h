// A rescued survivor standing at the base. Walking up to it offers it; using it shows its
// information and plays its voice. Every service derives from it and overrides
// Interact(); services whose offer renews each day listen to the end of every night.
#pragma once
#include <string>

#include "game/frame/Enumerations.h"
#include "game/player/IInteractable.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace gn::game {

class EasyStats;
class RPGameController;

class SurvivorController : public Behaviour, public IInteractable {
    GN_COMPONENT(SurvivorController, Behaviour)
public:
    static void Fields(FieldList& f);

    // The base form: the survivor's information, game time running on.
    void Interact() override;
    void PlayNPCSound();
    void OnVolumeEntered(Collider* other) override;
    void OnVolumeLeft(Collider* other) override;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider* other) override { OnVolumeEntered(other); }
    void OnTriggerExit(Collider* other) override { OnVolumeLeft(other); }

    // Looks the phrase up and shows it in the HUD's information window without stopping time.
    static void ShowPhrase(const std::string& phrase);
    // Whether this survivor listens to the ends of the nights now.
    bool IsListeningToNights() const;

    std::string information;
    PeopleSounds sound = PeopleSounds::MaleLaugh;
    float pitch = 1.0f;

protected:
    // Services that renew their offer say so and get NightEnded() at each night's end.
    virtual bool RenewsDaily() const { return false; }
    virtual void NightEnded() {}
    static EasyStats* PlayerStats();

private:
    // Once per component: enabling again does not subscribe twice, so nothing counts a
    // night twice; the subscription ends with the component (or the night controller).
    void ListenToNights();
    EventConnection nightEnded_;
    Ref<RPGameController> nightSource_;
};

}  // namespace gn::game
