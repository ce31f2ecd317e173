// Applying an item's on-hit effects reaches every player bullet: those under the pool
// when it is applied, and those the pool makes later when its queue runs empty.
#include <gtest/gtest.h>

#include <vector>

#include "game/frame/Item.h"
#include "game/frame/OnHitEffectCarrier.h"
#include "game/frame/PooledObjects.h"
#include "game/frame/Utilities.h"
#include "platform/core/DataAssets.h"
#include "platform/core/EnumTraits.h"
#include "platform/core/Registration.h"
#include "support/HeadlessWorld.h"
#include "support/TestAssets.h"

namespace gn::game {

// Stands in for the bullet: carries the list, nothing else.
class TestCarrier : public Behaviour, public IOnHitEffectCarrier {
    GN_COMPONENT(TestCarrier, Behaviour)
public:
    std::vector<OnHitEffects> effects;
    // Returns a reference, so effects appended through the interface land in the member that the
    // tests read.
    std::vector<OnHitEffects>& CarriedOnHitEffects() override { return effects; }
};
GN_REGISTER(TestCarrier)

namespace {

using gn::test::HeadlessWorld;
using Effects = std::vector<OnHitEffects>;

// A world with one bullet template, a pool filled from it, and the PooledObjects component that
// points to that pool. The world is declared first and so is destroyed last, after the pointers
// into it.
struct BulletPool {
    HeadlessWorld w;
    ObjectPool* pool = nullptr;
    explicit BulletPool(int amount, bool awakeFirst = true) {
        GameObject* tmpl = GameObject::Create("Bullet", w.GetWorld().TemplateScene());
        tmpl->AddComponent<TestCarrier>();
        GameObject* g = w.Create("PlayerBullets");
        // The object stays inactive while the pool is added and filled in, so that the pool does
        // not wake before it has its template and amount.
        g->SetActive(false);
        pool = g->AddComponent<ObjectPool>();
        pool->objectTemplate = Ref<GameObject>(tmpl);
        pool->amountOfObjects = amount;
        auto* pooled = w.Create("PooledObjects")->AddComponent<PooledObjects>();
        pooled->playerBullets = Ref<ObjectPool>(pool);
        // With awakeFirst false the pool is left asleep and remembered, so a test can move it
        // under another object before it wakes.
        if (awakeFirst) g->SetActive(true);
        else pendingPool_ = g;
    }
    // Only for a pool built with awakeFirst false; otherwise pendingPool_ is null.
    void ActivatePool() { pendingPool_->SetActive(true); }
    static Effects Of(GameObject* g) { return g->GetComponent<TestCarrier>()->effects; }

private:
    GameObject* pendingPool_ = nullptr;
};

// Item records carrying given effects, written to a throw-away assets folder.
class ApplyItemOnHitEffects : public ::testing::Test {
protected:
    // Each test gets a new fixture whose count starts at 0, so ids such as items/Charm1 come back.
    // An asset still loaded from an earlier test could be returned in place of the newly written
    // file.
    void SetUp() override { DataAssets::UnloadAllForTests(); }
    void TearDown() override { DataAssets::UnloadAllForTests(); }
    const Item* ItemWith(const Effects& effects);
    gn::test::TestAssets assets;
    int count = 0;
};

// Writes an item record and loads it through DataAssets, so the effects go through the same
// parsing as real data. For {Freeze, Burn} the array holds the two enum names in that order, and
// for no effects it is empty.
const Item* ApplyItemOnHitEffects::ItemWith(const Effects& effects) {
    std::string list;
    for (OnHitEffects e : effects) list += std::string(list.empty() ? "" : ", ") + "\"" + std::string(EnumName(e)) + "\"";
    // A new id for each call keeps a second item in the same test from being answered with the
    // first.
    const std::string id = "items/Charm" + std::to_string(++count);
    assets.Write("data/" + id + ".json", R"({"type": "Item", "itemName": "Charm", "itemDescription": "shop.charm",
        "itemPrice": 1, "onHitEffects": [)" + list + "]}");
    return DataAssets::Get<Item>(id);
}

TEST_F(ApplyItemOnHitEffects, ReachesEveryBulletInListOrderAndRepeats) {
    const struct {
        const char* name;
        std::vector<Effects> items;
        Effects expected;
    } cases[] = {
        {"no effects, nothing changes", {{}}, {}},
        {"one item", {{OnHitEffects::Burn}}, {OnHitEffects::Burn}},
        {"list order", {{OnHitEffects::Freeze, OnHitEffects::Burn}}, {OnHitEffects::Freeze, OnHitEffects::Burn}},
        {"twice is twice", {{OnHitEffects::Burn}, {OnHitEffects::Burn}}, {OnHitEffects::Burn, OnHitEffects::Burn}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new pool for each case, since effects pile up on the bullets and would otherwise leak
        // into the next case.
        BulletPool p(3);
        for (const Effects& e : c.items) Utilities::ApplyItemOnHitEffects(ItemWith(e));
        for (Transform* child : p.pool->GetTransform()->Children()) EXPECT_EQ(BulletPool::Of(child->GetGameObject()), c.expected);
    }
}

TEST_F(ApplyItemOnHitEffects, BulletsMadeAfterThePoolRanEmptyCarryTheEffects) {
    BulletPool p(2);
    Utilities::ApplyItemOnHitEffects(ItemWith({OnHitEffects::Freeze}));
    std::vector<GameObject*> taken;
    // The pool holds two bullets, so the third and fourth takes find it empty and make it create
    // more. Those copies did not exist when the item was applied.
    for (int i = 0; i < 4; ++i) taken.push_back(p.pool->TakeFromPool());
    for (GameObject* g : taken) EXPECT_EQ(BulletPool::Of(g), Effects{OnHitEffects::Freeze});
    // A later item reaches the grown copies too: they live under the pool.
    Utilities::ApplyItemOnHitEffects(ItemWith({OnHitEffects::Burn}));
    for (GameObject* g : taken) EXPECT_EQ(BulletPool::Of(g), (Effects{OnHitEffects::Freeze, OnHitEffects::Burn}));
}

// Wakes in the same pass as the pool and applies an item at once.
class TestEarlySetUp : public Behaviour {
    GN_COMPONENT(TestEarlySetUp, Behaviour)
public:
    // Static because Awake takes no arguments: the item has to be in place before the object is
    // activated.
    static inline const Item* item = nullptr;
    void Awake() override { Utilities::ApplyItemOnHitEffects(item); }
};
GN_REGISTER(TestEarlySetUp)

TEST_F(ApplyItemOnHitEffects, AppliedInTheSameAwakePassBeforeThePoolWokeStillReachesItsBullets) {
    BulletPool p(2, false);
    GameObject* root = p.w.Create("Scene");
    // An inactive root holds back both children, so that a single activation wakes them in one
    // pass.
    root->SetActive(false);
    GameObject* setUp = p.w.Create("SetUp", root);  // first child: wakes first
    setUp->AddComponent<TestEarlySetUp>();
    TestEarlySetUp::item = ItemWith({OnHitEffects::Burn});
    p.pool->GetTransform()->SetParent(root->GetTransform());
    // This sets only the pool's own flag. Its parent is still inactive, so it does not wake until
    // the root is activated below, after SetUp has applied the item.
    p.ActivatePool();
    root->SetActive(true);
    // Two and not four: reaching the bullets early must not make the pool fill itself a second
    // time when its own Awake comes.
    EXPECT_EQ(p.pool->GetTransform()->ChildCount(), 2);
    for (Transform* child : p.pool->GetTransform()->Children())
        EXPECT_EQ(BulletPool::Of(child->GetGameObject()), Effects{OnHitEffects::Burn});
}

TEST_F(ApplyItemOnHitEffects, WithoutABulletPoolNothingHappensAndItSaysSo) {
    // This world has no PooledObjects component, so there is no pool to find, and the call has to
    // return with a log line.
    HeadlessWorld w;
    Utilities::ApplyItemOnHitEffects(ItemWith({OnHitEffects::Burn}));
    EXPECT_TRUE(w.GetLog().ContainsSubstring("no player-bullet pool"));
}

}  // namespace
}  // namespace gn::game
