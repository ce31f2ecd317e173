// The authored furniture: every CraftedItems kind has a crafting record whose template
// loads, carries its own kind, stands on the ground with solid colliders inside its model,
// has a model of its own, an icon and a description in both languages.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "../zombies/ZombieTestKit.h"
#include "game/combat/BaseLayout.h"
#include "game/combat/BearTrapController.h"
#include "game/crafting/CraftedItemController.h"
#include "game/frame/CraftableItem.h"
#include "platform/animation/Animator.h"
#include "platform/core/DataAssets.h"
#include "platform/core/EnumTraits.h"
#include "platform/core/World.h"
#include "platform/localisation/Localisation.h"
#include "platform/physics/Collider.h"
#include "platform/render/Light.h"
#include "platform/render/Model.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiTextures.h"
#include "support/HeadlessWorld.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;

// The path is built from the enumerator's name, so Desk is looked up as craftables/Desk. Renaming
// an enumerator means renaming its record as well.
const CraftableItem* Record(CraftableItems kind) {
    return DataAssets::Get<CraftableItem>("craftables/" + EnumName(kind));
}

// The list comes from the enumeration itself, so a newly added kind is covered by the tests below
// without touching them.
std::vector<CraftableItems> AllKinds() {
    std::vector<CraftableItems> out;
    for (const auto& [name, value] : EnumTraits<CraftableItems>::Values()) out.push_back(value);
    return out;
}

// The box round everything the piece draws.
Bounds DrawnBounds(GameObject* piece) {
    std::vector<Renderer*> renderers = piece->GetComponentsInChildren<Renderer>();
    // The box starts from the first renderer, not from an empty box at the origin: a piece drawn
    // from x 1 to 2 would otherwise come out as 0 to 2. The piece must therefore have at least one
    // renderer.
    Bounds b = renderers.front()->WorldBounds();
    for (Renderer* r : renderers) b.Encapsulate(r->WorldBounds());
    return b;
}

TEST(Furniture, EveryKindHasARecordWhoseTemplateIsThatKind) {
    HeadlessWorld w;
    for (CraftableItems kind : AllKinds()) {
        SCOPED_TRACE(EnumName(kind));
        const CraftableItem* item = nullptr;
        // A record that cannot be loaded is reported with the kind's name from the trace. It also
        // ends the test, so the kinds after it are not looked at in that run.
        ASSERT_NO_THROW(item = Record(kind));
        EXPECT_EQ(item->ItemType(), kind);
        EXPECT_EQ(item->ItemTemplateName(), "furniture/" + EnumName(kind));
        GameObject* templ = item->ItemTemplate();
        ASSERT_NE(templ, nullptr);
        // The checks run on an instance, so the loaded template stays as it was for later users.
        GameObject* piece = Instantiate(templ, Vector3(0, 0, 0), Quat::identity);
        ASSERT_NE(piece, nullptr);
        auto* controller = piece->GetComponent<CraftedItemController>();
        ASSERT_NE(controller, nullptr) << "the root carries the furniture component";
        EXPECT_EQ(controller->ItemType(), kind);
        EXPECT_FALSE(controller->IsPickedUp());
        // The root holds the colliders (tapping hits the root) and one of them is the
        // trigger the player walks into.
        std::vector<Collider*> colliders = piece->GetComponents<Collider>();
        ASSERT_FALSE(colliders.empty());
        int triggers = 0;
        for (Collider* c : colliders) triggers += c->IsTrigger() ? 1 : 0;
        EXPECT_EQ(triggers, 1);
        EXPECT_FALSE(piece->GetComponentsInChildren<Renderer>().empty()) << "draws something";
        // A piece that moves (jaws, a roundabout, swings, flames) finds every part its
        // clips name.
        if (auto* animator = piece->GetComponent<Animator>()) {
            // The animator gets one step to look up its parts before it is asked. An empty list
            // from an animator that has not yet run would prove nothing.
            w.Step();
            EXPECT_TRUE(animator->MissingParts().empty());
        }
        Destroy(piece);
        // The step lets the destruction take effect, so the next piece does not share the origin
        // with the last one.
        w.Step();
    }
}

