/*
 * Keeps two numbers, the real score and the one on show. A points event sets the first and fires
 * the animator's trigger; Update moves the second towards it and rewrites the text only while they
 * differ.
 */
#include "game/arena/AnimatedPointsCounter.h"

#include <algorithm>
#include <string>

#include "game/arena/GameController.h"
#include "platform/animation/Animator.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"
#include "platform/ui/Text.h"

namespace gn::game {

GN_REGISTER(AnimatedPointsCounter)

void AnimatedPointsCounter::Fields(FieldList& f) {
    f.Add("counter", &AnimatedPointsCounter::counter)
        .Add("animator", &AnimatedPointsCounter::animator)
        .Add("counterStep", &AnimatedPointsCounter::counterStep);
}

void AnimatedPointsCounter::OnValidate() {
    // With a step of 0 the shown number would never climb to the score.
    if (counterStep < 1) throw ValidationFailure("counterStep must be at least 1");
}

void AnimatedPointsCounter::Awake() { updatePointsAnimatorTrigger = Animator::StringToHash("UpdatePoints"); }

void AnimatedPointsCounter::Start() {
    tempCounter = actualCounter = 0;
    if (GameController* game = GameController::Instance())
        points_ = Connect(game->OnPointsUpdated, [this](int p) { OnPointsUpdated(p); });
}

void AnimatedPointsCounter::OnDestroy() { points_.Disconnect(); }

void AnimatedPointsCounter::OnPointsUpdated(int points) {
    actualCounter = points;
    if (Animator* a = animator.Get()) a->SetTrigger(updatePointsAnimatorTrigger);
}

void AnimatedPointsCounter::Update() {
    if (tempCounter == actualCounter) return;
    // With a step of 7, a rise from 0 to 20 shows 7, 14, 20. A drop is not counted down: from 20
    // to 5 the smaller value wins and 5 shows in one frame.
    tempCounter = std::min(tempCounter + counterStep, actualCounter);
    if (Text* t = counter.Get()) t->SetText(std::to_string(tempCounter));
}

}  // namespace gn::game
