// Base furniture: crafting into the player's hands, putting down, selecting, moving and
// destroying, the placed furniture in the record and in the written file, the rebuild at
// exact poses after a reload, and where a piece may stand.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "CraftingKit.h"
#include "game/combat/BaseLayout.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationSystem.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;
using test::CraftingKit;
using test::Furniture;

// The tests use the result without a null check, so g has to carry a CraftedItemController. The
// prefabs that WriteFurniture writes declare one for each kind.
CraftedItemController* Piece(GameObject* g) { return g->GetComponent<CraftedItemController>(); }

// Reads three saved floats by index, so the entry needs a full position. The entry with two floats
// in the test of entries that cannot be rebuilt is never passed here.
Vector3 At(const CraftedPlacedItem& e) { return {e.PlacedPosition()[0], e.PlacedPosition()[1], e.PlacedPosition()[2]}; }

TEST(CraftingController, ACraftedPieceIsCarriedUntilPutDownAndThenRecordedOnce) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    CraftingKit k(w, assets);
    k.a.rig.object->GetTransform()->SetPosition({2, 0, 3});
    GameObject* desk = k.Craft(CraftableItems::Desk);
    ASSERT_NE(desk, nullptr);
    EXPECT_TRUE(Piece(desk)->IsPickedUp());
    EXPECT_EQ(k.crafting->CurrentCraftedItem(), desk);
    EXPECT_EQ(desk->GetTransform()->Parent(), k.a.rig.object->GetTransform()) << "it travels with the player";
    EXPECT_TRUE(k.Placed().Empty()) << "a carried piece has no entry";
    // Carried in front of the player, not inside the player.
    EXPECT_GT(Vec3::Distance(desk->GetTransform()->Position(), {2, 0, 3}), 1.0f);

    // PutDownAt also runs one frame, and the entry is written at the end of that frame. Reading
    // the record straight after PlaceItemDown, without the step, would be too early.
    ASSERT_TRUE(k.PutDownAt(desk, {5, 0, 4}, 90.0f));
    EXPECT_FALSE(Piece(desk)->IsPickedUp());
    EXPECT_EQ(desk->GetTransform()->Parent(), nullptr);
    EXPECT_EQ(k.crafting->CurrentCraftedItem(), nullptr);
    ASSERT_EQ(k.Placed().Count(), 1);
    const CraftedPlacedItem& e = k.Placed()[0];
    EXPECT_EQ(e.ItemType(), CraftableItems::Desk);
    // The position must match to the last bit, because removal without a link looks for an exact
    // position. The heading below gets a tolerance, as it goes through a quaternion and back to
    // degrees.
    EXPECT_EQ(At(e), desk->GetTransform()->Position());
    EXPECT_NEAR(e.PlacedRotation()[1], 90.0f, 1e-3f) << "it faces the way the player faced";
}

