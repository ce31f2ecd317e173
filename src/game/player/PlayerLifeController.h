// The HUD's row of hearts: full hearts for current health, empty ones up to the maximum,
// the rest hidden.
#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Sprite.h"

namespace gn {
class Routine;
}

namespace gn::game {

class PlayerLifeController : public Behaviour {
    GN_COMPONENT(PlayerLifeController, Behaviour)
public:
    static void Fields(FieldList& f);

    void Refresh();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    std::vector<Ref<GameObject>> lifePoints;
    Sprite fullHeart;
    Sprite emptyHeart;

private:
    Routine ListenAtEndOfFrameRoutine();
    Routine RefreshAtEndOfFrameRoutine();
    EventConnection healthConnection_;
};

}  // namespace gn::game
