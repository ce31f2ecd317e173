// Model files: parts, nesting and meshes; every authoring mistake names file, part and
// problem; the Model component builds part objects once, also through prefabs and clones.
#include <gtest/gtest.h>

#include "platform/core/AssetError.h"
#include "platform/core/SceneLoader.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Model.h"
#include "platform/render/ModelAsset.h"
#include "support/HeadlessWorld.h"
#include "support/TestAssets.h"

namespace gn {
namespace {

// Parses model files and checks the resulting asset, the objects built from it and the errors for
// faulty input. This model is the sound example: the first test parses it directly, and
// ModelObjects writes it out so that scenes and prefabs can name it and their Model components
// build child objects from its parts. The four parts cover a primitive with a named material, one
// with an inline material, a pivot without a mesh and a mesh of raw vertices. Positions and counts
// expected further down follow from these values.
const char* kPuppet = R"({
  "materials": {"Cloth": {"color": "#204060"}},
  "parts": [
    {"name": "Body", "primitive": "Cube", "position": [0, 1, 0], "meshScale": [0.4, 0.6, 0.2], "material": "Cloth"},
    {"name": "Head", "parent": "Body", "primitive": "Sphere", "position": [0, 0.5, 0], "material": {"color": [1, 0.8, 0.6]}},
    {"name": "Pivot", "parent": "Body", "position": [0.3, 0.2, 0]},
    {"name": "Blade", "parent": "Pivot", "mesh": {"vertices": [0, 0, 0, 1, 0, 0, 0, 1, 0], "indices": [0, 2, 1]}}
  ]
})";

// Parts keep the order of the file, so index 0 is Body, 1 Head, 2 Pivot and 3 Blade.
TEST(Models, PartsKeepOrderPathsMeshesAndSharedMaterials) {
    auto model = ModelAsset::Parse("Puppet", "Puppet.json", kPuppet);
    ASSERT_EQ(model->parts.size(), 4u);
    EXPECT_EQ(model->parts[1].path, "Body/Head");
    EXPECT_EQ(model->parts[3].path, "Body/Pivot/Blade");
    // Compares pointers: a part that names a primitive uses the shared mesh, not a copy of it.
    EXPECT_EQ(model->parts[0].mesh, Mesh::Primitive(PrimitiveType::Cube));
    EXPECT_EQ(model->parts[2].mesh, nullptr);  // a pivot only
    ASSERT_NE(model->parts[3].mesh, nullptr);
    // The name joins model and part and leaves out the parents between them, so it is not
    // Puppet/Body/Pivot/Blade. MeshRenderer::mesh holds this same name for the built part.
    EXPECT_EQ(model->parts[3].meshName, "Puppet/Blade");
    EXPECT_EQ(model->parts[3].mesh->vertices.size(), 3u);
    // The part holds the very object in the model's table, so parts that name Cloth share one
    // material.
    EXPECT_EQ(model->parts[0].material, model->materials.at("Cloth"));
    EXPECT_FLOAT_EQ(model->parts[1].material->color.g, 0.8f);
}

struct BrokenModel {
    const char* label;
    const char* json;
    const char* expected;  // part of the message
};

class BrokenModels : public ::testing::TestWithParam<BrokenModel> {};

