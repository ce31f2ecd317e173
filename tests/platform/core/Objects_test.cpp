// Objects, handles, transforms and cloning.
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "platform/core/World.h"
#include "support/HeadlessWorld.h"

namespace gn::test {
namespace {

// Compares each axis on its own with an absolute tolerance, so rounding in rotations and products
// does not fail a test.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Handles to the object, its component and its child's transform all stay valid until the frame
// ends, then turn null together, since destruction takes the whole subtree.
TEST(Ref, TurnsFalseWhenTheTargetIsDestroyedNotBefore) {
    HeadlessWorld w;
    auto* g = w.Create("A");
    auto* r = g->AddComponent<Recorder>();
    Ref<GameObject> go(g);
    Ref<Recorder> comp(r);
    Ref<Transform> child(w.Create("Child", g)->GetTransform());
    Destroy(g);
    EXPECT_TRUE(go) << "destroy waits for the end of the frame";
    EXPECT_TRUE(g->IsDestroying());
    w.Step();
    EXPECT_FALSE(go);
    EXPECT_FALSE(comp);
    EXPECT_FALSE(child);
    EXPECT_EQ(go, nullptr);
    // A new object may reuse the slot; the old handle stays null.
    auto* h = w.Create("B");
    EXPECT_FALSE(go);
    EXPECT_TRUE(Ref<GameObject>(h));
}

TEST(Ref, DelayedDestroyUsesGameTime) {
    HeadlessWorld w(0.1f);
    Ref<GameObject> g(w.Create("A"));
    // The delay lies between two frame ends: four steps of 0.1 s reach 0.4 s, the fifth reaches
    // 0.5 s. Rounding in the summed time therefore cannot decide the result.
    Destroy(g.Get(), 0.45f);
    w.Step(4);
    EXPECT_TRUE(g);
    w.Step(1);
    EXPECT_FALSE(g);
}

// The child's local (0, 0, 1) is scaled by 2 to (0, 0, 2), turned to (2, 0, 0) and shifted by 10,
// giving (12, 0, 0).
TEST(Transform, HierarchyMathAndReparenting) {
    HeadlessWorld w;
    auto* parent = w.Create("Parent");
    parent->GetTransform()->SetPosition({10, 0, 0});
    parent->GetTransform()->SetRotation(Quat::Euler(0, 90, 0));
    parent->GetTransform()->SetLocalScale({2, 2, 2});
    auto* child = w.Create("Child", parent);
    child->GetTransform()->SetLocalPosition({0, 0, 1});
    // Y 90 turns +Z forward into +X (left-handed, Y up).
    ExpectNear(child->GetTransform()->Position(), {12, 0, 0});
    ExpectNear(parent->GetTransform()->Forward(), {1, 0, 0});
    // Keeping the world pose while moving to the root.
    child->GetTransform()->SetParent(nullptr, true);
    ExpectNear(child->GetTransform()->Position(), {12, 0, 0});
    // With no parent left to supply the scale, the child's own local scale has to take over the
    // factor of 2.
    ExpectNear(child->GetTransform()->LocalScale(), {2, 2, 2});
    // Keeping the local values instead.
    child->GetTransform()->SetParent(parent->GetTransform(), false);
    // At the root the local position was (12, 0, 0); those numbers stay, so the world position is
    // what changes.
    ExpectNear(child->GetTransform()->LocalPosition(), {12, 0, 0});
    EXPECT_EQ(parent->GetTransform()->Find("Child"), child->GetTransform());
    EXPECT_EQ(child->GetTransform()->Path(), "Parent/Child");
    // No cycles.
    parent->GetTransform()->SetParent(child->GetTransform());
    // Hanging the parent under its own child is refused and leaves it at the root.
    EXPECT_EQ(parent->GetTransform()->Parent(), nullptr);
}

// Angles are not compared directly, because different triples can describe one rotation. Both are
// turned into quaternions, and the absolute dot product is used since q and -q are the same
// rotation.
TEST(Transform, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0}, {30, 45, 60}, {350, 10, 20}, {0, 270, 0}, {89, 0, 0}, {10, 200, 300}};
    for (const Vector3& e : cases) {
        Quaternion q = Quat::Euler(e);
        Quaternion back = Quat::Euler(Quat::EulerAngles(q));
        EXPECT_NEAR(std::fabs(Quat::Dot(q, back)), 1.0f, 1e-4f) << e.x << " " << e.y << " " << e.z;
    }
    // Euler order: Z, then X, then Y.
    Quaternion q = Quat::Euler(90, 90, 0);
    // X first turns forward to (0, -1, 0), which the turn about Y leaves alone. In the opposite
    // order the result would be (1, 0, 0).
    ExpectNear(q * Vec3::forward, {0, -1, 0});
    ExpectNear(Quat::LookRotation({1, 0, 0}) * Vec3::forward, {1, 0, 0});
}