TEST(CraftingController, ASaveWhileCarryingWritesThePieceWhereItIsAndTheReloadPutsItThere) {
    // Declared outside the inner block so that it outlives the first world and serves both. The
    // block's end destroys the first kit and world before the second pair is made, which stands
    // for quitting and starting again.
    gn::test::TestAssets assets;
    std::string dataDir;
    Vector3 carriedAt;
    {
        HeadlessWorld w;
        CraftingKit k(w, assets);
        GameObject* barrel = k.Craft(CraftableItems::BarrelGreen);
        // Put down before the tent is crafted, so the barrel has index 0 in the written list and
        // the tent, still in hands, follows at index 1.
        k.PutDownAt(barrel, {-4, 0, 2});
        GameObject* tent = k.Craft(CraftableItems::TentGreen);
        // The tent is a child of the player and moves along, so its position is read only after
        // this move. The spot it was crafted at would be the wrong one to expect in the file.
        k.a.rig.object->GetTransform()->SetPosition({6, 0, -5});
        carriedAt = tent->GetTransform()->Position();
        ASSERT_TRUE(k.a.save->SaveGameToFile());
        auto stored = test::AdventureKit::Stored();
        ASSERT_TRUE(stored);
        ASSERT_EQ(stored->itemsInBase->Count(), 2) << "the piece in hands is in the file";
        EXPECT_EQ((*stored->itemsInBase)[1].ItemType(), CraftableItems::TentGreen);
        EXPECT_EQ(At((*stored->itemsInBase)[1]), carriedAt);
        EXPECT_EQ(k.Placed().Count(), 1) << "but not in the record in memory";
        EXPECT_TRUE(Piece(tent)->IsPickedUp());
        // A second save in the same state writes the same list, not a longer one.
        ASSERT_TRUE(k.a.save->SaveGameToFile());
        EXPECT_EQ(test::AdventureKit::Stored()->itemsInBase->Count(), 2);
        dataDir = w.DataDir();
        // Copied while the first world still exists, so the test does not depend on what becomes
        // of the data directory when that world is destroyed.
        std::filesystem::copy(dataDir, dataDir + "-kept", std::filesystem::copy_options::recursive);
    }
    HeadlessWorld w;
    // The files have to be in place before the kit is built, because its constructor begins the
    // game and the checks right after it expect the furniture to be loaded.
    test::CarryDataDirectory(dataDir + "-kept", w.DataDir());
    std::filesystem::remove_all(dataDir + "-kept");
    CraftingKit k(w, assets);
    EXPECT_TRUE(w.GetLog().Contains("LOADED ITEMS FROM SAVE"));
    auto pieces = FindObjectsOfType<CraftedItemController>();
    ASSERT_EQ(pieces.size(), 2u);
    // The record now counts the tent as well. In the first world it had no entry in memory, but
    // the file listed it, and after the reload it is a piece like the barrel.
    EXPECT_EQ(k.Placed().Count(), 2);
    for (CraftedItemController* p : pieces) {
        EXPECT_FALSE(p->IsPickedUp()) << "rebuilt pieces stand, none is carried";
        if (p->ItemType() == CraftableItems::TentGreen) {
            EXPECT_EQ(p->GetTransform()->Position(), carriedAt);
        }
    }
    EXPECT_EQ(k.crafting->CurrentCraftedItem(), nullptr);
}

TEST(CraftingController, EveryKindIsRebuiltAtItsExactPoseAndTheListIsLeftAsItWas) {
    gn::test::TestAssets assets;
    SavedList<CraftedPlacedItem> layout;
    // A fixed seed gives the same poses on each run, so a failure can be repeated.
    Random::InitState(7);
    // Adds one entry per kind in the order of the enumeration. The lookup by EnumValue further
    // down relies on this: the kind with value n must sit at index n of the layout.
    for (const auto& [name, kind] : EnumTraits<CraftableItems>::Values()) {
        CraftedPlacedItem e;
        e.SetItemType(kind);
        SavedList<float> p, r;
        // The base's ground is 40 by 30, so it ends at x 20 and z 15. Limits of 19 and 14 keep a
        // piece's origin at least a metre inside. The values in the braces are drawn from left to
        // right, as x, y and z.
        for (float v : {Random::Range(-19.0f, 19.0f), Random::Range(0.0f, 0.5f), Random::Range(-14.0f, 14.0f)}) p.Add(v);
        for (float v : {0.0f, Random::Range(0.0f, 359.0f), 0.0f}) r.Add(v);
        e.SetPlacedPosition(p);
        e.SetPlacedRotation(r);
        layout.Add(e);
    }
    std::string dataDir;
    {
        HeadlessWorld w;
        CraftingKit k(w, assets);
        // The layout goes straight into the record without crafting anything, so the save writes
        // poses that no piece in this world has touched. What stands after the reload can only
        // come from the file.
        RPGPlayerData::Instance()->ItemsInBase() = layout;
        ASSERT_TRUE(k.a.save->SaveGameToFile());
        dataDir = w.DataDir();
        std::filesystem::copy(dataDir, dataDir + "-kept", std::filesystem::copy_options::recursive);
    }
    HeadlessWorld w;
    test::CarryDataDirectory(dataDir + "-kept", w.DataDir());
    std::filesystem::remove_all(dataDir + "-kept");
    CraftingKit k(w, assets);
    // Compares the whole list, order and floats included. A rebuild that added its pieces as new
    // entries, or wrote back rounded poses, would show up here.
    EXPECT_EQ(k.Placed(), layout) << "rebuilding changes no entry";
    auto pieces = FindObjectsOfType<CraftedItemController>();
    ASSERT_EQ(pieces.size(), static_cast<size_t>(EnumCount<CraftableItems>()));
    for (CraftedItemController* p : pieces) {
        const CraftedPlacedItem& e = layout[EnumValue(p->ItemType())];
        EXPECT_EQ(p->GetTransform()->Position(), At(e)) << EnumName(p->ItemType());
        Quaternion want = Quat::Euler(e.PlacedRotation()[0], e.PlacedRotation()[1], e.PlacedRotation()[2]);
        // A quaternion and its negative are the same rotation, hence the absolute value. The dot
        // product is the cosine of half the angle between the two, so a limit of 1 - 1e-6 allows
        // about 0.16 degrees.
        EXPECT_GT(std::fabs(glm::dot(p->GetTransform()->Rotation(), want)), 1.0f - 1e-6f) << EnumName(p->ItemType());
    }
    // Each rebuilt piece still finds its own entry: removing all of them empties the list.
    for (CraftedItemController* p : pieces) k.crafting->RemoveItemFromBaseData(p->GetGameObject());
    EXPECT_TRUE(k.Placed().Empty());
}