// The file must match exactly, the message only in part, so wording around the expected text may
// change. An exception of another type is not caught here, and gtest reports it as a failure.
TEST_P(BrokenModels, ThrowAssetErrorNamingTheProblem) {
    const BrokenModel& c = GetParam();
    try {
        ModelAsset::Parse("Bad", "models/Bad.json", c.json);
        // Reached only when Parse accepts the faulty text.
        FAIL() << "accepted: " << c.json;
    } catch (const AssetError& e) {
        EXPECT_EQ(e.File(), "models/Bad.json");
        EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
}

// Each entry breaks one rule. In "later parent" B does exist, but a parent has to be listed before
// its children. In "index past the end" three vertices allow indices 0 to 2, so 3 is the first one
// out of range.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenModels,
    ::testing::Values(
        BrokenModel{"not json", "{", "not valid JSON"},
        BrokenModel{"no parts", R"({"materials": {}})", "needs a list of \"parts\""},
        BrokenModel{"unknown top key", R"({"parts": [{"name": "A"}], "colour": 1})", "unknown field \"colour\""},
        BrokenModel{"nameless part", R"({"parts": [{"primitive": "Cube"}]})", "needs a \"name\""},
        BrokenModel{"duplicate part", R"({"parts": [{"name": "A"}, {"name": "A"}]})", "parts[1] (A): a second part"},
        BrokenModel{"later parent", R"({"parts": [{"name": "A", "parent": "B"}, {"name": "B"}]})",
                    "parts[0] (A): parent \"B\" is not a part listed before it"},
        BrokenModel{"unknown primitive", R"({"parts": [{"name": "A", "primitive": "Donut"}]})",
                    "unknown primitive \"Donut\""},
        BrokenModel{"primitive and mesh",
                    R"({"parts": [{"name": "A", "primitive": "Cube", "mesh": {"vertices": [0,0,0], "indices": [0,0,0]}}]})",
                    "not both"},
        BrokenModel{"index past the end", R"({"parts": [{"name": "A", "mesh": {"vertices": [0,0,0, 1,0,0, 0,1,0], "indices": [0,1,3]}}]})",
                    "index 3 is past the last vertex"},
        BrokenModel{"partial triangle", R"({"parts": [{"name": "A", "mesh": {"vertices": [0,0,0, 1,0,0, 0,1,0], "indices": [0,1]}}]})",
                    "whole triangles"},
        BrokenModel{"unknown material", R"({"parts": [{"name": "A", "primitive": "Cube", "material": "Gold"}]})",
                    "unknown material \"Gold\""},
        BrokenModel{"bad vector", R"({"parts": [{"name": "A", "position": [0, 1]}]})", "parts[0] (A).position: expected a list of 3 numbers"},
        BrokenModel{"unknown part key", R"({"parts": [{"name": "A", "colour": "#fff"}]})", "unknown field \"colour\""}),
    [](const auto& info) {
        // gtest allows only letters, digits and underscores in these names, so "later parent"
        // becomes later_parent. Labels must still differ after this, since duplicate names are
        // refused. The cast is needed because isalnum is undefined for negative char values.
        std::string s = info.param.label;
        for (char& ch : s)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

TEST(Models, MissingModelFileIsAnAssetError) {
    test::TestAssets assets;
    EXPECT_THROW(ModelAsset::Load("NoSuchModel"), AssetError);
    // A name that climbs out with ".." has to fail in the same way as one that has no file.
    EXPECT_THROW(ModelAsset::Load("../escape"), AssetError);
}

class ModelObjects : public ::testing::Test {
protected:
    // Runs before each test body, so the files are in place when a world loads them. The scene has
    // the model both directly on an object and through a prefab.
    void SetUp() override {
        assets.Write("models/Puppet.json", kPuppet);
        assets.Write("prefabs/PuppetPrefab.json",
                     R"({"name": "Puppet", "components": [{"type": "Model", "model": "Puppet"}]})");
        assets.Write("scenes/PuppetScene.json",
                     R"({"objects": [{"name": "P", "components": [{"type": "Model", "model": "Puppet"}]},
                                     {"prefab": "PuppetPrefab", "name": "FromPrefab", "position": [3, 0, 0]}]})");
    }
    // As a fixture member this outlives the HeadlessWorld that each test keeps as a local.
    test::TestAssets assets;
};

// Counts the root and all its descendants. Transform::Find yields a single match, so it could not
// show that a part was built twice.
int CountNamed(Transform* root, const std::string& name) {
    int n = root->GetGameObject()->Name() == name ? 1 : 0;
    for (Transform* c : root->Children()) n += CountNamed(c, name);
    return n;
}

TEST_F(ModelObjects, SceneAndPrefabObjectsGetNamedPartChildren) {
    test::HeadlessWorld w;
    w.LoadScene("PuppetScene");
    for (const char* root : {"P", "FromPrefab"}) {
        GameObject* g = GameObject::Find(root);
        ASSERT_TRUE(g) << root;
        Transform* blade = g->GetTransform()->Find("Body/Pivot/Blade");
        ASSERT_TRUE(blade) << root;
        EXPECT_EQ(blade->GetGameObject()->GetComponent<MeshRenderer>()->mesh, "Puppet/Blade");
        EXPECT_EQ(g->GetTransform()->Find("Body/Pivot")->GetGameObject()->GetComponent<MeshRenderer>(), nullptr);
        EXPECT_EQ(CountNamed(g->GetTransform(), "Head"), 1) << root;
        // Four parts but three renderers, because Pivot has no mesh and gets no MeshRenderer.
        EXPECT_EQ(g->GetComponent<Model>()->PartRenderers().size(), 3u);
    }
    // Part poses come from the model; the prefab instance sits where the scene put it.
    GameObject* head = GameObject::Find("FromPrefab")->GetTransform()->Find("Body/Head")->GetGameObject();
    EXPECT_NEAR(head->GetTransform()->Position().x, 3.0f, 1e-5f);
    // Body's 1 plus Head's 0.5. Body's meshScale of 0.6 in y shapes only its own mesh; if it
    // scaled the transform, Head would sit at 1.3.
    EXPECT_NEAR(head->GetTransform()->Position().y, 1.5f, 1e-5f);
}

TEST_F(ModelObjects, PrefabInstancesMayOverrideTheirParts) {
    // The override keys are paths below the prefab's root. They name objects that the prefab file
    // does not list and its Model builds, so the parts have to exist before overrides are applied.
    assets.Write("scenes/RedHead.json", R"({"objects": [{"prefab": "PuppetPrefab", "name": "Red",
        "overrides": {"Body/Head": {"MeshRenderer": {"sharedMaterial": {"color": "#ff0000"}}},
                      "Body/Pivot/Blade": {"active": false}}},
        {"prefab": "PuppetPrefab", "name": "Plain"}]})");
    test::HeadlessWorld w;
    w.LoadScene("RedHead");
    auto head = [](const char* root) {
        return GameObject::Find(root)->GetTransform()->Find("Body/Head")->GetGameObject()->GetComponent<MeshRenderer>();
    };
    EXPECT_EQ(head("Red")->sharedMaterial->color, Color(1, 0, 0));
    // Both instances come from one model, so red written into the model's own material would show
    // up here as well.
    EXPECT_NE(head("Plain")->sharedMaterial->color, Color(1, 0, 0));
    EXPECT_FALSE(GameObject::Find("Red")->GetTransform()->Find("Body/Pivot/Blade")->GetGameObject()->ActiveSelf());
}

