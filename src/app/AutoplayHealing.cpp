/*
 * Heals through the inventory window, one tap per step, as a small state machine driven by Step.
 * Idle opens the window when hearts are missing and the bag holds something that heals, Opened
 * selects a slot, Selected presses Use, and Used checks the result and closes. Each pass uses at
 * most one item; a player still hurt starts another from Idle.
 */
#include "app/AutoplayHealing.h"

#include "game/arena/CanvasController.h"
#include "game/crafting/EquipmentItem.h"
#include "game/crafting/EquipmentWindowController.h"
#include "game/frame/MiscItem.h"
#include "game/player/EasyStats.h"
#include "game/player/TPPlayer.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"

namespace gn::app {
namespace {

using namespace gn::game;

// Frames between two taps, as a person's hand moves.
constexpr int kTapFrames = 12;

bool Heals(const MiscItem* item, bool badlyHurt) {
    if (!item) return false;
    Items kind = item->ItemType();
    if (kind == Items::CannedFood) return true;
    return badlyHurt && (kind == Items::MedKit || kind == Items::FishPizza);
}

EquipmentWindowController* Window(CanvasController* hub) {
    GameObject* w = hub ? hub->inventoryWindow.Get() : nullptr;
    return w ? w->GetComponent<EquipmentWindowController>() : nullptr;
}

}  // namespace

bool AutoplayHealing::Step(TPPlayer* player, const Tap& tap) {
    EasyStats* stats = player ? player->Stats() : nullptr;
    CanvasController* hub = CanvasController::Instance();
    EquipmentWindowController* window = Window(hub);
    if (!stats || !window || !tap) return false;
    int missing = stats->MaxPlayerHealth() - stats->GetPlayerHealth();
    bool badlyHurt = missing >= 2;
    auto press = [&](Button* b) { return b && b->GetGameObject()->ActiveInHierarchy() && tap(b); };
    auto close = [&] {
        // If the button is hidden or the tap is refused, the window is closed directly, so Idle is
        // not entered with it left to the button.
        if (!press(window->closeButton.Get())) window->CloseInventory();
        phase_ = Phase::Idle;
    };
    // Once a pass has begun, eleven calls only hold the frame and the twelfth acts. Idle does not
    // wait.
    if (phase_ != Phase::Idle && ++waited_ < kTapFrames) return true;
    waited_ = 0;
    switch (phase_) {
        case Phase::Idle: {
            if (missing <= 0 || stats->GetPlayerHealth() <= 0) return false;
            bool carried = false;
            for (const MiscItem* item : stats->Items()) carried = carried || Heals(item, badlyHurt);
            if (!carried) return false;
            heartsBefore_ = stats->GetPlayerHealth();
            hub->OpenInventoryWindow();
            phase_ = Phase::Opened;
            return true;
        }
        case Phase::Opened: {
            // The medical kit first when badly hurt, else a can.
            EquipmentItem* pick = nullptr;
            for (const auto& slot : window->ownedItemsList) {
                EquipmentItem* s = slot.Get();
                if (!s || !s->GetGameObject()->ActiveInHierarchy() || !Heals(s->Item(), badlyHurt)) continue;
                // The first match is taken, and a later kit or pizza replaces it while a later can
                // does not: can, kit, can ends on the kit.
                if (!pick || s->Item()->ItemType() != Items::CannedFood) pick = s;
            }
            if (!pick || !press(pick->GetComponent<Button>())) {
                close();
                return true;
            }
            phase_ = Phase::Selected;
            return true;
        }
        case Phase::Selected:
            press(window->useItemButton.Get());
            phase_ = Phase::Used;
            return true;
        case Phase::Used:
            // The result of pressing Use is not looked at, so a rise above the hearts noted in
            // Idle is what counts as a healing.
            if (stats->GetPlayerHealth() > heartsBefore_) {
                ++used_;
                Log::Info("autoplay: healed in the base, hearts {} -> {}", heartsBefore_, stats->GetPlayerHealth());
            }
            close();
            return true;
    }
    return false;
}

}  // namespace gn::app