TEST(CraftingController, EntriesThatCannotBeRebuiltAreLeftOutAndKeptInTheList) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    // Built without beginning the game, so that the catalogue can still be changed before anything
    // loads from it.
    CraftingKit k(w, assets, {.begin = false});
    // A catalogue without the desk.
    std::erase(k.crafting->allCraftableItems, Furniture(CraftableItems::Desk));
    k.a.Begin();
    SavedList<CraftedPlacedItem> list;
    // The desk's entry is complete, but its kind is no longer in the catalogue. The campfire is in
    // the catalogue, but its position has two floats instead of three. The lantern's entry is
    // sound.
    CraftedPlacedItem desk, shortOne, good;
    desk.SetItemType(CraftableItems::Desk);
    desk.SetPlacedPosition(SavedList<float>(std::vector<float>{1, 0, 1}));
    desk.SetPlacedRotation(SavedList<float>(std::vector<float>{0, 0, 0}));
    shortOne.SetItemType(CraftableItems::Campfire);
    shortOne.SetPlacedPosition(SavedList<float>(std::vector<float>{1, 0}));
    shortOne.SetPlacedRotation(SavedList<float>(std::vector<float>{0, 0, 0}));
    // The lantern takes over the desk's pose, so the kind alone makes the difference between an
    // entry that is rebuilt and one that is left out.
    good = desk;
    good.SetItemType(CraftableItems::Lantern);
    for (auto& e : {desk, shortOne, good}) list.Add(e);
    RPGPlayerData::Instance()->ItemsInBase() = list;
    // Called by hand because the game had already begun when the list was put into the record.
    k.crafting->LoadItemsFromSave();
    auto pieces = FindObjectsOfType<CraftedItemController>();
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0]->ItemType(), CraftableItems::Lantern);
    // One piece stands, yet three entries remain: leaving an entry out of the rebuild must not
    // drop it from the player's record.
    EXPECT_EQ(k.Placed(), list);
}

TEST(CraftingController, MovingAPieceLeavesOneEntryAtItsNewPlaceAtTheEnd) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    CraftingKit k(w, assets);
    GameObject* chair = k.Craft(CraftableItems::ChairBlue);
    k.PutDownAt(chair, {-6, 0, 0});
    GameObject* lamp = k.Craft(CraftableItems::Lantern);
    k.PutDownAt(lamp, {6, 0, 0});
    k.crafting->SelectCraftedItem(chair);
    // The chair has entry 0 and the lantern entry 1. Taking up the chair removes its entry, so the
    // lantern moves to index 0, and putting the chair down again appends it at index 1.
    k.crafting->MoveItem();
    EXPECT_TRUE(Piece(chair)->IsPickedUp());
    EXPECT_EQ(k.crafting->CurrentCraftedItem(), chair);
    ASSERT_EQ(k.Placed().Count(), 1);
    EXPECT_EQ(k.Placed()[0].ItemType(), CraftableItems::Lantern);
    // While the piece is carried the arrow is parked far below and outside the base instead of
    // staying over the spot the piece left.
    EXPECT_EQ(k.arrow->GetTransform()->Position(), Vector3(-100, -100, -100));
    k.PutDownAt(chair, {0, 0, 8});
    ASSERT_EQ(k.Placed().Count(), 2);
    EXPECT_EQ(k.Placed()[1].ItemType(), CraftableItems::ChairBlue);
    EXPECT_EQ(At(k.Placed()[1]), chair->GetTransform()->Position());
}

