// The keeper figure shown inside the shop window: it answers every purchase attempt with a
// nod or a shake (an animation trigger) and a voice line at a slightly varied pitch.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace gn {
class Animator;
class AudioClip;
class AudioSource;
}

namespace gn::game {

class ShopController;

class ShopKeeperInteractions : public Behaviour {
    GN_COMPONENT(ShopKeeperInteractions, Behaviour)
public:
    static void Fields(FieldList& f);

    void OnEnable() override;
    void OnDisable() override;

    Ref<AudioSource> audioSource;
    std::vector<const AudioClip*> audioClips;
    Ref<Animator> animator;
    // The window whose purchases it answers; looked up above the figure when not set.
    Ref<ShopController> shop;
    std::string purchaseSuccess = "PurchaseSuccess";
    std::string purchaseFail = "PurchaseFail";

private:
    void Speak();
    void Answer(bool success);
    EventConnection purchased_;
};

}  // namespace gn::game
