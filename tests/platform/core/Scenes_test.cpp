// Scene and prefab files: fields of every kind, prefab instances, errors, async loading.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TestComponents.h"
#include "platform/core/AssetError.h"
#include "platform/core/Behaviour.h"
#include "platform/core/DataAsset.h"
#include "platform/core/DataAssetTraits.h"
#include "platform/core/DataAssets.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneDump.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "support/HeadlessWorld.h"
#include "support/TestAssets.h"

namespace gn::test {

// A small record type, as the game's catalogues are.
class TestItem : public DataAsset {
    GN_TYPE(TestItem, DataAsset)
public:
    // The strings are the keys used in the JSON files, so renaming one breaks the files that use
    // it.
    static void Fields(FieldList& f) { f.Add("price", &TestItem::price).Add("next", &TestItem::next); }
    int price = 0;
    // Points at a shared record that this one does not own; records may refer to each other in a
    // ring.
    const TestItem* next = nullptr;
};
GN_REGISTER(TestItem)

class Holder : public Behaviour {
    GN_COMPONENT(Holder, Behaviour)
public:
    static void Fields(FieldList& f) { f.Add("item", &Holder::item).Add("prefab", &Holder::prefab); }
    const TestItem* item = nullptr;
    // Holds the prefab's template object, which files name as "prefab:Crate", and not an instance
    // of it.
    Ref<GameObject> prefab;
};
GN_REGISTER(Holder)

namespace {

TEST(SceneFiles, EveryFieldKindLoads) {
    HeadlessWorld w;
    // The scene is active when this returns, without a step, unlike after SceneManager::LoadScene.
    // Here it is given as a full path to a file; other tests pass a bare scene name.
    w.LoadScene(std::string(GN_TEST_SCENES_DIR) + "/CoreSample.json");
    GameObject* first = SceneManager::ActiveScene()->FindByPath("First");
    ASSERT_NE(first, nullptr);
    auto* l = first->GetComponent<Linker>();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->number, 7);
    EXPECT_FLOAT_EQ(l->speed, 1.5f);
    EXPECT_TRUE(l->flag);
    // The letters outside ASCII check that UTF-8 text comes through unchanged.
    EXPECT_EQ(l->text, "zażółć");
    EXPECT_EQ(l->offset, Vector3(0, 1, 0));
    // Compared with a tolerance because the angle has been through a quaternion and back.
    EXPECT_NEAR(Quat::EulerAngles(l->turn).y, 90.0f, 1e-3f);
    // The channel is a step of 1/255, so 128 gives about 0.502 and not exactly one half.
    EXPECT_NEAR(l->tint.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(l->kind, TestKind::Large);
    EXPECT_EQ(l->numbers, (std::vector<int>{1, 2, 3}));
    GameObject* second = SceneManager::ActiveScene()->FindByPath("Second");
    GameObject* inner = SceneManager::ActiveScene()->FindByPath("Second/Inner");
    EXPECT_EQ(l->target.Get(), second);
    // A reference typed as a component yields that component of the named object, and anchor below
    // likewise yields a transform.
    EXPECT_EQ(l->recorder.Get(), second->GetComponent<Recorder>());
    EXPECT_EQ(l->anchor.Get(), inner->GetTransform());
    // An ASSERT, because the next line indexes the list and must not run if it is empty.
    ASSERT_EQ(l->list.size(), 2u);
    EXPECT_EQ(l->list[0].Get(), first);
    ASSERT_EQ(l->records.size(), 1u);
    EXPECT_EQ(l->records[0].target.Get(), inner);
    EXPECT_EQ(first->GetTransform()->Position(), Vector3(1, 2, 3));
    EXPECT_EQ(second->Tag(), "Player");
    EXPECT_EQ(second->Layer(), Layers::NameToLayer("Player"));
    // An inactive object is still found by path and can still be the target of references.
    EXPECT_FALSE(inner->ActiveSelf());
}

TEST(SceneFiles, PrefabInstancesWithOverridesAndDataAssets) {
    TestAssets assets;
    // The two records name each other, so loading one needs the other while the first is not
    // finished yet. The loader has to hand out the record already begun instead of starting over.
    assets.Write("data/items/Cheap.json", R"({"type": "TestItem", "price": 5, "next": "items/Dear"})");
    assets.Write("data/items/Dear.json", R"({"type": "TestItem", "price": 50, "next": "items/Cheap"})");
    // "Lid" is meant relative to the prefab, so each instance must resolve it to its own child.
    assets.Write("prefabs/Crate.json", R"({
      "name": "Crate", "tag": "Pickup",
      "components": [{"type": "Linker", "number": 1, "target": "Lid"}, {"type": "Holder", "item": "items/Cheap"}],
      "children": [{"name": "Lid", "position": [0, 1, 0], "components": [{"type": "Recorder", "label": "lid"}]}]
    })");
    // In the overrides "." is the instance's root and other keys are paths below it. A reference
    // given there, such as "Target", resolves in the scene and not inside the prefab. The second
    // entry has no name and keeps the prefab's own, and its component list adds to the prefab's
    // components instead of replacing them.
    assets.Write("scenes/Yard.json", R"({"objects": [
      {"name": "Target"},
      {"prefab": "Crate", "name": "Crate A", "position": [3, 0, 0],
       "overrides": {".": {"Linker": {"number": 2, "anchor": "Target"}}, "Lid": {"active": false}}},
      {"prefab": "Crate", "components": [{"type": "Holder", "prefab": "prefab:Crate"}]}
    ]})");
    HeadlessWorld w;
    w.LoadScene("Yard");
    Scene* s = SceneManager::ActiveScene();
    GameObject* a = s->FindByPath("Crate A");
    GameObject* b = s->FindByPath("Crate");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    auto* la = a->GetComponent<Linker>();
    EXPECT_EQ(la->number, 2);
    EXPECT_EQ(la->anchor.Get(), s->FindByPath("Target")->GetTransform());
    EXPECT_EQ(la->target.Get(), s->FindByPath("Crate A/Lid")) << "prefab-internal reference points into the instance";
    EXPECT_FALSE(s->FindByPath("Crate A/Lid")->ActiveSelf());
    // The override of the first instance must not leak into the second or into the shared
    // template.
    EXPECT_EQ(b->GetComponent<Linker>()->number, 1);
    EXPECT_TRUE(s->FindByPath("Crate/Lid")->ActiveSelf());
    EXPECT_EQ(a->Tag(), "Pickup");
    EXPECT_EQ(a->GetTransform()->Position(), Vector3(3, 0, 0));
    const TestItem* cheap = a->GetComponent<Holder>()->item;
    ASSERT_NE(cheap, nullptr);
    EXPECT_EQ(cheap->price, 5);
    // Going from Cheap to Dear and on to its next must lead back to the very same object, not to
    // an equal copy.
    EXPECT_EQ(cheap->next->next, cheap) << "records are shared and compared by identity";
    EXPECT_EQ(b->GetComponent<Holder>()->item, cheap);
    // The prefab's own Holder comes first and carries the item; the one added by the scene entry
    // comes second and carries the prefab reference.
    auto holders = b->GetComponents<Holder>();
    ASSERT_EQ(holders.size(), 2u);
    GameObject* prefabRoot = holders[1]->prefab.Get();
    ASSERT_NE(prefabRoot, nullptr);
    EXPECT_FALSE(prefabRoot->ActiveInHierarchy()) << "a prefab is a template, never live";
    GameObject* spawned = Instantiate(prefabRoot, Vector3(0), Quat::identity);
    // The copy is active although its template is not, so activity is not simply copied from the
    // template's place in the hierarchy.
    EXPECT_TRUE(spawned->ActiveInHierarchy());
    // cheap and the other record pointers must not be used after this call.
    DataAssets::UnloadAllForTests();
}

