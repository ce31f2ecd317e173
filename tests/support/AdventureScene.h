// The adventure's map ("SA_Demo") in a headless world, set up the two ways the bot's tests
// play it, with the game's shared state (the published record, the game mode, held keys)
// put back when it goes, also after a failed assertion.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "support/HeadlessWorld.h"

namespace gn::game {
class RPGPlayerData;
class TPPlayer;
}  // namespace gn::game

namespace gn::test {

class AdventureScene {
public:
    AdventureScene() = default;
    ~AdventureScene();
    AdventureScene(const AdventureScene&) = delete;
    AdventureScene& operator=(const AdventureScene&) = delete;

    // As the game starts the adventure: the random state seeded (when given), the
    // adventure's mode set, the map loaded and three frames run.
    void Start(std::optional<uint64_t> seed = {});
    // The map loaded and two frames run before the adventure's mode is set. With the
    // night controller taken out, a walk runs on its own clock (the bot's timeOut).
    enum class Night { Kept, TakenOut };
    void StartAfterLoading(std::optional<uint64_t> seed, Night night);
    // Makes `record` the adventure's record, published as the loaded scene's.
    game::RPGPlayerData* Publish(std::unique_ptr<game::RPGPlayerData> record);
    // Publishes the record the scene's adventure save made (a new one when there is none).
    game::RPGPlayerData* PublishTheScenesRecord();
    // The map's player, null when it is not the adventure's kind.
    game::TPPlayer* Player() const;

    HeadlessWorld w;
};

}  // namespace gn::test