TEST(CraftingController, RemovalFollowsThePiecesOwnEntryEvenWhenItWasNudged) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    CraftingKit k(w, assets);
    // Both pieces are of the same kind, so the kind alone cannot tell their entries apart. Taking
    // the wrong one would leave an entry whose position differs from secondAt.
    GameObject* first = k.Craft(CraftableItems::BarrelRed);
    k.PutDownAt(first, {-6, 0, 0});
    GameObject* second = k.Craft(CraftableItems::BarrelRed);
    k.PutDownAt(second, {6, 0, 0});
    Vector3 secondAt = second->GetTransform()->Position();
    // Pushed a little after it was put down: its position no longer matches its entry.
    first->GetTransform()->SetPosition(first->GetTransform()->Position() + Vector3(0.013f, 0, -0.02f));
    k.crafting->SelectCraftedItem(first);
    k.crafting->DestroyItem();
    w.Step();
    ASSERT_EQ(k.Placed().Count(), 1) << "Destroy took the nudged piece's entry";
    EXPECT_EQ(At(k.Placed()[0]), secondAt);
    // Moving the other after a nudge leaves no duplicate either.
    second->GetTransform()->SetPosition(secondAt + Vector3(0.2f, 0, 0));
    k.crafting->SelectCraftedItem(second);
    // The piece is now 0.2 away from the position in its entry. A search by position would find
    // nothing to remove here, and putting the piece down would then leave two entries for one
    // barrel.
    k.crafting->MoveItem();
    k.PutDownAt(second, {0, 0, 6});
    EXPECT_EQ(k.Placed().Count(), 1);
}

TEST(CraftingController, WithoutALinkTheFirstExactMatchOfTheKindGoes) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    CraftingKit k(w, assets);
    // Builds an entry with no piece behind it. The record is filled with such entries, so nothing
    // links the piece that is removed later to one of them.
    auto entry = [](CraftableItems kind, Vector3 p) {
        CraftedPlacedItem e;
        e.SetItemType(kind);
        e.SetPlacedPosition(SavedList<float>(std::vector<float>{p.x, p.y, p.z}));
        e.SetPlacedRotation(SavedList<float>(std::vector<float>{0, 0, 0}));
        return e;
    };
    struct Case {
        const char* what;
        Vector3 pieceAt;
        CraftableItems kind;
        std::vector<int> left;  // indices of the original entries left
    };
    // The cases work on four entries: a lantern at (1, 0, 1), a desk at (3, 0, 1) and two equal
    // desks at (5, 0, 5). A desk at (5, 0, 5) must take exactly one of the equal pair, while 3.001
    // instead of 3 matches nothing, as there is no tolerance.
    const Case cases[] = {
        {"the entry at its exact position", {3, 0, 1}, CraftableItems::Desk, {0, 2, 3}},
        {"the first of two at the same position", {5, 0, 5}, CraftableItems::Desk, {0, 1, 3}},
        {"another kind at that position is not it", {1, 0, 1}, CraftableItems::Desk, {0, 1, 2, 3}},
        {"no entry at a position off by a little", {3.001f, 0, 1}, CraftableItems::Desk, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        std::vector<CraftedPlacedItem> original = {entry(CraftableItems::Lantern, {1, 0, 1}),
                                                   entry(CraftableItems::Desk, {3, 0, 1}),
                                                   entry(CraftableItems::Desk, {5, 0, 5}),
                                                   entry(CraftableItems::Desk, {5, 0, 5})};
        // Each case starts from the full list again, so a removal in one case cannot change the
        // result of the next.
        RPGPlayerData::Instance()->ItemsInBase() = SavedList<CraftedPlacedItem>(original);
        // Made directly from the template and not through CraftNewItem and PlaceItemDown, so the
        // piece never gets an entry of its own. Removal has to fall back on the kind and the exact
        // position.
        GameObject* piece = Instantiate(Furniture(c.kind)->ItemTemplate(), c.pieceAt, Quat::identity);
        k.crafting->RemoveItemFromBaseData(piece);
        std::vector<CraftedPlacedItem> expected;
        for (int i : c.left) expected.push_back(original[i]);
        EXPECT_EQ(std::vector<CraftedPlacedItem>(k.Placed().begin(), k.Placed().end()), expected) << c.what;
        Destroy(piece);
        w.Step();
    }
}