// A scene put together from a part written by someone else: the part's roots stand in
// its place, its references reach the rest of the scene, and the scene's overrides add
// components and children to what the part and a prefab made.
TEST(SceneFiles, PartsAndOverridesThatAddComponentsAndChildren) {
    TestAssets assets;
    assets.Write("prefabs/Crate.json", R"({
      "name": "Crate", "components": [{"type": "Linker", "target": "Lid"}],
      "children": [{"name": "Lid", "components": [{"type": "Recorder", "label": "lid"}]}]
    })");
    // Gate refers to a Recorder on itself that this file does not give it. The reference can be
    // resolved only because the scene adds the component, so resolving has to wait until the
    // overrides are applied.
    assets.Write("scenes/parts/Walls.json", R"({"comment": "written by a tool", "objects": [
      {"name": "Gate", "components": [{"type": "Linker", "target": "Target", "recorder": "Gate"}]},
      {"name": "Fence", "children": [{"name": "Post"}]}
    ]})");
    // One override entry may mix additions with field changes, as Gate does with a new component
    // and a new number. The last entry puts a Crate inside a Crate; that is allowed because the
    // nesting is in the scene and not in the prefab's own file, so it ends after one level.
    assets.Write("scenes/Yard.json", R"({"objects": [
      {"name": "Target"},
      {"part": "parts/Walls", "overrides": {
        "Gate": {"components": [{"type": "Recorder", "label": "added"}], "Linker": {"number": 7}},
        "Fence/Post": {"active": false, "children": [{"name": "Sign"}]}}},
      {"name": "After"},
      {"prefab": "Crate", "overrides": {"Lid": {"children": [{"prefab": "Crate", "name": "Inner"}]}}}
    ]})");
    HeadlessWorld w;
    w.LoadScene("Yard");
    Scene* s = SceneManager::ActiveScene();
    std::vector<std::string> roots;
    // The order is checked as well as the names: the part's two roots must come between Target and
    // After, where the part is listed.
    for (Transform* t : s->Roots()) roots.push_back(t->GetGameObject()->Name());
    EXPECT_EQ(roots, (std::vector<std::string>{"Target", "Gate", "Fence", "After", "Crate"}))
        << "the part stands in its place";
    auto* gate = s->FindByPath("Gate")->GetComponent<Linker>();
    EXPECT_EQ(gate->target.Get(), s->FindByPath("Target")) << "a part's reference reaches the rest of the scene";
    EXPECT_EQ(gate->number, 7);
    ASSERT_NE(gate->recorder.Get(), nullptr) << "the component the scene added is there when references resolve";
    EXPECT_EQ(gate->recorder->label, "added");
    EXPECT_FALSE(s->FindByPath("Fence/Post")->ActiveSelf());
    EXPECT_NE(s->FindByPath("Fence/Post/Sign"), nullptr);
    GameObject* inner = s->FindByPath("Crate/Lid/Inner");
    ASSERT_NE(inner, nullptr);
    // Both Crates say "Lid", yet the inner one must find Crate/Lid/Inner/Lid and the outer one
    // Crate/Lid.
    EXPECT_EQ(inner->GetComponent<Linker>()->target.Get(), s->FindByPath("Crate/Lid/Inner/Lid"))
        << "an added prefab instance keeps its own references";
    EXPECT_EQ(s->FindByPath("Crate")->GetComponent<Linker>()->target.Get(), s->FindByPath("Crate/Lid"));
}

