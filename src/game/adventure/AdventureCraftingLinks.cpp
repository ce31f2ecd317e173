// Lets the base furniture, which sits below the adventure, reach it: the loaded-save
// event that rebuilds the base, the base's own ground for placing pieces, and the
// information window for the chest's message. Registered at start-up; each call asks for
// the objects of the running scene and does without them when there are none.
#include <memory>

#include "game/adventure/InformationWindowController.h"
#include "game/adventure/PlayerBaseController.h"
#include "game/adventure/RPGSaveFileController.h"
#include "game/arena/CanvasController.h"
#include "game/crafting/CraftingServices.h"
#include "platform/core/GameObject.h"
#include "platform/localisation/Localisation.h"
#include "platform/physics/BoxCollider.h"

namespace gn::game {
namespace {

class AdventureForCrafting : public ICraftingAdventure {
public:
    Event<>* GameLoadedEvent(GameObject* saveObject) override {
        auto* save = saveObject ? saveObject->GetComponent<RPGSaveFileController>() : nullptr;
        return save ? &save->OnGameLoaded : nullptr;
    }
    bool IsOnBaseGround(const Vector3& p) override {
        PlayerBaseController* base = PlayerBaseController::Instance();
        auto* volume = base ? base->GetGameObject()->GetComponent<BoxCollider>() : nullptr;
        if (!volume) return true;
        // The base's presence volume, seen from above: its ground is where it stands.
        Bounds b = volume->GetBounds();
        return p.x >= b.Min().x && p.x <= b.Max().x && p.z >= b.Min().z && p.z <= b.Max().z;
    }
    void DisplayInfo(const std::string& phraseKey) override {
        CanvasController* hub = CanvasController::Instance();
        GameObject* window = hub ? hub->InfoWindow() : nullptr;
        if (auto* info = window ? window->GetComponent<InformationWindowController>() : nullptr)
            info->DisplayInfo(Localisation::Translate(phraseKey), false);
    }
};

const bool registered = [] {
    CraftingServices::Adventure().Install(std::make_unique<AdventureForCrafting>());
    return true;
}();

}  // namespace
}  // namespace gn::game