TEST(Furniture, SolidCollidersLieWithinTheModelAndTheModelStandsOnTheGround) {
    HeadlessWorld w;
    for (CraftableItems kind : AllKinds()) {
        SCOPED_TRACE(EnumName(kind));
        GameObject* piece = Instantiate(Record(kind)->ItemTemplate(), Vector3(0, 0, 0), Quat::identity);
        w.Step();
        Bounds drawn = DrawnBounds(piece);
        // The lowest drawn point may lie up to 0.05 above or below zero. The next check asks for
        // some height, so a model lying flat in the ground plane does not pass.
        EXPECT_NEAR(drawn.Min().y, 0.0f, 0.05f) << "stands on the ground, not under or above it";
        EXPECT_GT(drawn.Max().y, 0.1f);
        // With this slack a model reaching from -0.5 to 0.5 along an axis may have colliders from
        // -0.52 to 0.52. Anything further out would be an invisible wall beside the piece.
        const float slack = 0.02f;
        int solids = 0;
        for (Collider* c : piece->GetComponents<Collider>()) {
            // The trigger is not held to the model's box and does not count as solid.
            if (c->IsTrigger()) continue;
            ++solids;
            Bounds b = c->GetBounds();
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_GE(b.Min()[axis], drawn.Min()[axis] - slack) << "axis " << axis;
                EXPECT_LE(b.Max()[axis], drawn.Max()[axis] + slack) << "axis " << axis;
            }
            // A collider flattened to nothing would lie within the model and pass the checks
            // above, so some thickness is asked for as well.
            EXPECT_GT(b.Max().y - b.Min().y, 0.01f);
        }
        // The bear trap is walked onto; everything else blocks.
        if (kind == CraftableItems::BearTrap)
            EXPECT_EQ(solids, 0);
        else
            EXPECT_GE(solids, 1);
        Destroy(piece);
        w.Step();
    }
}

TEST(Furniture, NoTwoPiecesShareAModel) {
    HeadlessWorld w;
    // Maps each model to the first kind that used it. A second emplace with the same model changes
    // nothing and hands back the old entry, which lets the failure name both pieces.
    std::map<std::string, std::string> owner;
    for (CraftableItems kind : AllKinds()) {
        GameObject* piece = Instantiate(Record(kind)->ItemTemplate(), Vector3(0, 0, 0), Quat::identity);
        std::vector<Model*> models = piece->GetComponentsInChildren<Model>();
        ASSERT_EQ(models.size(), 1u) << EnumName(kind);
        auto [it, fresh] = owner.emplace(models.front()->model, EnumName(kind));
        EXPECT_TRUE(fresh) << EnumName(kind) << " uses the model of " << it->second;
        Destroy(piece);
    }
    // One step after the loop is enough here: only the model names are compared, so it does not
    // matter that the pieces stand in one another.
    w.Step();
}

TEST(Furniture, EveryPieceHasAnIconANameAndADescriptionInBothLanguages) {
    // Drops the texts an earlier test may have left loaded, so the lookups below start from a
    // fresh load.
    Localisation::Unload();
    for (CraftableItems kind : AllKinds()) {
        SCOPED_TRACE(EnumName(kind));
        const CraftableItem* item = Record(kind);
        std::string error;
        const UiTexture* icon = UiTextures::Load(item->ItemIcon(), &error);
        ASSERT_NE(icon, nullptr) << error;
        EXPECT_EQ(icon->width, icon->height);
        // An icon that is not blank: some pixels are opaque.
        int opaque = 0;
        // Pixels are four bytes each with the opacity last, so the walk starts at byte 3 and goes
        // on by 4.
        for (size_t i = 3; i < icon->rgba.size(); i += 4) opaque += icon->rgba[i] > 128 ? 1 : 0;
        // More than a twentieth of the icon must be opaque. For a 64 by 64 icon, 4096 / 20 gives
        // 204, so it takes at least 205 such pixels.
        EXPECT_GT(opaque, icon->width * icon->height / 20);
        for (const std::string& key : {item->ItemName(), item->ItemDescription()}) {
            // The key is checked on its own because a text that comes back for it does not by
            // itself show that the key exists.
            EXPECT_TRUE(Localisation::HasKey(key)) << key;
            std::string en = Localisation::Translate(key, "English"), pl = Localisation::Translate(key, "Polish");
            EXPECT_FALSE(en.empty());
            EXPECT_FALSE(pl.empty());
        }
        // Equal texts would mean a description left untranslated. Names are not held to this,
        // since a word can be the same in both languages.
        EXPECT_NE(Localisation::Translate(item->ItemDescription(), "English"),
                  Localisation::Translate(item->ItemDescription(), "Polish"));
    }
}

