// The crafting window (costs paid from the chest's stock, locked and unlocked entries),
// schematic unlocking and the resources chest, with the resources' kinds kept across a
// save and a reload.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "CraftingKit.h"
#include "game/crafting/ResourcePicker.h"
#include "game/frame/Utilities.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;
using test::CraftingKit;
using test::Furniture;
using test::Record;

// Searches the kit's entries in order and gives null when no entry has the kind. The callers use
// the result unchecked, so a test may only ask for kinds the kit lays out.
CraftableItemPreview* EntryFor(CraftingKit& k, CraftableItems kind) {
    for (CraftableItemPreview* e : k.entries)
        if (e->Item()->ItemType() == kind) return e;
    return nullptr;
}

// Fires the click event itself instead of pressing the button. A locked entry therefore has to be
// turned away by the code that handles the click.
void Tap(CraftableItemPreview* entry) { entry->GetGameObject()->GetComponent<Button>()->onClick(); }

// The table takes the Desk to cost three wood, the Campfire two wood and one stone, and the tent
// nothing. The fourth case is the one that proves all or nothing: with 4 wood and no stone the
// wood part could be paid, yet all 4 must remain. A version that paid resource by resource would
// leave 2.
TEST(CraftingWindow, CraftingPaysTheWholeCostOrNothing) {
    struct Case {
        const char* what;
        CraftableItems kind;
        int wood, stone;
        bool crafted;
        int woodLeft, stoneLeft;
    };
    const Case cases[] = {
        {"three wood with exactly three wood", CraftableItems::Desk, 3, 0, true, 0, 0},
        {"three wood with more", CraftableItems::Desk, 5, 2, true, 2, 2},
        {"three wood with two", CraftableItems::Desk, 2, 0, false, 2, 0},
        {"wood and stone with wood but no stone", CraftableItems::Campfire, 4, 0, false, 4, 0},
        {"wood and stone with both", CraftableItems::Campfire, 2, 1, true, 0, 0},
        {"a free piece with nothing", CraftableItems::TentGreen, 0, 0, true, 0, 0},
        {"no units of a resource never stored", CraftableItems::Mattress, 0, 0, true, 0, 0},
    };
    for (const Case& c : cases) {
        // Each case gets its own world and kit, so stock, unlocks and the piece in hands do not
        // run on into the next. The world is declared first and so outlives the kit built on it.
        HeadlessWorld w;
        gn::test::TestAssets assets;
        CraftingKit k(w, assets);
        RPGPlayerData::Instance()->UnlockedCraftableItems()->Add(CraftableItems::Desk);
        k.SetStock(CraftingResources::Wood, c.wood);
        // Zero stone is left unset rather than stored as 0, so these cases also cover a resource
        // with no entry in the stock. Both the cost check and the amount query must read that as
        // none.
        if (c.stone) k.SetStock(CraftingResources::Stone, c.stone);
        // The stock has to be set before this, because the wood counter is read straight after
        // opening with no further refresh.
        k.window->GetGameObject()->SetActive(true);
        EXPECT_EQ(k.window->ownedWoodCounter->GetText(), std::to_string(c.wood)) << c.what;
        Tap(EntryFor(k, c.kind));
        // Records are compared by address, so Furniture must give the same record for a kind each
        // time. The test stops here on a failure, since the crafting checks below mean nothing
        // without a selection.
        ASSERT_EQ(k.window->CurrentlySelectedItem(), Furniture(c.kind)) << c.what;
        EXPECT_EQ(k.window->TryUsingItem(), c.crafted) << c.what;
        EXPECT_EQ(Utilities::GetResourcesAmount(CraftingResources::Wood), c.woodLeft) << c.what;
        EXPECT_EQ(Utilities::GetResourcesAmount(CraftingResources::Stone), c.stoneLeft) << c.what;
        GameObject* current = k.crafting->CurrentCraftedItem();
        EXPECT_EQ(current != nullptr, c.crafted) << c.what;
        if (c.crafted) {
            EXPECT_EQ(current->GetComponent<CraftedItemController>()->ItemType(), c.kind) << c.what;
            EXPECT_FALSE(k.window->GetGameObject()->ActiveSelf()) << "crafting closes the window: " << c.what;
        } else {
            EXPECT_EQ(k.window->CurrentlySelectedItem(), Furniture(c.kind)) << "the selection stays: " << c.what;
        }
    }
}