TEST(CraftingController, ASpentTrapRemovesItsOwnEntryNotTheSelectedPieces) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    CraftingKit k(w, assets);
    GameObject* trap = k.Craft(CraftableItems::BearTrap);
    k.PutDownAt(trap, {-8, 0, 0});
    GameObject* desk = k.Craft(CraftableItems::Desk);
    k.PutDownAt(desk, {8, 0, 0});
    // The desk is selected on purpose. The removal must go by the object it is given, and one that
    // used the current item would take the desk's entry and leave the trap's.
    k.crafting->SelectCraftedItem(desk);
    BaseLayout::RemoveItemFromBaseData(trap);
    ASSERT_EQ(k.Placed().Count(), 1);
    EXPECT_EQ(k.Placed()[0].ItemType(), CraftableItems::Desk);
    EXPECT_EQ(k.crafting->CurrentCraftedItem(), desk) << "the selection stays";
}

TEST(CraftingController, TapsSelectOnePieceAtATimeAndASecondTapLetsItGo) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    CraftingKit k(w, assets);
    GameObject* a = k.Craft(CraftableItems::Fridge);
    k.PutDownAt(a, {-6, 0, 0});
    GameObject* b = k.Craft(CraftableItems::Oven);
    k.PutDownAt(b, {6, 0, 0});
    Piece(a)->Tap();
    EXPECT_EQ(k.crafting->CurrentCraftedItem(), a);
    EXPECT_TRUE(k.arrow->Enabled());
    // Half the height of the unit box plus two units above the piece's position.
    EXPECT_EQ(k.arrow->GetTransform()->Position(), a->GetTransform()->Position() + Vector3(0, 2.5f, 0));
    // A tap on another piece does not switch the selection. The selected piece has to be let go
    // first, and that takes until the end of a frame.
    Piece(b)->Tap();
    EXPECT_EQ(k.crafting->CurrentCraftedItem(), a) << "a second piece is ignored";
    Piece(a)->Tap();
    EXPECT_EQ(k.crafting->CurrentCraftedItem(), a) << "deselecting completes at the end of the frame";
    w.Step();
    EXPECT_EQ(k.crafting->CurrentCraftedItem(), nullptr);
    EXPECT_FALSE(k.arrow->Enabled());

    // While one is selected, another piece leaving the view changes nothing; the selected
    // one leaving it drops the selection.
    Piece(a)->Tap();
    // Called directly with the object that left the view, so the test needs no camera. Only the
    // object that is the current item may end the selection.
    CraftedItemController::OnItemBecameInvisible(b);
    w.Step();
    EXPECT_EQ(k.crafting->CurrentCraftedItem(), a);
    CraftedItemController::OnItemBecameInvisible(a);
    w.Step();
    EXPECT_EQ(k.crafting->CurrentCraftedItem(), nullptr);

    // Carrying a piece, taps on others change nothing.
    GameObject* carried = k.Craft(CraftableItems::Lantern);
    Piece(b)->Tap();
    CraftedItemController::OnItemBecameInvisible(b);
    w.Step();
    // A carried piece is the current item too, so a tap that selected the fridge, or a
    // deselection, would lose track of what is in the player's hands.
    EXPECT_EQ(k.crafting->CurrentCraftedItem(), carried);
    EXPECT_TRUE(Piece(carried)->IsPickedUp());
}

TEST(CraftingController, WalkingUpToAPieceSelectsItForKeysAndControllersAndWalkingAwayLetsItGo) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    CraftingKit k(w, assets);
    GameObject* a = k.Craft(CraftableItems::Oven);
    k.PutDownAt(a, {-6, 0, 0});
    GameObject* b = k.Craft(CraftableItems::Fridge);
    k.PutDownAt(b, {6, 0, 0});
    // The volume callbacks are called by hand with this collider. That fixes the order of entering
    // and leaving, and the player's position plays no part in the result.
    auto* body = k.a.rig.object->GetComponent<Collider>();
    GameObject* stranger = w.Create("Zombie");
    // The stranger has a collider of its own, so being refused depends on whose collider it is and
    // not on a missing one.
    auto* other = stranger->AddComponent<BoxCollider>();
    Piece(a)->OnVolumeEntered(other);
    EXPECT_EQ(k.crafting->CurrentCraftedItem(), nullptr) << "only the player selects";
    Piece(a)->OnVolumeEntered(body);
    EXPECT_EQ(k.crafting->CurrentCraftedItem(), a);
    Piece(b)->OnVolumeEntered(body);
    EXPECT_EQ(k.crafting->CurrentCraftedItem(), a) << "the first one reached keeps it";
    Piece(b)->OnVolumeLeft(body);
    w.Step();
    EXPECT_EQ(k.crafting->CurrentCraftedItem(), a) << "leaving another changes nothing";
    Piece(a)->OnVolumeLeft(body);
    // Leaving the volume lets go in the same way as a second tap, so a frame has to pass before
    // the selection is read.
    w.Step();
    EXPECT_EQ(k.crafting->CurrentCraftedItem(), nullptr);
    GameObject* carried = k.Craft(CraftableItems::Lantern);
    Piece(a)->OnVolumeEntered(body);
    EXPECT_EQ(k.crafting->CurrentCraftedItem(), carried) << "a carried piece stays the current one";
}

