/*
 * Gives the keeper figure its voice and gestures. It speaks once when enabled, then follows the
 * window's OnItemPurchased: the event's flag picks the animation trigger, and a random line goes
 * with either result. The connection lasts only while the figure is enabled.
 */
#include "game/shop/ShopKeeperInteractions.h"

#include "game/shop/ShopController.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Registration.h"

namespace gn::game {

GN_REGISTER(ShopKeeperInteractions)

void ShopKeeperInteractions::Fields(FieldList& f) {
    f.Add("audioSource", &ShopKeeperInteractions::audioSource)
        .Add("audioClips", &ShopKeeperInteractions::audioClips)
        .Add("animator", &ShopKeeperInteractions::animator)
        .Add("shop", &ShopKeeperInteractions::shop);
}

void ShopKeeperInteractions::OnEnable() {
    // Looked up once and kept; a window set in the data takes precedence.
    if (!shop) shop.Reset(GetComponentInParent<ShopController>());
    if (ShopController* s = shop.Get()) purchased_ = Connect(s->OnItemPurchased, [this](bool ok) { Answer(ok); });
    Speak();
}

void ShopKeeperInteractions::OnDisable() { purchased_.Disconnect(); }

void ShopKeeperInteractions::Answer(bool success) {
    if (Animator* a = animator.Get()) a->SetTrigger(success ? purchaseSuccess : purchaseFail);
    Speak();
}

void ShopKeeperInteractions::Speak() {
    AudioSource* source = audioSource.Get();
    // A missing source, an empty list or an empty entry means silence, not an error.
    if (!source || audioClips.empty()) return;
    const AudioClip* clip = audioClips[Random::Range(0, static_cast<int>(audioClips.size()))];
    if (!clip) return;
    source->pitch = Random::Range(0.9f, 1.1f);
    source->PlayOneShot(clip);
}

}  // namespace gn::game