TEST_F(ModelObjects, InstantiateCopiesPartsOnceAndAnimatedPartsMoveTheirChildren) {
    test::HeadlessWorld w;
    w.LoadScene("PuppetScene");
    GameObject* original = GameObject::Find("P");
    GameObject* copy = Instantiate(original, Vector3(0, 0, 5), Quat::identity);
    // Lets a frame pass before counting, so parts that the clone builds again on top of the copied
    // ones would be noticed.
    w.Step();
    EXPECT_EQ(CountNamed(copy->GetTransform(), "Blade"), 1);
    EXPECT_EQ(copy->GetComponent<Model>()->PartRenderers().size(), 3u);
    Transform* pivot = copy->GetTransform()->Find("Body/Pivot");
    Vector3 before = copy->GetTransform()->Find("Body/Pivot/Blade")->Position();
    pivot->SetLocalPosition(pivot->LocalPosition() + Vector3(0, 1, 0));
    // Blade starts at y 1.2, from Body's 1 and Pivot's 0.2, and follows its parent up to 2.2.
    EXPECT_NEAR(copy->GetTransform()->Find("Body/Pivot/Blade")->Position().y, before.y + 1.0f, 1e-5f);
    // The original is untouched.
    EXPECT_NEAR(original->GetTransform()->Find("Body/Pivot/Blade")->Position().y, before.y, 1e-5f);
}

// Adding a Model without a model name builds nothing and raises no error, unlike a scene file that
// leaves the name out.
TEST_F(ModelObjects, ModelAddedAtRunTimeBuildsItsParts) {
    test::HeadlessWorld w;
    GameObject* g = w.Create("Late");
    auto* m = g->AddComponent<Model>();
    EXPECT_EQ(g->GetTransform()->ChildCount(), 0);  // no model named yet when it woke
    m->model = "Puppet";
    m->BuildParts();
    // The second call must find the parts already there; otherwise Blade would be counted twice.
    m->BuildParts();
    EXPECT_EQ(CountNamed(g->GetTransform(), "Blade"), 1);
    // Looks the part up by its bare name, not by the path Body/Head.
    EXPECT_TRUE(m->FindPart("Head"));
}

// Errors start with object and component, as in Q#Model, followed by the problem. "Puppet/Nothing"
// checks that a known model with an unknown part is refused too.
TEST_F(ModelObjects, BrokenDrawingFieldsInASceneNameTheObjectAndProblem) {
    struct Case {
        const char* component;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"type": "Model", "model": "Nothing"})", "Q#Model: unknown model \"Nothing\""},
        {R"({"type": "Model"})", "Q#Model: \"model\" names no model"},
        {R"({"type": "MeshRenderer", "mesh": "Donut"})", "Q#MeshRenderer: unknown mesh \"Donut\""},
        {R"({"type": "MeshRenderer", "mesh": "Puppet/Nothing"})", "unknown mesh \"Puppet/Nothing\""},
        {R"({"type": "MeshRenderer", "sharedMaterial": {"colour": [1, 0, 0]}})", "sharedMaterial.colour: unknown field"},
        {R"({"type": "MeshRenderer", "sharedMaterial": {"blend": "Glass"}})", "unknown value \"Glass\""},
        {R"({"type": "Light", "lightType": "Spot"})", "unknown value \"Spot\""},
    };
    for (const Case& c : cases) {
        // Each round overwrites the same scene file, and the closing brackets complete the JSON
        // around the component.
        assets.Write("scenes/BadDrawing.json", std::string(R"({"objects": [{"name": "Q", "components": [)") +
                                                   c.component + "]}]}");
        // A new world for each case keeps whatever a failed load left behind out of the next one.
        test::HeadlessWorld w;
        try {
            w.LoadScene("BadDrawing");
            // ADD_FAILURE does not return, so the remaining cases still run.
            ADD_FAILURE() << c.component;
        } catch (const AssetError& e) {
            EXPECT_NE(std::string(e.what()).find("BadDrawing.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace gn
