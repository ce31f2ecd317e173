// The floating number shown over a zombie at each hit. Lent by the damage-number pool;
// its float-up animation hands it back (GoBackToPool) when it ends.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace gn {
class Animator;
class TextMesh;
}

namespace gn::game {

class DamageIndicatorController : public Behaviour {
    GN_COMPONENT(DamageIndicatorController, Behaviour)
public:
    static void Fields(FieldList& f);

    void SetupDamageIndicator(int damage, bool isCritical);
    void GoBackToPool();

    void Awake() override;

    Ref<TextMesh> text;
    Ref<Animator> animator;
    int criticalAnimationHash = 0;
};

}  // namespace gn::game