struct BadScene {
    // Also becomes the end of the generated test's name, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    const char* text;
    const char* objectPath;  // expected in the message
    const char* problem;     // expected in the message
    // Set only where the fault is reported against a prefab or a part and not against the scene
    // that pulled it in.
    const char* file = "Bad.json";  // the broken file named
};

// Keeps test names readable in listings.
void PrintTo(const BadScene& c, std::ostream* os) { *os << c.name; }

class BadScenes : public ::testing::TestWithParam<BadScene> {};

TEST_P(BadScenes, NameTheFileTheObjectAndTheProblem) {
    TestAssets assets;
    // These helper files are written for every case, but matter only to those whose scene names
    // them: Loop contains itself, Dangling has a reference with no target, and Nested lists a part
    // inside a part.
    assets.Write("prefabs/Loop.json", R"({"name": "Loop", "children": [{"prefab": "Loop"}]})");
    assets.Write("scenes/parts/Dangling.json",
                 R"({"objects": [{"name": "P", "components": [{"type": "Linker", "target": "Gone"}]}]})");
    assets.Write("scenes/parts/Nested.json", R"({"objects": [{"part": "parts/Dangling"}]})");
    assets.Write("scenes/Bad.json", GetParam().text);
    HeadlessWorld w;
    try {
        w.LoadScene("Bad");
        // Reached only if the load went through. An exception of another type is not caught below,
        // so it fails the test too.
        FAIL() << "loaded a broken scene";
    } catch (const AssetError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find(GetParam().file), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().objectPath), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().problem), std::string::npos) << message;
    }
    // Nothing of the broken scene is left behind.
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Untitled");
}

