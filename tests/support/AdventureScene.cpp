/*
 * Loads the adventure's map into a headless world and sets the game's shared state around it. A
 * test calls one of the two start methods first, since publishing a record looks up the scene's
 * GameInit object and Player reads the current player instance.
 */
#include "support/AdventureScene.h"

#include "game/frame/GlobalVariables.h"
#include "game/frame/RPGPlayerData.h"
#include "game/player/Player.h"
#include "game/player/TPPlayer.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace gn::test {

using namespace gn::game;

AdventureScene::~AdventureScene() {
    // The destructor's body runs before the member world is destroyed, so the record is withdrawn
    // while the scene still exists.
    RPGPlayerData::PublishLoadedForScene(nullptr);
    GlobalVariables::GameMode = GameMode::Arena;
    Input::ReleaseAll();
}

void AdventureScene::Start(std::optional<uint64_t> seed) {
    if (seed) Random::InitState(*seed);
    GlobalVariables::GameMode = GameMode::Adventure;
    w.LoadScene("SA_Demo");
    w.Step(3);
}

void AdventureScene::StartAfterLoading(std::optional<uint64_t> seed, Night night) {
    if (seed) Random::InitState(*seed);
    w.LoadScene("SA_Demo");
    w.Step(2);
    // Done after the two frames, so the object has been through them before it goes.
    if (night == Night::TakenOut) DestroyImmediate(GameObject::Find("Night"));
    GlobalVariables::GameMode = GameMode::Adventure;
}

RPGPlayerData* AdventureScene::Publish(std::unique_ptr<RPGPlayerData> record) {
    // Taken before the move, which leaves `record` empty; ownership passes to RPGPlayerData.
    RPGPlayerData* published = record.get();
    RPGPlayerData::SetInstance(std::move(record));
    RPGPlayerData::PublishLoadedForScene(GameObject::Find("GameInit"));
    return published;
}

RPGPlayerData* AdventureScene::PublishTheScenesRecord() {
    if (!RPGPlayerData::Instance()) RPGPlayerData::SetInstance(std::make_unique<RPGPlayerData>());
    RPGPlayerData::PublishLoadedForScene(GameObject::Find("GameInit"));
    return RPGPlayerData::Instance();
}

TPPlayer* AdventureScene::Player() const { return dynamic_cast<TPPlayer*>(game::Player::Instance()); }

}  // namespace gn::test