TEST(CraftingController, APieceStandsOnlyOnTheBaseGroundAndClearOfWalls) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    CraftingKit k(w, assets);
    GameObject* wall = w.Create("Wall");
    // The wall is 0.4 thick round x 10, so its near face is at 9.8. A crate reaches 0.5 to each
    // side: at 8.9 it ends at 9.4 and is clear, at 9.5 it ends at 10.0 and is inside the wall.
    wall->GetTransform()->SetPosition({10, 1.5f, 0});
    wall->AddComponent<BoxCollider>()->SetSize({0.4f, 3, 10});
    GameObject* floor = w.Create("Floor");
    floor->GetTransform()->SetPosition({0, -0.5f, 0});
    // The floor's top is at y 0, where the crates stand, so touching it must not count as an
    // obstacle. It reaches far beyond the base, so the cases at x 25 and 19.8 are refused for the
    // base's edge and not for want of a floor.
    floor->AddComponent<BoxCollider>()->SetSize({100, 1, 100});
    struct Case {
        const char* what;
        Vector3 pieceAt;
        bool allowed;
    };
    // The base ends at x 20. At 19.8 the crate's origin is still inside but its side reaches 20.3,
    // so the whole box has to fit. That case uses z -10, well clear of the wall.
    const Case cases[] = {
        {"open yard", {0, 0, 0}, true},
        {"beside the wall, not touching it", {8.9f, 0, 0}, true},
        {"inside the wall", {10, 0, 2}, false},
        {"half into the wall", {9.5f, 0, 0}, false},
        {"outside the base", {25, 0, 0}, false},
        {"straddling the base's edge", {19.8f, 0, -10}, false},
    };
    k.a.rig.body->SetIsKinematic(true);  // stood where it is put, not pushed out of the floor
    GameObject* piece = k.Craft(CraftableItems::WoodenCrate);
    for (const Case& c : cases) {
        // The player stands behind the piece it carries, looking north.
        k.a.rig.object->GetTransform()->SetPositionAndRotation(c.pieceAt - Vector3(0, 0, k.crafting->carryDistance),
                                                               Quat::identity);
        w.Step();
        // Makes sure the carried piece really is at the spot the case names. Otherwise the answer
        // below would be about some other place.
        ASSERT_LT(Vec3::Distance(piece->GetTransform()->Position(), c.pieceAt), 1e-4f);
        EXPECT_EQ(k.crafting->CanPlaceHere(piece), c.allowed) << c.what;
    }
    // Refused, it stays in the player's hands.
    EXPECT_FALSE(Piece(piece)->PlaceItemDown());
    EXPECT_TRUE(Piece(piece)->IsPickedUp());
    // Another piece counts as something in the way.
    EXPECT_TRUE(k.PutDownAt(piece, {0, 0, -k.crafting->carryDistance}));
    GameObject* next = k.Craft(CraftableItems::WoodenCrate);
    // The first crate stands at the origin and covers x from -0.5 to 0.5. The next one is held at
    // x 0.5 and covers 0 to 1, so the two overlap by half a metre.
    k.a.rig.object->GetTransform()->SetPosition({0.5f, 0, -k.crafting->carryDistance});
    w.Step();
    EXPECT_FALSE(k.crafting->CanPlaceHere(next));
}

