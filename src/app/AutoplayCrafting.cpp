/*
 * Runs the bot's chores in the base, one frame per call: Steer either presses buttons in whichever
 * window is open or fills in the keys for walking, turning and using. Open windows come before
 * walking, and a piece in hands comes before the chest. Progress is kept in member flags that
 * start afresh when the night counter changes, while spot_ and placed_ carry over, so the rows of
 * spots fill up across nights. Once doneTonight_ is set, Steer hands the frame back until the next
 * night, except to close an inspection window.
 */
#include "app/AutoplayCrafting.h"

#include <cmath>

#include "game/adventure/InformationWindowController.h"
#include "game/adventure/ItemPickup.h"
#include "game/adventure/RPGameController.h"
#include "game/arena/CanvasController.h"
#include "game/crafting/CraftableItemPreview.h"
#include "game/crafting/CraftedItemController.h"
#include "game/crafting/CraftingController.h"
#include "game/crafting/CraftingWindowController.h"
#include "game/crafting/ItemInspectionWindow.h"
#include "game/crafting/ResourcesChestController.h"
#include "game/crafting/ResourcesChestInteraction.h"
#include "game/crafting/ResourcePicker.h"
#include "game/frame/CraftableItem.h"
#include "game/frame/MiscItemResource.h"
#include "game/frame/RPGPlayerData.h"
#include "game/frame/Utilities.h"
#include "game/player/EasyStats.h"
#include "game/player/PlayerInputController.h"
#include "game/player/TPPlayer.h"
#include "platform/Log.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMesh.h"
#include "platform/ui/Button.h"

