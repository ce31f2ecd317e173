#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/combat/WeaponEquipper.h"
#include "game/crafting/EquipmentItem.h"
#include "game/crafting/EquipmentWindowController.h"
#include "game/crafting/InventoryHotkey.h"
#include "platform/input/Input.h"
#include "game/progression/ProgressionKit.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"

namespace gn::game {
namespace {

using test::ProgressionWorld;

// Counts the requests to go to the base instead of carrying them out, so a test can tell one trip
// from none or two.
class Travel : public IAdventureTravel {
public:
    int moves = 0;
    void MovePlayerToBaseWithFade() override { ++moves; }
};

struct Kit : ProgressionWorld {
    EquipmentWindowController* window = nullptr;

    Kit() {
        window = hub->inventoryWindow->GetComponent<EquipmentWindowController>();
        // A schematic's window, so that using one shows on the hub.
        hub->schematicUnlockWindow = Ref<GameObject>(w.Create("SchematicUnlockWindow"));
        // Starts hidden, so finding it active later means that a schematic was used.
        hub->schematicUnlockWindow->SetActive(false);
    }
    // Appends straight to the bag with no check for room, which lets a test carry more than the
    // strength allows. An open window is not told about it.
    void Carry(std::initializer_list<const char*> kinds) {
        for (const char* k : kinds) Stats().Items().push_back(Item(k));
    }
    // Hides the window first so that every call is a real opening, even when it is already
    // showing. Without that, repeated calls could leave the slots with old contents.
    void Open() {
        hub->inventoryWindow->SetActive(false);
        hub->OpenInventoryWindow();
        w.Step();
    }
    // Skips empty references and counts active slots wherever they are, so it does not show that
    // they are the first ones. Tests that care about position look at a slot by index.
    int ShownSlots() {
        int n = 0;
        for (auto& s : window->ownedItemsList) n += s && s->GetGameObject()->ActiveSelf();
        return n;
    }
    EquipmentItem* Slot(int i) { return window->ownedItemsList[static_cast<size_t>(i)].Get(); }
    std::string Description() { return ProgressionWorld::TextOf(window->previewDescription); }
};

TEST(InventoryWindow, ShowsTheCarriedItemsTheFillAndTheMoney) {
    Kit k;
    k.record->strength = 4;
    k.Stats().SetMoney(37);
    k.Carry({"MedKit", "CannedFood", "EnergyDrink"});
    k.Open();
    ASSERT_NE(k.window, nullptr);
    EXPECT_EQ(k.ShownSlots(), 3);
    EXPECT_EQ(k.Slot(0)->Item(), ProgressionWorld::Item("MedKit"));
    EXPECT_EQ(k.Slot(2)->Item(), ProgressionWorld::Item("EnergyDrink"));
    EXPECT_TRUE(k.Slot(1)->itemImage->sprite) << "each slot shows its item's icon";
    // Strength 4 gives room for 8 items, hence three of eight.
    EXPECT_EQ(ProgressionWorld::TextOf(k.window->takenSpaceCounter), "3/8");
    EXPECT_EQ(ProgressionWorld::TextOf(k.window->ownedMoneyCounter), "37");
    EXPECT_EQ(k.window->CurrentlySelectedItem(), nullptr);
    EXPECT_EQ(ProgressionWorld::TextOf(k.window->previewName), "Details");
}

TEST(InventoryWindow, FramesPastTheCapacityLookLockedAndOpenWithStrength) {
    Kit k;
    // Frames and slots belong together by index, so the lists must be equally long.
    ASSERT_EQ(k.window->slotFrames.size(), k.window->ownedItemsList.size());
    auto locked = [&] {
        std::vector<bool> out;
        for (auto& f : k.window->slotFrames) {
            // The padlock is the frame's first child. A frame without children counts as open, and
            // the colour check then expects it to have the ordinary colour.
            bool padlock = !f->GetTransform()->Children().empty() &&
                           f->GetTransform()->Children()[0]->GetGameObject()->ActiveSelf();
            EXPECT_EQ(padlock, f->color == k.window->lockedSlotColor) << "the padlock goes with the darker frame";
            out.push_back(padlock);
        }
        return out;
    };
    // With strength 3 frames 0 to 5 are open and frame 6 is the first locked one; with 5 the first
    // locked one is frame 10. Going upwards on one kit shows that locks are lifted at the next
    // opening, not just set.
    for (int strength : {3, 5}) {
        k.record->strength = strength;
        k.Open();
        std::vector<bool> l = locked();
        for (size_t i = 0; i < l.size(); ++i)
            EXPECT_EQ(l[i], static_cast<int>(i) >= 2 * strength) << "strength " << strength << ", frame " << i;
    }
}

TEST(InventoryWindow, MoreItemsThanSlotsFillEverySlotAndLoseNothing) {
    Kit k;
    size_t slots = k.window->ownedItemsList.size();
    for (size_t i = 0; i < slots + 3; ++i) k.Carry({"Resources"});
    k.Open();
    EXPECT_EQ(k.ShownSlots(), static_cast<int>(slots));
    // The three items without a slot stay in the bag: filling the slots must not trim the list.
    EXPECT_EQ(k.Stats().Items().size(), slots + 3);
}

TEST(InventoryWindow, SelectingShowsTheIconAndDescriptionInTheLanguage) {
    Kit k;
    k.Carry({"FishPizza"});
    k.Open();
    k.Slot(0)->GetComponent<Button>()->Press();
    EXPECT_EQ(k.window->CurrentlySelectedItem(), ProgressionWorld::Item("FishPizza"));
    EXPECT_EQ(k.window->previewImage->sprite.Name(), "items/FishPizza");
    EXPECT_EQ(k.Description(), Localisation::Translate("ItemFishPizzaDescription"));
    EXPECT_EQ(ProgressionWorld::TextOf(k.window->previewName), "Details") << "the name line keeps its default";
    Localisation::SetLanguage("Polish");
    // The window stays open with its selection, so the description has to follow the language
    // without being opened or selected again.
    k.w.Step();
    EXPECT_EQ(k.Description(), Localisation::Translate("ItemFishPizzaDescription", "Polish"));
}

// Each row gives the health before, the maximum, and what must hold after one use. Canned food
// adds one, 2 to 3, but never passes the maximum, so 6 of 6 stays 6. Every row names all the
// effects, so an item that also set off another one's effect would fail.
TEST(InventoryWindow, UsingEachKindAppliesItsEffectAndConsumesIt) {
    struct Case {
        const char* kind;
        int health, maximum;
        int expectHealth;
        float expectSpeed;
        int expectMoves;
        bool expectSchematic;
    } cases[] = {
        {"CannedFood", 2, 6, 3, 1.0f, 0, false},
        {"CannedFood", 6, 6, 6, 1.0f, 0, false},  // at full health the can is still eaten
        {"FishPizza", 1, 6, 6, 1.0f, 0, false},
        {"MedKit", 2, 6, 6, 1.0f, 0, false},
        {"CraftingSchematic", 2, 6, 2, 1.0f, 0, true},
        {"EnergyDrink", 2, 6, 2, 2.0f, 0, false},
        {"SkateBoard", 2, 6, 2, 1.0f, 1, false},
        {"Resources", 2, 6, 2, 1.0f, 0, false},  // used here it is lost without effect
    };
    for (const Case& c : cases) {
        Kit k;
        auto travel = std::make_unique<Travel>();
        // The window's slot takes ownership on the next line. This pointer serves for reading the
        // count and is good until the Reset at the end of the round.
        Travel* t = travel.get();
        EquipmentWindowController::travel.Install(std::move(travel));
        // The maximum goes in first, so the health is set under the limit the row names and not
        // under the kit's own.
        k.Stats().SetMaxPlayerHealth(c.maximum);
        k.Stats().SetPlayerHealth(c.health);
        k.Carry({c.kind});
        k.Open();
        k.Slot(0)->GetComponent<Button>()->Press();
        k.window->useItemButton->Press();
        EXPECT_EQ(k.Stats().GetPlayerHealth(), c.expectHealth) << c.kind;
        EXPECT_FLOAT_EQ(GlobalVariables::movementSpeedMultiplier, c.expectSpeed) << c.kind;
        EXPECT_EQ(t->moves, c.expectMoves) << c.kind;
        EXPECT_EQ(k.hub->schematicUnlockWindow->ActiveSelf(), c.expectSchematic) << c.kind;
        EXPECT_TRUE(k.Stats().Items().empty()) << c.kind;
        EXPECT_EQ(k.ShownSlots(), 0) << c.kind;
        EXPECT_EQ(k.window->CurrentlySelectedItem(), nullptr) << c.kind;
        // The fill text is rewritten after the use as well; 6 is the room at the strength the kit
        // starts with.
        EXPECT_EQ(ProgressionWorld::TextOf(k.window->takenSpaceCounter), "0/6") << c.kind;
        EquipmentWindowController::travel.Reset();
    }
}

TEST(InventoryWindow, ASecondUseDoesNothingAndTheTwinStaysInTheFirstSlot) {
    Kit k;
    k.Stats().SetMaxPlayerHealth(6);
    k.Stats().SetPlayerHealth(1);
    k.Carry({"MedKit", "MedKit"});
    k.Open();
    // Chooses the second of two equal items. Whichever of them is taken out, the one left must
    // move to slot 0 and no gap may show.
    k.Slot(1)->GetComponent<Button>()->Press();
    k.window->useItemButton->Press();
    EXPECT_EQ(k.Stats().GetPlayerHealth(), 6);
    ASSERT_EQ(k.Stats().Items().size(), 1u);
    EXPECT_EQ(k.ShownSlots(), 1);
    EXPECT_EQ(k.Slot(0)->Item(), ProgressionWorld::Item("MedKit"));
    EXPECT_EQ(k.window->previewImage->sprite, k.window->defaultPreviewImage);
    // Lowered again so that another heal would be visible; at full health a second use would go
    // unnoticed.
    k.Stats().SetPlayerHealth(1);
    k.window->useItemButton->Press();
    EXPECT_EQ(k.Stats().GetPlayerHealth(), 1) << "nothing selected: no heal";
    EXPECT_EQ(k.Stats().Items().size(), 1u);
}

TEST(InventoryWindow, AnItemNoLongerCarriedIsNotUsedAndTheSelectionClears) {
    Kit k;
    k.Stats().SetMaxPlayerHealth(6);
    k.Stats().SetPlayerHealth(1);
    k.Carry({"MedKit"});
    k.Open();
    k.Slot(0)->GetComponent<Button>()->Press();
    k.Stats().Items().clear();  // gone meanwhile (the chest, a death)
    // The slot still shows the MedKit, so the bag has to be asked again at the moment of use.
    // Relying on the selection alone would heal for an item the player no longer has.
    EXPECT_FALSE(k.window->TryUsingItem());
    EXPECT_EQ(k.Stats().GetPlayerHealth(), 1);
    EXPECT_EQ(k.window->CurrentlySelectedItem(), nullptr);
    EXPECT_EQ(ProgressionWorld::TextOf(k.window->previewName), "Details");
}

TEST(InventoryWindow, AnEnergyDrinkTwiceInOneNightStaysAtDouble) {
    Kit k;
    k.Carry({"EnergyDrink", "EnergyDrink"});
    k.Open();
    for (int i = 0; i < 2; ++i) {
        // Slot 0 serves both rounds because the second drink moves up once the first is gone. It
        // has to be selected anew, as each use clears the selection.
        k.Slot(0)->GetComponent<Button>()->Press();
        k.window->useItemButton->Press();
    }
    // The multiplier is set to 2, not multiplied: doubling it twice would give 4. The second drink
    // is still used up.
    EXPECT_FLOAT_EQ(GlobalVariables::movementSpeedMultiplier, 2.0f);
    EXPECT_TRUE(k.Stats().Items().empty());
}

TEST(InventoryWindow, EachWeaponPressEquipsOnceHoweverOftenTheWindowOpened) {
    Kit k;
    k.record->unlockedWeapons.Add(Weapons::Shotgun);
    // If each opening connected the weapon buttons once more, a single press after three openings
    // would report three changes instead of one.
    for (int i = 0; i < 3; ++i) k.Open();
    int changes = 0;
    EventConnection c = Connect(WeaponEquipper::OnWeaponChanged, [&] { ++changes; });
    Button* shotgun = nullptr;
    Button* katana = nullptr;
    for (auto& b : k.window->weaponButtons) {
        // The buttons are found by object name, so their order in the list may change but their
        // names must match.
        if (b->GetGameObject()->Name() == "Shotgun") shotgun = b.Get();
        if (b->GetGameObject()->Name() == "Katana") katana = b.Get();
    }
    ASSERT_TRUE(shotgun && katana);
    EXPECT_TRUE(shotgun->IsInteractable());
    EXPECT_FALSE(katana->IsInteractable()) << "a locked weapon cannot be taken";
    shotgun->Press();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(k.equipper->CurrentWeapon(), Weapons::Shotgun);
    // Calls the method directly, so the state of the weapon's button plays no part here.
    k.window->EquipWeapon(Weapons::Minigun);
    EXPECT_EQ(k.equipper->CurrentWeapon(), Weapons::Minigun);
}

TEST(InventoryWindow, TheHubOpensItAndTheKeysWorkIt) {
    Kit k;
    k.Carry({"CannedFood"});
    k.hub->OpenInventoryWindow();
    k.w.Step();
    ASSERT_TRUE(k.hub->inventoryWindow->ActiveSelf());
    FocusNavigator& nav = FocusNavigator::Current();
    std::vector<Selectable*> candidates = nav.Candidates();
    bool slotReachable = false;
    // The slot must be among the candidates for focus, otherwise the keyboard and controller could
    // not reach it, though setting the focus by hand below would still work.
    for (Selectable* s : candidates) slotReachable |= s == k.Slot(0)->GetComponent<Button>();
    EXPECT_TRUE(slotReachable) << "a slot takes the focus";
    nav.SetFocus(k.Slot(0)->GetComponent<Button>());
    nav.Submit();
    EXPECT_EQ(k.window->CurrentlySelectedItem(), ProgressionWorld::Item("CannedFood"));
    // Back reports true when something took it; here that is the open window, which closes.
    EXPECT_TRUE(nav.Back());
    EXPECT_FALSE(k.hub->inventoryWindow->ActiveSelf());
    EXPECT_EQ(k.window->CurrentlySelectedItem(), nullptr) << "closing clears the selection";
}

TEST(InventoryWindow, TheKeyAndTheControllersBackButtonOpenAndCloseIt) {
    Kit k;
    for (bool key : {true, false}) {
        // The same key both opens and closes, so the first press must leave the window showing and
        // the second hidden. The button then starts from a closed window again.
        for (bool open : {true, false}) {
            if (key) Input::PressKey(InventoryHotkey::Key);
            else Input::ControllerButton(InventoryHotkey::ControllerButton, true);
            k.w.Step();
            // Released, with a step of its own, before the next round. A key still held would not
            // count as a new press, and the window would not toggle.
            if (key) Input::ReleaseKey(InventoryHotkey::Key);
            else Input::ControllerButton(InventoryHotkey::ControllerButton, false);
            k.w.Step();
            EXPECT_EQ(k.hub->inventoryWindow->ActiveSelf(), open) << (key ? "key" : "button");
        }
    }
    // Outside the adventure the key does nothing.
    GlobalVariables::GameMode = GameMode::Arena;
    Input::PressKey(InventoryHotkey::Key);
    k.w.Step();
    Input::ReleaseKey(InventoryHotkey::Key);
    // The loop above left the window closed, so finding it closed still shows that the press was
    // ignored.
    EXPECT_FALSE(k.hub->inventoryWindow->ActiveSelf());
}

}  // namespace
}  // namespace gn::game
