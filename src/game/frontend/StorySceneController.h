// The story that opens a new adventure: each tap (or key, or controller press) reveals the
// next panel, the music changes at two chosen panels, and the tap after the last panel
// loads the adventure behind the loading screen. Once that load has begun further taps
// do nothing, so the map is never asked for twice.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/frame/Enumerations.h"
#include "game/frame/Installed.h"
#include "game/frame/SingleInstance.h"
#include "game/frontend/SceneLoadingScreen.h"
#include "platform/audio/AudioClipTraits.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace gn {
class AsyncOperation;
class Text;
}  // namespace gn

namespace gn::game {

class ClickableImage;
class StoryImageController;

// The music player as the story sees it; the jukebox, which sits above the story,
// fills it in. With none installed the story plays silently.
class IStoryMusic {
public:
    virtual ~IStoryMusic() = default;
    virtual void PlayExternalSong(const AudioClip* clip) = 0;
};

class StorySceneController : public Behaviour {
    GN_COMPONENT(StorySceneController, Behaviour)
public:
    static inline SingleInstance<StorySceneController> instance;
    static StorySceneController* Instance() { return instance.Get(); }
    static Installed<IStoryMusic>& Music() {
        static Installed<IStoryMusic> installed;
        return installed;
    }

    static void Fields(FieldList& f);
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // A tap: the next panel, or the adventure after the last one.
    void GoToNextStep();
    void StartNewGame(const std::string& scene, GameMode gameMode);
    // One step of the loading routine: the text for the load's progress, and activation
    // allowed once it reaches 0.9.
    void ShowLoadProgress(AsyncOperation& load);
    bool IsLoading() const { return loadingScreen_.IsLoading(); }
    const std::shared_ptr<AsyncOperation>& LoadOperation() const { return loadingScreen_.Operation(); }
    int CurrentImage() const { return currentImage; }

    // Authoring helpers: every panel still to come hidden, or shown fully.
    void HideAllImages();
    void ShowAllImages();

    Ref<ClickableImage> nextButton;
    std::vector<Ref<StoryImageController>> images;
    int currentImage = 0;
    const AudioClip* defaultMusic = nullptr;
    int firstMusicChange = 0;
    const AudioClip* firstMusic = nullptr;
    int secondMusicChange = 0;
    const AudioClip* secondMusic = nullptr;
    Ref<GameObject> loadingScreen;
    Ref<Text> loadingScreenText;

private:
    static void PlayMusic(const AudioClip* clip);
    static bool AdvancePressedThisFrame();

    SceneLoadingScreen loadingScreen_{*this, loadingScreen, loadingScreenText};
    EventConnection tapConnection_;
};

}  // namespace gn::game