TEST(CraftingWindow, ANewAdventureShowsTheSixStartingPiecesAndLockedOnesCannotBeChosen) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    CraftingKit k(w, assets);
    k.window->GetGameObject()->SetActive(true);
    std::vector<CraftableItems> unlocked;
    // The cost group and the locked message are opposites: an entry shows exactly one of them, and
    // the tint of its picture follows the same flag.
    for (CraftableItemPreview* e : k.entries) {
        if (!e->IsLocked()) unlocked.push_back(e->Item()->ItemType());
        EXPECT_EQ(e->itemCostGroup->ActiveSelf(), !e->IsLocked());
        EXPECT_EQ(e->lockedItemMessage->ActiveSelf(), e->IsLocked());
        EXPECT_EQ(e->itemImage->color, e->IsLocked() ? e->lockedItemColor : Color::White());
    }
    // The vectors are compared in the order of the entries, so the check fails on a missing piece,
    // an extra one or a changed order.
    EXPECT_EQ(unlocked, (std::vector{CraftableItems::CampSeatBlue, CraftableItems::BarrelGreen, CraftableItems::Campfire,
                                     CraftableItems::Desk, CraftableItems::Mattress, CraftableItems::TentGreen}));
    Tap(EntryFor(k, CraftableItems::Fridge));
    EXPECT_EQ(k.window->CurrentlySelectedItem(), nullptr) << "a locked entry is not selected";
    EXPECT_FALSE(k.window->TryUsingItem()) << "nothing selected, nothing crafted";
    // A cost line for a resource shows its number; a resource not needed hides its line.
    CraftableItemPreview* fire = EntryFor(k, CraftableItems::Campfire);
    EXPECT_EQ(fire->woodCost->GetText(), "2");
    // The label's parent is the whole cost line, so that is the object whose active state tells
    // whether the line shows.
    EXPECT_TRUE(fire->stoneCost->GetTransform()->Parent()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(EntryFor(k, CraftableItems::Desk)->stoneCost->GetTransform()->Parent()->GetGameObject()->ActiveSelf());
    // Closing forgets the selection; an unlock made meanwhile shows at the next opening.
    Tap(EntryFor(k, CraftableItems::Desk));
    k.window->closeButton->onClick();
    EXPECT_EQ(k.window->CurrentlySelectedItem(), nullptr);
    // The window is closed at this point, so the entry can only pick up the new unlock when the
    // window is activated again.
    RPGPlayerData::Instance()->UnlockedCraftableItems()->Add(CraftableItems::Fridge);
    k.window->GetGameObject()->SetActive(true);
    EXPECT_FALSE(EntryFor(k, CraftableItems::Fridge)->IsLocked());
}

// Six wood would pay for the Desk twice over, so the refusal can only come from the tent in hands.
// The check on the hands must come before payment: otherwise 3 wood would go, and the carried
// piece could be replaced by the new one.
TEST(CraftingWindow, NothingIsPaidWhileAPieceIsInHands) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    CraftingKit k(w, assets);
    k.SetStock(CraftingResources::Wood, 6);
    GameObject* carried = k.Craft(CraftableItems::TentGreen);
    k.window->GetGameObject()->SetActive(true);
    Tap(EntryFor(k, CraftableItems::Desk));
    EXPECT_FALSE(k.window->TryUsingItem());
    EXPECT_EQ(Utilities::GetResourcesAmount(CraftingResources::Wood), 6);
    EXPECT_EQ(k.crafting->CurrentCraftedItem(), carried);
}

