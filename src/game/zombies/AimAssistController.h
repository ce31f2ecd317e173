// Aim assist: keeps the zombies now on screen, in the order they came into view, and names
// the closest of them as the target (the third-person controller turns to it; the marker
// floats above it). Zombies report through their TargetingController. A zombie removed
// without ever reporting that it left the view is dropped when the list is next read.
#pragma once
#include <vector>

#include "game/frame/SingleInstance.h"
#include "game/player/AimTargets.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace gn::game {

class TargetIconController;

class AimAssistController : public Behaviour, public IAimTargets {
    GN_COMPONENT(AimAssistController, Behaviour)
public:
    static void Fields(FieldList& f);
    static AimAssistController* Instance() { return instance.Get(); }
    static void SetInstance(AimAssistController* value) { instance.Set(value); }

    // Recomputes the closest enemy, keeps it, marks it and returns it (null with none).
    GameObject* CurrentTarget() override;
    void SetCurrentTarget(GameObject* target);
    void ChangeTargetManually(GameObject* target);
    GameObject* ClosestEnemy();
    GameObject* GetClosestEnemy() { return ClosestEnemy(); }
    void ManageTargetVisibility(bool isVisible, GameObject* zombie);
    void RemoveEnemyFromList(GameObject* zombie);
    void HandleEnemyDeath(GameObject* zombie);
    void MarkCurrentTargetWithIcon();
    const std::vector<Ref<GameObject>>& CurrentlyVisibleEnemies() const { return currentlyVisibleEnemies; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Ref<TargetIconController> targetIcon;
    std::vector<Ref<GameObject>> currentlyVisibleEnemies;
    Ref<GameObject> currentTarget;

private:
    // One death listener per listed zombie, kept beside the list in the same order.
    std::vector<EventConnection> deaths_;
    EventConnection visibility_, picked_;
    static inline SingleInstance<AimAssistController> instance;
};

}  // namespace gn::game