namespace gn::app {
namespace {

using namespace gn::game;

// Where the base keeps its furniture: the free ground east of the yard, walked in rows.
constexpr int kSpotColumns = 4;
constexpr float kSpotStep = 2.6f;
const Vector3 kFirstSpot{-30.5f, 0.0f, 166.0f};
constexpr size_t kSpots = 20;
// A chore that takes longer than this is given up for the night.
constexpr int kGiveUpFrames = 60 * 40;



// Columns run along x and rows along z. Spot 6 is column 2, row 1: x = -30.5 + 5.2 = -25.3 and z =
// 166 + 2.6 = 168.6.
Vector3 Spot(size_t i) {
    return kFirstSpot + Vector3((i % kSpotColumns) * kSpotStep, 0.0f, (i / kSpotColumns) * kSpotStep);
}

// A missing window, a closed one and one without a T all come back as null, so callers need a
// single test.
template <class T>
T* OpenWindow(GameObject* window) {
    return window && window->ActiveInHierarchy() ? window->GetComponent<T>() : nullptr;
}

void Press(const Ref<Button>& b) {
    if (Button* button = b.Get()) button->onClick();
}

// Being the current crafted item is not enough: the piece must also report itself picked up. One
// that has been put down therefore reads as null, which is how Steer notices that a placement
// worked.
GameObject* Carried() {
    CraftingController* crafting = CraftingController::Instance();
    GameObject* current = crafting ? crafting->CurrentCraftedItem() : nullptr;
    auto* piece = current ? current->GetComponent<CraftedItemController>() : nullptr;
    return piece && piece->IsPickedUp() ? current : nullptr;
}

}  // namespace

void AutoplayCrafting::ForEachResourcePickup(const Vector3& me, const std::function<void(GameObject*)>& consider) {
    Player* player = Player::Instance();
    if (!player || !player->Stats() || !player->Stats()->CanPickupItem()) return;
    constexpr float kStepAside = 22.0f;
    auto near = [&](GameObject* g) { return Vec3::Distance(Flat(me), Flat(g->GetTransform()->Position())) < kStepAside; };
    // Item pickups lie about with all kinds of loot, so their data must be a resource; a
    // ResourcePicker needs only to be near.
    for (ItemPickup* p : FindObjectsOfType<ItemPickup>())
        if (p->itemData && p->itemData->Type().IsA(MiscItemResource::StaticType()) && near(p->GetGameObject()))
            consider(p->GetGameObject());
    for (ResourcePicker* p : FindObjectsOfType<ResourcePicker>())
        if (near(p->GetGameObject())) consider(p->GetGameObject());
}

bool AutoplayCrafting::HasResources() const {
    Player* p = Player::Instance();
    if (!p || !p->Stats()) return false;
    for (const MiscItem* item : p->Stats()->Items())
        if (item && item->Type().IsA(MiscItemResource::StaticType())) return true;
    return false;
}

// True means path_ has no further corner to give, which counts as arrival. Turning and walking
// overlap: at a yaw of 60 the bot only turns, at 20 it turns while walking, at 3 it only walks.
bool AutoplayCrafting::WalkTo(const Vector3& me, const Vector3& forward, const Vector3& target,
                              std::set<std::string>& keys) {
    const Vector3* corner = path_.Next(me, target);
    if (!corner) return true;
    Vector3 towards = Flat(*corner - me);
    float yaw = YawTo(forward, towards);
    if (std::abs(yaw) > 5.0f) keys.insert(yaw > 0 ? "right" : "left");
    if (std::abs(yaw) < 40.0f) keys.insert("w");
    return false;
}

bool AutoplayCrafting::Steer(TPPlayer* player, bool atHome, std::set<std::string>& keys) {
    CanvasController* hub = CanvasController::Instance();
    if (!player || !hub || !CraftingController::Instance()) return false;
    // A stray use on a piece walked past: Cancel, as a person would.
    if (auto* inspection = OpenWindow<ItemInspectionWindow>(hub->ItemInspectionWindow())) {
        // Handled ahead of the night and home checks, so this window is closed outside the base
        // and after the chores are done as well.
        Press(inspection->cancelButton);
        return true;
    }
    const RPGameController* nights = RPGameController::Instance();
    int night = nights ? nights->NightsPassed() : 0;
    // night_ starts at -1, so the first call resets too. spot_ is left alone because the spots
    // before it were filled or refused.
    if (night != night_) {
        night_ = night;
        doneTonight_ = craftedTonight_ = chestSeen_ = false;
        busyFrames_ = 0;
    }
    if (!atHome || doneTonight_) return false;
    // Only frames at home with chores pending are counted, those spent in windows included. The
    // limit is 60 * 40 = 2400 frames, 40 seconds at 60 frames a second.
    if (++busyFrames_ > kGiveUpFrames) {
        Log::Info("autoplay: gave up on the base's chores for tonight");
        doneTonight_ = true;
        return false;
    }
    // Messages first (the chest's "put away"): OK.
    if (auto* info = OpenWindow<InformationWindowController>(hub->InfoWindow())) {
        Press(info->okButton);
        return true;
    }
    if (auto* chest = OpenWindow<ResourcesChestController>(hub->resourcesChest.Get())) {
        if (!chestSeen_) {
            chestSeen_ = true;
            Log::Info("autoplay: the chest holds {} junk, {} cloth, {} wood, {} electronic parts, {} stone",
                      Utilities::GetResourcesAmount(CraftingResources::Junk),
                      Utilities::GetResourcesAmount(CraftingResources::Cloth),
                      Utilities::GetResourcesAmount(CraftingResources::Wood),
                      Utilities::GetResourcesAmount(CraftingResources::ElectronicPart),
                      Utilities::GetResourcesAmount(CraftingResources::Stone));
        }
        // Stored on opening. Something to build from the stock: to the workbench.
        bool affordable = false;
        // The previews are read from the crafting window directly, not through OpenWindow, because
        // it need not be open while the chest is.
        if (auto* window = hub->craftingWindow.Get() ? hub->craftingWindow->GetComponent<CraftingWindowController>() : nullptr)
            for (const auto& e : window->currentlyAvailableItemsPreviews) {
                const CraftableItem* item = e ? e->Item() : nullptr;
                RPGPlayerData* r = RPGPlayerData::Instance();
                bool unlocked = item && r && r->UnlockedCraftableItems() && r->UnlockedCraftableItems()->Contains(item->ItemType());
                affordable = affordable || (unlocked && CraftingWindowController::HasEnoughResources(item));
            }
        // The workbench is worth opening only with empty hands and nothing crafted yet tonight.
        // Otherwise OK is pressed, and the night's chores end there unless a carried piece still
        // has to be put down.
        if (affordable && !craftedTonight_ && !Carried())
            Press(chest->workbenchButton);
        else {
            Press(chest->okButton);
            if (!Carried()) doneTonight_ = true;
        }
        return true;
    }
    if (auto* window = OpenWindow<CraftingWindowController>(hub->craftingWindow.Get())) {
        for (const auto& e : window->currentlyAvailableItemsPreviews) {
            CraftableItemPreview* entry = e.Get();
            // The first entry that is unlocked and paid for is selected and used, then the loop
            // stops, which keeps it to one piece.
            if (!entry || entry->IsLocked() || !CraftingWindowController::HasEnoughResources(entry->Item())) continue;
            if (Button* b = entry->GetGameObject()->GetComponent<Button>()) b->onClick();
            Press(window->useItemButton);
            break;
        }
        // The window itself tells whether crafting worked. Still active means no entry qualified
        // or the press had no effect, so it is closed and the night ends; otherwise the piece in
        // hands sets craftedTonight_, which blocks a second one.
        if (window->GetGameObject()->ActiveSelf()) {
            Press(window->closeButton);
            doneTonight_ = true;
        } else if (GameObject* piece = Carried()) {
            craftedTonight_ = true;
            Log::Info("autoplay: crafted a {}", EnumName(piece->GetComponent<CraftedItemController>()->ItemType()));
        }
        return true;
    }

    const Vector3 me = player->GetTransform()->Position();
    const Vector3 forward = Flat(player->GetTransform()->Forward());
    CraftingController* crafting = CraftingController::Instance();
    if (Carried()) {
        // To the next free spot, where the piece (held in front) would stand on it.
        if (spot_ >= kSpots) {
            Log::Info("autoplay: no free spot for the crafted piece; it stays in hands");
            doneTonight_ = true;
            return false;
        }
        Vector3 spot = Spot(spot_);
        // The piece is put down facing +z, so the bot stands short of the spot by the holding
        // distance. With a distance of 1, spot 0 at z = 166 is served from z = 165.
        Vector3 stand = spot - Vector3(0.0f, 0.0f, crafting->HoldDistanceFor(Carried()));
        if (!WalkTo(me, forward, stand, keys)) {
            // A tap counts only for the place where it was made, so having to walk again forgets
            // it.
            tapped_ = false;
            return true;
        }
        float yaw = YawTo(forward, {0.0f, 0.0f, 1.0f});
        // Only a turn key goes out here, without "w", so the bot lines up without leaving the
        // standing point.
        if (std::abs(yaw) > 4.0f) {
            keys.insert(yaw > 0 ? "right" : "left");
            return true;
        }
        if (tapped_) {
            // Still in hands after a tap: that spot is taken; the next one.
            tapped_ = false;
            ++spot_;
            return true;
        }
        // The tap is judged on a later call. If the piece is still carried, the check above moves
        // on to the next spot; if the hands are empty, the tapped_ branch below counts it as
        // placed.
        keys.insert("f");
        tapped_ = true;
        return true;
    }
    // Reached only with empty hands, so a pending tap means the piece was let go. spot_ moves on,
    // and the next piece goes to the following spot.
    if (tapped_) {
        tapped_ = false;
        ++placed_;
        ++spot_;
        Log::Info("autoplay: put a piece down in the base ({} so far)", placed_);
        doneTonight_ = true;
        return false;
    }
    // To the chest with what the bag holds, or with an eye on the stock.
    bool canBuild = false;
    if (!craftedTonight_)
        for (const CraftableItem* item : crafting->AllCraftableItems()) {
            RPGPlayerData* r = RPGPlayerData::Instance();
            if (item && r && r->UnlockedCraftableItems() && r->UnlockedCraftableItems()->Contains(item->ItemType()) &&
                CraftingWindowController::HasEnoughResources(item)) {
                canBuild = true;
                break;
            }
        }
    // With nothing to store and nothing to build, the walk to the chest is skipped. An empty bag
    // alone does not end the night while the stock pays for an unlocked piece.
    if (!HasResources() && !canBuild) {
        doneTonight_ = true;
        return false;
    }
    PlayerInputController* input = PlayerInputController::Instance();
    if (input && dynamic_cast<ResourcesChestInteraction*>(input->Interaction())) {
        // A tap: pressed one frame, let go the next.
        if (!usedLastFrame_) keys.insert("f");
        usedLastFrame_ = !usedLastFrame_;
        return true;
    }
    // Out of the chest's reach the alternation starts over, so the next offer is met with a press
    // at once.
    usedLastFrame_ = false;
    auto chests = FindObjectsOfType<ResourcesChestInteraction>();
    if (chests.empty()) {
        doneTonight_ = true;
        return false;
    }
    // Position and facing come from the parent when there is one, as the interaction may be a
    // child of the chest. The bot heads for a point 1.3 units against that forward direction.
    Transform* chest = chests.front()->GetTransform()->Parent() ? chests.front()->GetTransform()->Parent()
                                                                 : chests.front()->GetTransform();
    Vector3 front = chest->Position() - chest->Forward() * 1.3f;
    if (WalkTo(me, forward, front, keys)) {
        // At the chest but not offered: step in a little.
        keys.insert("w");
    }
    return true;
}

}  // namespace gn::app