TEST(CraftingController, InspectionOpenedAndClosedAgainDestroysOnePieceOnce) {
    HeadlessWorld w;
    gn::test::TestAssets assets;
    CraftingKit k(w, assets);
    // Two pieces of one kind, so destroying the wrong one shows in the references and in the
    // position of the entry that is left.
    GameObject* a = k.Craft(CraftableItems::Statue);
    k.PutDownAt(a, {-6, 0, 0});
    GameObject* b = k.Craft(CraftableItems::Statue);
    k.PutDownAt(b, {6, 0, 0});
    // The references can be asked whether their object still exists. The plain pointer a must not
    // be used once the piece has been destroyed.
    Ref<GameObject> aRef(a), bRef(b);
    Piece(a)->Tap();
    // Repeats opening and closing to catch button handlers that pile up. If each opening added
    // another one, the single click on Destroy afterwards would act several times.
    for (int i = 0; i < 3; ++i) {
        Piece(a)->Interact();  // the interaction on a selected piece opens its window
        ASSERT_TRUE(k.inspection->GetGameObject()->ActiveSelf());
        k.inspection->cancelButton->onClick();
        EXPECT_FALSE(k.inspection->GetGameObject()->ActiveSelf());
    }
    Piece(a)->Interact();
    k.inspection->destroyItemButton->onClick();
    k.inspection->destroyItemButton->onClick();  // the window is shut: nothing more
    w.Step();
    EXPECT_FALSE(aRef) << "destroyed";
    EXPECT_TRUE(bRef);
    ASSERT_EQ(k.Placed().Count(), 1);
    EXPECT_EQ(At(k.Placed()[0]), b->GetTransform()->Position());
    EXPECT_EQ(k.crafting->CurrentCraftedItem(), nullptr);
    // Move through the window.
    Piece(b)->Tap();
    Piece(b)->Interact();
    k.inspection->moveItemButton->onClick();
    EXPECT_TRUE(Piece(b)->IsPickedUp());
    // Statue a is gone and b has just been taken up, which removes its entry as MoveItem does, so
    // nothing is left in the record.
    EXPECT_TRUE(k.Placed().Empty());
}

TEST(CraftingController, ZombiePathsGoRoundAPlacedPieceAndThroughItsSpotOnceItIsCarried) {
    // The switch is static, so it is set before the world exists and would carry over into later
    // tests if it were not set again at the end.
    NavigationSystem::carveInBackground = false;
    HeadlessWorld w;
    gn::test::TestAssets assets;
    CraftingKit k(w, assets);
    GameObject* ground = w.Create("Ground");
    ground->GetTransform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({40, 1, 30});
    ground->AddComponent<NavMeshSurface>();
    w.Step();
    // Adds up the straight stretches between the path's corners. Both ends lie on z 5, from x -6
    // to 6, so with nothing in the way the length is 12. A partial path fails the status check
    // instead of passing as a short one.
    auto length = [] {
        NavMeshPath p;
        EXPECT_TRUE(NavMesh::CalculatePath({-6, 0, 5}, {6, 0, 5}, NavMesh::AllAreas, p));
        EXPECT_EQ(p.status, NavMeshPathStatus::PathComplete);
        float n = 0.0f;
        for (size_t i = 1; i < p.corners.size(); ++i) n += Vec3::Distance(p.corners[i], p.corners[i - 1]);
        return n;
    };
    auto& navigation = w.GetWorld().GetSystem<NavigationSystem>();
    // Steps the world until the navigation system has finished carving. The result is asserted
    // each time, so a carve that does not finish within the limit stops the test before a stale
    // path is measured.
    auto settle = [&] { return w.StepUntil([&] { return !navigation.IsCarving(); }, 600); };
    ASSERT_TRUE(settle());
    EXPECT_NEAR(length(), 12.0f, 0.05f);
    GameObject* piece = k.Craft(CraftableItems::WoodenCrate);
    // The piece is held carryDistance in front of the player, so it comes down at (0, 0, 5), in
    // the middle of the straight path.
    ASSERT_TRUE(k.PutDownAt(piece, {0, 0, 5 - k.crafting->carryDistance}));
    ASSERT_TRUE(settle());
    // Hugging the bare box, from z 5 to its side at 5.5, would give about 12.05. The limit of 12.1
    // therefore also asks for the clearance a path keeps from obstacles.
    EXPECT_GT(length(), 12.1f) << "round the crate";
    k.crafting->SelectCraftedItem(piece);
    k.crafting->MoveItem();
    // The crate goes along in the player's hands, so this takes both well away from the line at z
    // 5 before the path is measured again.
    k.a.rig.object->GetTransform()->SetPosition({0, 0, -10});
    ASSERT_TRUE(settle());
    EXPECT_NEAR(length(), 12.0f, 0.05f) << "carried away, the way is free";
    NavigationSystem::carveInBackground = true;
}

}  // namespace
}  // namespace gn::game