TEST(SchematicUnlockWindow, ADrawUnlocksANewPieceOnceAndAKnownOneChangesNothing) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    CraftingKit k(w, assets);
    // A catalogue far shorter than the enumeration: every draw stays inside it.
    k.crafting->allCraftableItems = {Furniture(CraftableItems::Phonograph)};
    // This refers to the player's live list, while the next line takes a copy. With two references
    // the counts and the later comparison would always agree and prove nothing.
    auto& unlocked = *RPGPlayerData::Instance()->UnlockedCraftableItems();
    SavedList<CraftableItems> before = unlocked;
    // Activating the window is what makes the draw. With a single record in the catalogue, the
    // random choice has only one outcome.
    k.schematic->GetGameObject()->SetActive(true);
    EXPECT_EQ(k.schematic->LastDrawn(), Furniture(CraftableItems::Phonograph));
    EXPECT_TRUE(k.schematic->LastWasNew());
    EXPECT_EQ(k.schematic->unlockedItemStatus->PhraseKey(), "unlockItemNew");
    EXPECT_EQ(unlocked.Count(), before.Count() + 1);
    // A new unlock goes to the end of the list, so the pieces known before keep their places.
    EXPECT_EQ(unlocked[unlocked.Count() - 1], CraftableItems::Phonograph);
    k.schematic->okButton->onClick();
    EXPECT_FALSE(k.schematic->GetGameObject()->ActiveSelf());
    SavedList<CraftableItems> after = unlocked;
    // Opening again repeats the draw with the same outcome, now for a piece already in the list.
    k.schematic->GetGameObject()->SetActive(true);
    EXPECT_FALSE(k.schematic->LastWasNew());
    EXPECT_EQ(k.schematic->unlockedItemStatus->PhraseKey(), "unlockItemOld");
    EXPECT_EQ(unlocked, after) << "a known piece is spent without effect";
}

TEST(SchematicUnlockWindow, DrawsReachEveryPieceOfTheWholeCatalogue) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    CraftingKit k(w, assets);
    std::set<const CraftableItem*> seen;
    // Enough draws that a miss is not bad luck. With 100 equally likely pieces, the chance of
    // never drawing a given one in 2000 tries is 0.99 to the power 2000, about two in a thousand
    // million.
    for (int i = 0; i < 2000; ++i) {
        k.schematic->UnlockRandomSchematic();
        seen.insert(k.schematic->LastDrawn());
    }
    EXPECT_EQ(seen.size(), k.crafting->AllCraftableItems().size());
    // The starting pieces are drawn again too, so a repeat that was added twice would push the
    // count above the number of kinds.
    EXPECT_EQ(RPGPlayerData::Instance()->UnlockedCraftableItems()->Count(), EnumCount<CraftableItems>());
}