TEST(Furniture, EarlyPiecesAreCheapAndTheBigOnesAGoal) {
    // Adds up the units of all resources alike, so two wood and one stone count as 3.
    auto total = [](CraftableItems kind) {
        int n = 0;
        for (const CraftingMaterialCost& c : Record(kind)->ItemCost()) n += c.RequiredAmount();
        return n;
    };
    // The six schematics every new adventure starts with are within a few nights' pickings.
    for (CraftableItems kind : {CraftableItems::CampSeatBlue, CraftableItems::BarrelGreen, CraftableItems::Campfire,
                                CraftableItems::Desk, CraftableItems::Mattress, CraftableItems::TentGreen}) {
        EXPECT_GT(total(kind), 0) << EnumName(kind);
        EXPECT_LE(total(kind), 9) << EnumName(kind);
    }
    for (CraftableItems kind : {CraftableItems::MinigunTurret, CraftableItems::MerryGoRound, CraftableItems::Statue})
        EXPECT_GE(total(kind), 36) << EnumName(kind);
    // Every piece costs something, and no recipe names a resource twice.
    for (CraftableItems kind : AllKinds()) {
        std::set<CraftingResources> seen;
        for (const CraftingMaterialCost& c : Record(kind)->ItemCost()) {
            // A line of zero units would fill the set below without costing anything. Only this
            // check together with the non-empty set shows that the piece has a price.
            EXPECT_GT(c.RequiredAmount(), 0) << EnumName(kind);
            // Inserting reports false for a resource already in the set, which is how a repeated
            // one is caught.
            EXPECT_TRUE(seen.insert(c.ResourceType()).second) << EnumName(kind);
        }
        EXPECT_FALSE(seen.empty()) << EnumName(kind);
    }
}

// The base's saved layout as the trap sees it: which pieces asked to be dropped.
struct LayoutRecorder : IBaseLayout {
    // The pointers are kept for counting only. The trap they name is destroyed before the test
    // ends, so they must not be followed afterwards.
    std::vector<GameObject*> removed;
    void RemoveItemFromBaseData(GameObject* placed) override { removed.push_back(placed); }
};

TEST(Furniture, ACraftedBearTrapKillsTheFirstZombieOnItAndLeavesTheBase) {
    HeadlessWorld w;
    test::PlayerStandIn links;
    test::MakeDamagePool(w);
    auto owned = std::make_unique<LayoutRecorder>();
    // Ownership moves to the installation on the next line, so this plain pointer is the way back
    // to the recorder. It holds only until the Reset at the end.
    LayoutRecorder* layout = owned.get();
    BaseLayout::Installation().Install(std::move(owned));
    // Held as a Ref because the trap is expected to vanish: a Ref then tests false, where a plain
    // pointer could not be asked.
    Ref<GameObject> trap(Instantiate(Record(CraftableItems::BearTrap)->ItemTemplate(), Vector3(0, 0, 0), Quat::identity));
    GameObject* zombie = test::MakeZombie(w, {4, 0, 0}, {.healthPoints = 30, .stationary = true});
    // The zombie starts four units off, stationary and not chasing, so it reaches the plate only
    // when the test puts it there.
    zombie->GetComponent<BaseZombieController>()->isChasingPlayer = false;
    w.Step(2);
    auto* controller = trap->GetComponent<BearTrapController>();
    ASSERT_TRUE(controller->IsActive());
    zombie->GetTransform()->SetPosition({0.3f, 0, 0.2f});  // onto the plate
    // This short wait covers the springing and the kill. The longer one below is for the trap's
    // removal, which comes later, so the two stages are checked apart.
    w.StepSeconds(0.2f);
    EXPECT_FALSE(controller->IsActive()) << "sprung";
    EXPECT_LE(zombie->GetComponent<ZombieHealth>()->HealthPoints(), 0);
    w.StepSeconds(2.0f);
    ASSERT_EQ(layout->removed.size(), 1u) << "the spent trap leaves the saved base";
    w.Step(2);
    EXPECT_FALSE(trap) << "and the world";
    // Takes the recorder out again so that later tests do not find it installed.
    BaseLayout::Installation().Reset();
}

TEST(Furniture, TheBearTrapKeepsItsBehaviourAndLampsGiveLight) {
    HeadlessWorld w;
    GameObject* trap = Instantiate(Record(CraftableItems::BearTrap)->ItemTemplate(), Vector3(0, 0, 0), Quat::identity);
    auto* controller = trap->GetComponent<BearTrapController>();
    ASSERT_NE(controller, nullptr);
    // No step has run yet: the trap must be armed from the moment it is placed.
    EXPECT_TRUE(controller->IsActive());
    EXPECT_NE(controller->animator.Get(), nullptr);
    EXPECT_NE(controller->closeSound.Get(), nullptr);
    for (CraftableItems kind : {CraftableItems::Lantern, CraftableItems::FloodLight, CraftableItems::Campfire,
                                CraftableItems::TrafficLight, CraftableItems::FlashlightHighPower}) {
        GameObject* lamp = Instantiate(Record(kind)->ItemTemplate(), Vector3(0, 0, 0), Quat::identity);
        // The light may sit on a child of the piece, so the whole hierarchy is searched.
        EXPECT_FALSE(lamp->GetComponentsInChildren<Light>().empty()) << EnumName(kind);
    }
}

}  // namespace
}  // namespace gn::game