// The template mixes references into its own tree with references outside it, held singly, in a
// list and inside records, so that each form of remapping is checked.
TEST(Instantiate, ClonesTheTreeAndRemapsInnerReferences) {
    HeadlessWorld w;
    auto* outside = w.Create("Outside");
    auto* tmpl = w.Create("Zombie");
    tmpl->SetTag("Zombie");
    auto* head = w.Create("Head", tmpl);
    head->GetTransform()->SetLocalPosition({0, 1.7f, 0});
    auto* rec = head->AddComponent<Recorder>();
    rec->label = "head";
    auto* link = tmpl->AddComponent<Linker>();
    link->number = 42;
    link->numbers = {1, 2};
    link->target = Ref<GameObject>(head);
    link->recorder = Ref<Recorder>(rec);
    link->anchor = Ref<Transform>(outside->GetTransform());
    link->list = {Ref<GameObject>(head), Ref<GameObject>(outside)};
    link->records = {{3, "x", Ref<GameObject>(head)}};
    // Set to a nonzero value so that a copy of this field would be noticed; the clone must show
    // the default 0.
    link->runtimeOnly = 9;
    link->SetEnabled(false);
    Recorder::journal.clear();

    // The head sits on the Y axis, so the half turn does not move it: (0, 1.7, 0) plus (5, 0, 5)
    // gives (5, 1.7, 5).
    GameObject* copy = Instantiate(tmpl, Vector3(5, 0, 5), Quat::Euler(0, 180, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Zombie(Clone)");
    EXPECT_EQ(copy->Tag(), "Zombie");
    // The label "head" already appears in Awake, so fields must be copied before the clone's hooks
    // run.
    EXPECT_EQ(Recorder::Take(), "head.Awake head.OnEnable") << "a clone wakes at once";
    auto* l = copy->GetComponent<Linker>();
    ASSERT_NE(l, nullptr);
    Transform* copyHead = copy->GetTransform()->Find("Head");
    ASSERT_NE(copyHead, nullptr);
    EXPECT_EQ(l->number, 42);
    EXPECT_EQ(l->numbers, (std::vector<int>{1, 2}));
    EXPECT_EQ(l->target.Get(), copyHead->GetGameObject()) << "inner reference points into the copy";
    EXPECT_EQ(l->recorder.Get(), copyHead->GetGameObject()->GetComponent<Recorder>());
    EXPECT_EQ(l->anchor.Get(), outside->GetTransform()) << "outer reference kept";
    EXPECT_EQ(l->list[0].Get(), copyHead->GetGameObject());
    EXPECT_EQ(l->list[1].Get(), outside);
    EXPECT_EQ(l->records[0].target.Get(), copyHead->GetGameObject());
    EXPECT_EQ(l->runtimeOnly, 0) << "only authored fields are copied";
    EXPECT_FALSE(l->Enabled());
    ExpectNear(copyHead->Position(), {5, 1.7f, 5});
    // The template is untouched.
    EXPECT_EQ(link->target.Get(), head);
}

// The local (1, 0, 0) is kept under a holder at (0, 10, 0), which puts the copy at (1, 10, 0). The
// template's inactive flag is copied too.
TEST(Instantiate, UnderAParentKeepsLocalPoseAndActivity) {
    HeadlessWorld w;
    auto* holder = w.Create("Holder");
    holder->GetTransform()->SetPosition({0, 10, 0});
    auto* tmpl = w.Create("Item");
    tmpl->GetTransform()->SetLocalPosition({1, 0, 0});
    tmpl->SetActive(false);
    GameObject* copy = Instantiate(tmpl, holder->GetTransform());
    EXPECT_EQ(copy->GetTransform()->Parent(), holder->GetTransform());
    ExpectNear(copy->GetTransform()->Position(), {1, 10, 0});
    EXPECT_FALSE(copy->ActiveSelf());
}

TEST(World, DontDestroyOnLoadSurvivesSceneChanges) {
    HeadlessWorld w;
    auto* keep = w.Create("Keep");
    auto* r = keep->AddComponent<Recorder>();
    DontDestroyOnLoad(keep);
    auto* gone = w.Create("Gone");
    Ref<GameObject> goneRef(gone), keepRef(keep);
    w.LoadScene(std::string(GN_TEST_SCENES_DIR) + "/CoreSample.json");
    EXPECT_TRUE(keepRef);
    EXPECT_FALSE(goneRef);
    EXPECT_TRUE(keep->ActiveInHierarchy());
    // The kept recorder is found ahead of those the scene brought in.
    EXPECT_EQ(FindObjectOfType<Recorder>(), r);
    // The kept recorder counts here as well, so the scene adds two active ones and one inactive.
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 3u) << "the inactive one is skipped";
    EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 4u);
    EXPECT_NE(GameObject::FindWithTag("Player"), nullptr);
}

}  // namespace
}  // namespace gn::test