TEST(ResourcesChest, OpeningStoresEveryResourceItemOneUnitEach) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    CraftingKit k(w, assets);
    // A reference to the bag itself: the assignments below replace what the player carries, and
    // the later comparisons see what the chest took out.
    auto& items = k.a.rig.stats->Items();
    items = {Record("Wood"), Record("Can"), Record("Wood")};
    k.chest->GetGameObject()->SetActive(true);
    EXPECT_EQ(items, (std::vector{Record("Can")}));
    EXPECT_EQ(Utilities::GetResourcesAmount(CraftingResources::Wood), 2);
    // The counter must be written after the bag has been emptied into the stock; filled in earlier
    // it would still lack the two new units.
    EXPECT_EQ(k.chest->woodCounter->GetText(), "2");
    EXPECT_TRUE(k.info->GetGameObject()->ActiveSelf()) << "the message is shown";
    EXPECT_EQ(k.info->CurrentText(), "Stored");
    EXPECT_EQ(Time::timeScale, 1.0f) << "without stopping time";
    k.chest->okButton->onClick();
    k.info->DismissMessage();

    // The first stone of the adventure makes its entry; nothing to store shows no message.
    EXPECT_EQ(Utilities::GetResourcesAmount(CraftingResources::Stone), 0);
    items = {Record("Stone"), Record("MedKit"), Record("Wood"), Record("Stone"), Record("Stone")};
    // Three stones and one wood make the 4 returned, and the MedKit is passed over. The wood adds
    // to the 2 stored before, giving 3.
    EXPECT_EQ(k.chest->TryCollectingResources(), 4);
    EXPECT_EQ(items, (std::vector{Record("MedKit")}));
    EXPECT_EQ(Utilities::GetResourcesAmount(CraftingResources::Stone), 3);
    EXPECT_EQ(Utilities::GetResourcesAmount(CraftingResources::Wood), 3);
    // Counts the entries as well as the amount, because three separate entries of one stone could
    // go unnoticed in a total.
    int stoneEntries = 0;
    for (const CraftingMaterialCost& c : *RPGPlayerData::Instance()->GetCraftingResources())
        stoneEntries += c.ResourceType() == CraftingResources::Stone;
    EXPECT_EQ(stoneEntries, 1) << "never a second entry for a resource";
    k.info->DismissMessage();
    EXPECT_EQ(k.chest->TryCollectingResources(), 0);
    EXPECT_FALSE(k.info->GetGameObject()->ActiveSelf());
}

// The first world saves and ends inside its own block before the second starts, so the two never
// live together. The assets are declared outside and serve both.
TEST(ResourcesChest, ResourcesCarriedOverASaveStillStoreAsTheirOwnKind) {
    gn::test::TestAssets assets;
    std::string dataDir;
    {
        HeadlessWorld w;
        CraftingKit k(w, assets);
        k.a.rig.stats->Items() = {Record("Stone"), Record("Can"), Record("Wood"), Record("Stone")};
        ASSERT_TRUE(k.a.save->SaveGameToFile());
        dataDir = w.DataDir();
        // The copy is taken while the first world still exists, so the second half does not depend
        // on that world's folder outlasting it.
        std::filesystem::copy(dataDir, dataDir + "-kept", std::filesystem::copy_options::recursive);
    }
    HeadlessWorld w;
    // The files must be in place before the kit is built, as nothing later in the test asks for a
    // load. The second bag is never filled by hand, so what the chest stores can only come from
    // the save.
    test::CarryDataDirectory(dataDir + "-kept", w.DataDir());
    std::filesystem::remove_all(dataDir + "-kept");
    CraftingKit k(w, assets);
    k.chest->GetGameObject()->SetActive(true);
    EXPECT_EQ(Utilities::GetResourcesAmount(CraftingResources::Stone), 2);
    EXPECT_EQ(Utilities::GetResourcesAmount(CraftingResources::Wood), 1);
    EXPECT_EQ(k.a.rig.stats->Items(), (std::vector{Record("Can")}));
}

TEST(ResourcePicker, APickupGoesIntoTheBagOnlyWhenThereIsRoom) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    CraftingKit k(w, assets);
    GameObject* g = w.Create("WoodPickup");
    auto* picker = g->AddComponent<ResourcePicker>();
    picker->itemToPickup = Record("Wood");
    auto& items = k.a.rig.stats->Items();
    // Strength 1: two items fit.
    items = {Record("Can"), Record("Can")};
    // The bag holds two items per point of strength and is full here. The picker must check for
    // room before it hides the pickup, or the item would be lost.
    picker->Interact();
    EXPECT_EQ(items.size(), 2u);
    EXPECT_TRUE(g->ActiveSelf()) << "a full bag leaves the pickup where it is";
    items = {Record("Can")};
    picker->Interact();
    // The new item joins at the end, behind what was already carried.
    EXPECT_EQ(items, (std::vector{Record("Can"), Record("Wood")}));
    EXPECT_FALSE(g->ActiveSelf());
}

}  // namespace
}  // namespace gn::game
