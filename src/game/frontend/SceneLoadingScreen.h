// Starting a game behind the loading screen, as the main menu and the story both do: the
// screen comes up, the load is asked for after a short delay and held back at 0.9 until
// it may activate, and the screen's text follows the progress. One load at a time: a
// second start while one runs does nothing, so a scene is never asked for twice. A
// missing scene is logged and the screen goes away again.
#pragma once
#include <memory>
#include <string>

#include "game/frame/Enumerations.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace gn {
class AsyncOperation;
class Behaviour;
class Text;
}  // namespace gn

namespace gn::game {

class SceneLoadingScreen {
public:
    // Seconds between a start and the request to load, while the loading screen comes up.
    static constexpr float kDelaySeconds = 1.1f;

    // The loading text for a load progress: "Loading 45%" for 0.456 in English.
    static std::string LoadingText(float progress);

    // The owner's authored screen and its text; the owner runs the loading routine, so
    // the load stops with it.
    SceneLoadingScreen(Behaviour& owner, const Ref<GameObject>& screen, const Ref<Text>& text)
        : owner_(owner), screen_(screen), text_(text) {}

    // Sets the game mode, shows the screen and starts the load, unless one runs already.
    void Start(const std::string& scene, GameMode gameMode);
    // One step of the loading routine: the text for the load's progress, and activation
    // allowed once it reaches 0.9.
    void ShowProgress(AsyncOperation& load);
    bool IsLoading() const { return loading_; }
    // The load requested by the loading routine, null before the request.
    const std::shared_ptr<AsyncOperation>& Operation() const { return operation_; }

private:
    Routine LoadRoutine(std::string scene);
    void Hide();

    Behaviour& owner_;
    const Ref<GameObject>& screen_;
    const Ref<Text>& text_;
    bool loading_ = false;
    std::shared_ptr<AsyncOperation> operation_;
};

}  // namespace gn::game
