/*
 * Runs object pools in a headless world and checks when they make copies, in what order they lend
 * them and what happens when objects come back. A pool fills its queue once, on first becoming
 * active; TakeFromPool lends from the front and makes a new copy when the queue is empty, and
 * PutBackInPool deactivates an object and queues it at most once. The last tests cover
 * PooledObjects, which picks a pool for a returned object by name. Activating an object and
 * stepping the world are separate moments, and several tests depend on what has happened between
 * them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/frame/ObjectPool.h"
#include "game/frame/PooledObjects.h"
#include "support/HeadlessWorld.h"

namespace gn::game {
namespace {

using test::HeadlessWorld;

GameObject* Template(HeadlessWorld& w, const std::string& name) {
    GameObject* t = GameObject::Create(name, w.GetWorld().TemplateScene());
    // A position away from the origin, so a copy that failed to take it over can be told apart.
    t->GetTransform()->SetPosition({3, 1, 2});
    return t;
}

ObjectPool* MakePool(HeadlessWorld& w, GameObject* tmpl, int amount, const std::string& name = "Pool", bool activate = true) {
    GameObject* g = w.Create(name);
    // Adding the component to an active object would wake the pool before its template and amount
    // were set, and waking is when it makes its copies. With activate false, the caller picks the
    // moment.
    g->SetActive(false);
    auto* pool = g->AddComponent<ObjectPool>();
    pool->objectTemplate = Ref<GameObject>(tmpl);
    pool->amountOfObjects = amount;
    g->SetActive(activate);
    return pool;
}

TEST(ObjectPool, StartFillsTheQueueWithInactiveCopiesUnderThePool) {
    HeadlessWorld w;
    ObjectPool* pool = MakePool(w, Template(w, "Bullet"), 3, "Pool", false);
    GameObject* authored = w.Create("Bullet", pool->GetGameObject());  // placed by hand under the pool
    pool->GetGameObject()->SetActive(true);
    w.Step();
    // One authored child plus three copies: the child does not count towards the amount.
    EXPECT_EQ(pool->QueuedCount(), 4u);
    for (Transform* c : pool->GetTransform()->Children()) {
        EXPECT_FALSE(c->GetGameObject()->ActiveSelf());
        EXPECT_EQ(c->GetGameObject()->Name(), "Bullet") << "no suffix, no number";
    }
    // Queue order is child order: the authored child was there first.
    EXPECT_EQ(pool->TakeFromPool(), authored);
    for (int i = 0; i < 3; ++i) EXPECT_NE(pool->TakeFromPool(), authored);
}

TEST(ObjectPool, EmptyQueueMakesANewCopyThatIsReusedAfterItComesBack) {
    HeadlessWorld w;
    GameObject* tmpl = Template(w, "Coin");
    ObjectPool* pool = MakePool(w, tmpl, 0);
    w.Step();
    EXPECT_EQ(pool->QueuedCount(), 0u);
    GameObject* first = pool->TakeFromPool();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->ActiveInHierarchy());
    EXPECT_EQ(first->Name(), "Coin");
    EXPECT_EQ(first->GetTransform()->Parent(), pool->GetTransform()) << "grown copies join the pool object";
    EXPECT_EQ(first->GetTransform()->Position(), tmpl->GetTransform()->Position());
    pool->PutBackInPool(first);
    pool->PutBackInPool(first);  // twice: still once in the queue
    EXPECT_EQ(pool->QueuedCount(), 1u);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(pool->TakeFromPool(), first);
    // Had the second return queued the object again, this take would lend one object to two users.
    EXPECT_NE(pool->TakeFromPool(), first);
}

TEST(ObjectPool, TakingBeforeStartWorksAndDestroyedCopiesAreSkipped) {
    HeadlessWorld w;
    ObjectPool* pool = MakePool(w, Template(w, "Shell"), 2);
    GameObject* early = pool->TakeFromPool();  // the pool has not started yet
    ASSERT_NE(early, nullptr);
    w.Step();
    // Start queued the early copy too (it is a child); destroy one queued copy.
    GameObject* doomed = pool->GetTransform()->GetChild(0)->GetGameObject();
    Destroy(doomed);
    w.Step();
    // The count is read once, before the loop, because each take changes it. A destroyed copy must
    // not surface as a null.
    for (size_t i = 0, n = pool->QueuedCount(); i < n; ++i) EXPECT_NE(pool->TakeFromPool(), nullptr);
}

TEST(ObjectPool, ACopyLentBeforeStartStaysWithItsUserAndComesBackLater) {
    HeadlessWorld w;
    GameObject* tmpl = Template(w, "Bolt");
    GameObject* g = w.Create("Pool");
    g->SetActive(false);  // not yet active: the pool has made nothing
    auto* pool = g->AddComponent<ObjectPool>();
    pool->objectTemplate = Ref<GameObject>(tmpl);
    pool->amountOfObjects = 2;
    // With nothing queued, even an inactive pool makes a copy on request.
    GameObject* early = pool->TakeFromPool();
    ASSERT_NE(early, nullptr);
    g->SetActive(true);
    w.Step();
    EXPECT_TRUE(early->ActiveSelf()) << "the first fill does not take back what is lent";
    // The fill makes its full two copies whatever is lent out, so the lent one brings the queue to
    // 3 when it returns.
    EXPECT_EQ(pool->QueuedCount(), 2u);
    pool->PutBackInPool(early);
    EXPECT_EQ(pool->QueuedCount(), 3u);
    EXPECT_EQ(early->Name(), "Bolt");
}

TEST(ObjectPool, MakesItsCopiesWhenFirstActiveBeforeAnyStart) {
    HeadlessWorld w;
    GameObject* g = w.Create("Pool");
    g->SetActive(false);
    auto* pool = g->AddComponent<ObjectPool>();
    pool->objectTemplate = Ref<GameObject>(Template(w, "Shot"));
    pool->amountOfObjects = 3;
    pool->MakeCopiesIfFirstActive();
    EXPECT_EQ(pool->QueuedCount(), 0u) << "an inactive pool waits";
    g->SetActive(true);  // Awake, no frame stepped: nothing has started yet
    EXPECT_EQ(pool->QueuedCount(), 3u);
    EXPECT_EQ(pool->GetTransform()->ChildCount(), 3);
    // Waking again, an explicit call and the first frame are each a chance to fill a second time,
    // which would push the child count past 3.
    g->SetActive(false);
    g->SetActive(true);
    pool->MakeCopiesIfFirstActive();
    w.Step();
    EXPECT_EQ(pool->GetTransform()->ChildCount(), 3) << "once only";
}

// The queued table starts at the first object it meets: objects given back from slots
// below and far above it (made earlier, or after a thousand others) are each queued once.
TEST(ObjectPool, ObjectsFromSlotsBelowAndAboveTheCopiesAreQueuedOnce) {
    HeadlessWorld w;
    GameObject* tmpl = Template(w, "Dart");
    GameObject* older = w.Create("Dart");  // a lower slot than any copy
    ObjectPool* pool = MakePool(w, tmpl, 2);
    w.Step();
    std::vector<GameObject*> fillers;
    for (int i = 0; i < 1000; ++i) fillers.push_back(w.Create("Filler"));
    GameObject* newer = w.Create("Dart");  // far above the copies
    // Guards the premise: the test means something only if the older object really has a lower id
    // than the copies.
    ASSERT_LT(older->InstanceID(), pool->GetTransform()->GetChild(0)->GetGameObject()->InstanceID());
    for (GameObject* g : {older, newer, older, newer}) pool->PutBackInPool(g);
    EXPECT_EQ(pool->QueuedCount(), 4u) << "two copies, then each returned object once";
    std::vector<GameObject*> taken;
    // First in, first out: the pool's own two copies leave at places 0 and 1, then the returned
    // objects in the order they were first given back.
    for (int i = 0; i < 4; ++i) taken.push_back(pool->TakeFromPool());
    EXPECT_EQ(taken[2], older);
    EXPECT_EQ(taken[3], newer);
    EXPECT_TRUE(older->ActiveSelf());
    // Taken means no longer queued: given back again, each is queued again, once.
    for (GameObject* g : {newer, older, newer}) pool->PutBackInPool(g);
    EXPECT_EQ(pool->QueuedCount(), 2u);
    // The repeated return was ignored and did not move newer to the back, so it still leaves ahead
    // of older.
    EXPECT_EQ(pool->TakeFromPool(), newer);
    EXPECT_EQ(pool->TakeFromPool(), older);
}

TEST(PooledObjects, ReturnsItemsByTemplateNameToTheFirstMatchingPool) {
    HeadlessWorld w;
    ObjectPool* a = MakePool(w, Template(w, "Wood"), 1, "A");
    ObjectPool* b = MakePool(w, Template(w, "Wood"), 1, "B");
    ObjectPool* food = MakePool(w, Template(w, "Food"), 1, "F");
    GameObject* holder = w.Create("PooledObjects");
    auto* pooled = holder->AddComponent<PooledObjects>();
    // A and B both have a template named Wood, with B listed ahead of A. Food stands first to show
    // that a pool with another name is passed over.
    pooled->pools = {Ref<ObjectPool>(food), Ref<ObjectPool>(b), Ref<ObjectPool>(a)};
    w.Step();
    GameObject* wood = a->TakeFromPool();
    pooled->AssignAndReturnItem(wood);
    EXPECT_FALSE(wood->ActiveSelf());
    // The piece was taken from A but goes to B, since only the name is matched: 1 + 1 = 2 here and
    // 1 - 1 = 0 in A.
    EXPECT_EQ(b->QueuedCount(), 2u) << "the first pool in the list wins";
    EXPECT_EQ(a->QueuedCount(), 0u);

    GameObject* stray = w.Create("Mystery");
    pooled->AssignAndReturnItem(stray);
    EXPECT_FALSE(stray->ActiveSelf()) << "hidden so it cannot be collected twice";
    EXPECT_TRUE(w.GetLog().ContainsSubstring("no pool for \"Mystery\""));
}

TEST(PooledObjects, ASecondInstanceRemovesItsOwnObject) {
    HeadlessWorld w;
    auto* first = w.Create("P1")->AddComponent<PooledObjects>();
    // A Ref turns false once its object is destroyed, where a plain pointer would dangle; the last
    // check depends on that.
    Ref<GameObject> second(w.Create("P2"));
    second->AddComponent<PooledObjects>();
    // Both components exist before the step, and the one added first stays the instance.
    w.Step();
    EXPECT_EQ(PooledObjects::Instance(), first);
    EXPECT_FALSE(second);
}

}  // namespace
}  // namespace gn::game
