/*
 * These tests write an arm model and a figure prefab as JSON, build the figure in a headless world
 * and look at where an object carrying a ModelPartSocket ends up. The expected result is that the
 * object hangs under the named part of the model, with its own local placement unchanged. The
 * asset files have to be written before PrefabLibrary is asked for the figure, because that call
 * reads them and is also where a wrong part name is reported.
 */
#include <gtest/gtest.h>

#include "game/player/ModelPartSocket.h"
#include "platform/core/AssetError.h"
#include "platform/core/PrefabLibrary.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "support/HeadlessWorld.h"
#include "support/TestAssets.h"

namespace gn::game {
namespace {

using gn::test::HeadlessWorld;
using gn::test::TestAssets;

// Hand is a child of Shoulder, so its height adds up: 1.4 - 0.6 = 0.8 above the model's origin.
const char* const kArm = R"({"materials": {"Skin": {"color": "#d2a07c"}}, "parts": [
 {"name": "Shoulder", "primitive": "Cube", "position": [0.3, 1.4, 0], "meshScale": [0.1, 0.1, 0.1], "material": "Skin"},
 {"name": "Hand", "primitive": "Cube", "parent": "Shoulder", "position": [0, -0.6, 0], "meshScale": [0.1, 0.1, 0.1], "material": "Skin"}]})";

// The socket gives no "model" key here; it sits below Body, which carries the Model. The part name
// is spliced in so that one prefab serves both the good and the failing case.
std::string Figure(const std::string& part) {
    return R"({"name": "Figure", "children": [{"name": "Body", "components": [{"type": "Model", "model": "Arm"}],
      "children": [{"name": "Grip", "position": [0, -0.05, 0.02], "components": [{"type": "ModelPartSocket", "part": ")" +
           part + R"("}]}]}]})";
}

TEST(ModelPartSocket, ASocketMovesIntoItsPartAndCopiesKeepItThere) {
    HeadlessWorld w;
    TestAssets assets;
    assets.Write("models/Arm.json", kArm);
    assets.Write("prefabs/Figure.json", Figure("Hand"));
    GameObject* figure = Instantiate(w.GetWorld().GetSystem<PrefabLibrary>().Get("Figure"), Vector3(2, 0, 0), Quat::identity);
    // The file places Grip directly under Body, so this path resolves only once the socket has
    // moved it under Hand.
    GameObject* grip = figure->GetTransform()->Find("Body/Shoulder/Hand/Grip")->GetGameObject();
    ASSERT_NE(grip, nullptr);
    EXPECT_NEAR(grip->GetTransform()->LocalPosition().y, -0.05f, 1e-6f) << "its placement is kept, now in the hand";
    Vector3 at = grip->GetTransform()->Position();
    EXPECT_NEAR(at.x, 2.3f, 1e-5f);
    // The heights of shoulder, hand and grip add up to 0.75; in x the figure's 2 and the
    // shoulder's 0.3 make 2.3.
    EXPECT_NEAR(at.y, 1.4f - 0.6f - 0.05f, 1e-5f);
    // The part turns: the socket goes with it.
    grip->GetTransform()->Parent()->Parent()->SetLocalEulerAngles({0, 0, 90});
    // The grip hangs 0.65 below the shoulder, so a quarter turn about z swings it sideways by
    // about that much, well past 0.3.
    EXPECT_GT(std::abs(grip->GetTransform()->Position().x - at.x), 0.3f);
}

TEST(ModelPartSocket, ASocketElsewhereNamesItsModelAndJoinsItEvenWhenTheModelLoadsLater) {
    HeadlessWorld w;
    TestAssets assets;
    assets.Write("models/Arm.json", kArm);
    // The socket comes first in the file: the model's parts do not exist yet when it loads.
    assets.Write("prefabs/Figure.json", R"({"name": "Figure", "children": [
      {"name": "Sockets", "children": [{"name": "Grip", "components": [
        {"type": "ModelPartSocket", "model": "Body", "part": "Hand"}]}]},
      {"name": "Body", "components": [{"type": "Model", "model": "Arm"}]}]})");
    GameObject* figure = Instantiate(w.GetWorld().GetSystem<PrefabLibrary>().Get("Figure"), Vector3(0.0f), Quat::identity);
    Transform* grip = figure->GetTransform()->Find("Body/Shoulder/Hand/Grip");
    ASSERT_NE(grip, nullptr);
    // The single child is Grip itself; building the model's parts a second time would leave more.
    EXPECT_EQ(figure->GetTransform()->Find("Body/Shoulder/Hand")->Children().size(), 1u) << "the parts were not doubled";
    // Grip was moved, not copied, so its authored parent is left empty.
    EXPECT_TRUE(figure->GetTransform()->Find("Sockets")->Children().empty());
}

TEST(ModelPartSocket, APartTheModelLacksNamesTheFileAndThePart) {
    HeadlessWorld w;
    TestAssets assets;
    assets.Write("models/Arm.json", kArm);
    assets.Write("prefabs/Figure.json", Figure("Tail"));
    try {
        // The error is expected from Get itself, before any figure is instantiated.
        w.GetWorld().GetSystem<PrefabLibrary>().Get("Figure");
        ADD_FAILURE() << "a socket in no part was taken";
    } catch (const AssetError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("prefabs/Figure.json"), std::string::npos) << message;
        EXPECT_NE(message.find("\"Tail\""), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace gn::game