// Each case breaks one thing. Expected paths join objects with "/" and then name component and
// field with dots, as in "A/B.Linker.numbr"; list positions count from 0, so the 2.5 in [1, 2.5]
// is "numbers[1]". A component refused by its own validation is written "A#Linker", since no
// single field is named. With the name function at the end a case is listed as
// Errors/BadScenes.NameTheFileTheObjectAndTheProblem/UnknownField.
INSTANTIATE_TEST_SUITE_P(
    Errors, BadScenes,
    ::testing::Values(
        BadScene{"MalformedJson", R"({"objects": [ {"name": "A" ]})", "", "malformed JSON"},
        BadScene{"NoObjects", R"({"things": []})", "", "unknown key \"things\""},
        BadScene{"UnknownComponent", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", "A",
                 "unknown component \"Nope\""},
        BadScene{"UnknownField",
                 R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Linker", "numbr": 1}]}]}]})",
                 "A/B.Linker.numbr", "unknown field"},
        BadScene{"WrongType", R"({"objects": [{"name": "A", "components": [{"type": "Linker", "number": "seven"}]}]})",
                 "A.Linker.number", "expected a whole number"},
        BadScene{"WrongListElement",
                 R"({"objects": [{"name": "A", "components": [{"type": "Linker", "numbers": [1, 2.5]}]}]})",
                 "A.Linker.numbers[1]", "expected a whole number"},
        BadScene{"UnknownEnumValue", R"({"objects": [{"name": "A", "components": [{"type": "Linker", "kind": "Tiny"}]}]})",
                 "A.Linker.kind", "unknown value \"Tiny\""},
        BadScene{"DanglingReference",
                 R"({"objects": [{"name": "A", "components": [{"type": "Linker", "target": "Nowhere/Else"}]}]})",
                 "A.Linker.target", "dangling reference \"Nowhere/Else\""},
        BadScene{"ReferenceWithoutThatComponent",
                 R"({"objects": [{"name": "A", "components": [{"type": "Linker", "recorder": "A"}]}]})",
                 "A.Linker.recorder", "has no Recorder"},
        BadScene{"UnknownPrefab", R"({"objects": [{"prefab": "Ghost"}]})", "", "unknown prefab \"Ghost\""},
        BadScene{"PrefabInItself", R"({"objects": [{"prefab": "Loop"}]})", "", "prefab contains itself", "prefabs/Loop.json"},
        BadScene{"RejectedByValidation",
                 R"({"objects": [{"name": "A", "components": [{"type": "Linker", "minimum": -1}]}]})", "A#Linker",
                 "minimum must not be negative"},
        BadScene{"ObjectWithoutName", R"({"objects": [{"components": []}]})", "", "needs a \"name\""},
        BadScene{"BadVector", R"({"objects": [{"name": "A", "position": [1, 2]}]})", "position",
                 "expected a list of 3 numbers"},
        BadScene{"MissingPart", R"({"objects": [{"part": "parts/Ghost"}]})", "", "scene part not found",
                 "parts/Ghost.json"},
        BadScene{"DanglingReferenceInAPart", R"({"objects": [{"part": "parts/Dangling"}]})", "P.Linker.target",
                 "dangling reference \"Gone\"", "parts/Dangling.json"},
        BadScene{"PartInsideAPart", R"({"objects": [{"part": "parts/Nested"}]})", "",
                 "can only be listed among a scene's objects", "parts/Nested.json"},
        BadScene{"OverrideOfWhatThePartLacks",
                 R"({"objects": [{"part": "parts/Dangling", "overrides": {"P/Q": {"active": false}}}]})", "",
                 "override of \"P/Q\", which the part does not have"},
        BadScene{"UnknownKeyInAPartEntry", R"({"objects": [{"part": "parts/Dangling", "name": "X"}]})", "",
                 "unknown key \"name\" in a part entry"}),
    [](const ::testing::TestParamInfo<BadScene>& info) { return std::string(info.param.name); });

TEST(SceneManager, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    TestAssets assets;
    std::string objects;
    // Builds "Box 0" to "Box 99", with a comma before each entry but the first. The number of
    // objects matters: the load has to be big enough to spread over several frames.
    for (int i = 0; i < 100; ++i)
        objects += std::string(i ? "," : "") + R"({"name": "Box )" + std::to_string(i) +
                   R"(", "components": [{"type": "Recorder", "label": "box"}]})";
    assets.Write("scenes/Big.json", R"({"objects": [)" + objects + "]}");
    HeadlessWorld w;
    w.Create("Old");
    int loaded = 0, unloaded = 0;
    // The scene events are static and outlive this test, so the subscriptions are held in
    // connections. Declared after the counters and the world, these are released first: no handler
    // can touch a dead counter, and the world's teardown is not counted.
    EventConnection a = Connect(SceneManager::OnSceneLoaded, [&](Scene* s) { loaded += s->Name() == "Big"; });
    EventConnection b = Connect(SceneManager::OnSceneUnloaded, [&](Scene*) { ++unloaded; });
    auto op = SceneManager::LoadSceneAsync("Big");
    // Set before the first step, so the load cannot activate the scene before the test looks at
    // it.
    op->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 20; ++i) {
        w.Step();
        progress.push_back(op->progress);
    }
    // At least three frames must report a value strictly between 0 and 0.9, which a load done in
    // one go could not give.
    EXPECT_GT(std::count_if(progress.begin(), progress.end(), [](float p) { return p > 0.0f && p < 0.9f; }), 2)
        << "loading takes several frames";
    // Twenty frames have to be enough to finish the loading itself; from there the progress stays
    // at 0.9 until activation is allowed.
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Untitled");
    // The old scene stays whole while the new one waits, and no loaded event has been sent yet.
    EXPECT_NE(GameObject::Find("Old"), nullptr);
    EXPECT_EQ(loaded, 0);
    op->allowSceneActivation = true;
    w.Step(2);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Big");
    EXPECT_EQ(GameObject::Find("Old"), nullptr);
    EXPECT_NE(GameObject::Find("Box 99"), nullptr);
    EXPECT_EQ(loaded, 1);
    // Counts the unloading of any scene, so 1 also shows that nothing besides the old scene was
    // unloaded.
    EXPECT_EQ(unloaded, 1);
}

TEST(SceneManager, LoadSceneReplacesAtTheEndOfTheFrame) {
    TestAssets assets;
    assets.Write("scenes/Next.json", R"({"objects": [{"name": "New"}]})");
    HeadlessWorld w;
    // The reference turns false once its object is destroyed, so it can be tested after the scene
    // change, when a plain pointer would dangle.
    Ref<GameObject> old(w.Create("Old"));
    SceneManager::LoadScene("Next");
    // The call only asks for the change; the old objects stay usable for the rest of the frame.
    EXPECT_TRUE(old);
    w.Step();
    EXPECT_FALSE(old);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Next");
    // A bad name throws from the call itself and not from a later step, so the caller can handle
    // it. A name that climbs out of the scenes folder ends in the same error type.
    EXPECT_THROW(SceneManager::LoadScene("Missing"), AssetError);
    EXPECT_THROW(SceneManager::LoadScene("../../etc/passwd"), AssetError);
}

}  // namespace
}  // namespace gn::test

namespace gn::test {
namespace {

// Numbers to 5 decimals: quaternions are normalised again when read.
nlohmann::json Rounded(const nlohmann::json& j) {
    // For example 0.70710678 becomes 70710.678, is rounded to 70711 and comes back as 0.70711.
    // Whole numbers are stored as another JSON type and pass through unchanged.
    if (j.is_number_float()) return std::round(j.get<double>() * 1e5) / 1e5;
    if (j.is_array() || j.is_object()) {
        // Copying first keeps the keys and the order of elements; the loop then replaces each
        // value in place, going down into nested lists and objects.
        nlohmann::json out = j;
        for (auto it = out.begin(); it != out.end(); ++it) *it = Rounded(*it);
        return out;
    }
    return j;
}

TEST(SceneFiles, ADumpLoadsBackToTheSameScene) {
    HeadlessWorld w;
    w.LoadScene(std::string(GN_TEST_SCENES_DIR) + "/CoreSample.json");
    // The dump is a plain JSON value independent of the scene, so it stays valid when the next
    // load destroys the objects it describes.
    nlohmann::json first = DumpScene(SceneManager::ActiveScene());
    TestAssets assets;
    assets.Write("scenes/Dumped.json", first.dump());
    w.LoadScene("Dumped");
    nlohmann::json second = DumpScene(SceneManager::ActiveScene());
    // Two dumps are compared, not two scenes, so a field that the dump left out both times would
    // go unnoticed. Both sides are rounded because the second has been through text and
    // normalisation once more.
    EXPECT_EQ(Rounded(first), Rounded(second));
}

}  // namespace
}  // namespace gn::test
