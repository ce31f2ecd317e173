// The workers' prefetch hands out exactly what the loader would have parsed, finds what a
// scene names through parts, prefabs and models, and leaves to the loader (and its
// messages) whatever it could not read.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "platform/Files.h"
#include "platform/core/AssetError.h"
#include "platform/core/AssetPrefetch.h"
#include "platform/core/SceneManager.h"
#include "support/HeadlessWorld.h"
#include "support/TestAssets.h"

namespace gn {
namespace {

using nlohmann::json;
using test::HeadlessWorld;
using test::TestAssets;

std::string At(const TestAssets& assets, const std::string& relative) { return Files::Join(assets.Root(), relative); }

json Parsed(const TestAssets& assets, const std::string& relative) {
    return json::parse(*Files::ReadUserText(At(assets, relative), Files::MaxSceneFileBytes));
}

TEST(AssetPrefetch, ParsesWhatASceneNamesThroughPartsPrefabsModelsAndRecordsAndHandsEachOutOnce) {
    TestAssets assets;
    assets.Write("scenes/Yard.json", R"({"objects": [{"part": "parts/Sheds"}, {"prefab": "Crate"}]})");
    assets.Write("scenes/parts/Sheds.json", R"({"objects": [{"name": "Shed", "components": [
        {"type": "Model", "model": "Shed"}]}]})");
    assets.Write("prefabs/Crate.json", R"({"name": "Crate", "components": [{"type": "Holder", "prefab": "prefab:Lid"}]})");
    assets.Write("models/Shed.json", R"({"parts": [{"name": "Roof", "primitive": "Cube"}]})");
    // Records and sounds are named with their folder.
    assets.Write("prefabs/Lid.json", R"({"name": "Lid", "components": [{"type": "Holder", "item": "items/Hinge"}]})");
    assets.Write("data/items/Hinge.json", R"({"type": "TestItem", "price": 5, "sound": "sounds/creak"})");
    assets.Write("sounds/creak.json", R"({"comment": "a creak"})");
    AssetPrefetch::Start(At(assets, "scenes/Yard.json"));
    for (const char* file : {"scenes/Yard.json", "scenes/parts/Sheds.json", "prefabs/Crate.json", "prefabs/Lid.json",
                             "models/Shed.json", "data/items/Hinge.json", "sounds/creak.json"}) {
        auto doc = AssetPrefetch::Take(At(assets, file));
        ASSERT_TRUE(doc) << file;
        EXPECT_EQ(*doc, Parsed(assets, file)) << file;
        EXPECT_FALSE(AssetPrefetch::Take(At(assets, file))) << file << ": handed out once";
    }
    AssetPrefetch::Stop();
}

TEST(AssetPrefetch, LeavesToTheLoaderWhatItCannotReadOrWasNotNamed) {
    TestAssets assets;
    assets.Write("scenes/Yard.json", R"({"objects": [{"prefab": "Broken"}, {"prefab": "../outside"},
        {"prefab": "Missing"}, {"name": "Plain"}]})");
    assets.Write("prefabs/Broken.json", R"({"name": "Broken", )");
    assets.Write("prefabs/Unnamed.json", R"({"name": "Unnamed"})");
    AssetPrefetch::Start(At(assets, "scenes/Yard.json"));
    ASSERT_TRUE(AssetPrefetch::Take(At(assets, "scenes/Yard.json")));
    struct Case {
        const char* what;
        std::string path;
    } cases[] = {
        {"malformed", At(assets, "prefabs/Broken.json")},
        {"outside the assets", Files::Join(assets.Root(), "outside.json")},
        {"no such file", At(assets, "prefabs/Missing.json")},
        {"named by nobody", At(assets, "prefabs/Unnamed.json")},
    };
    for (const Case& c : cases) EXPECT_FALSE(AssetPrefetch::Take(c.path)) << c.what;
    AssetPrefetch::Stop();

    // After the end of a prefetch nothing is handed out, not even what was parsed.
    AssetPrefetch::Start(At(assets, "scenes/Yard.json"));
    AssetPrefetch::Stop();
    EXPECT_FALSE(AssetPrefetch::Take(At(assets, "scenes/Yard.json")));
}

// Through the loader: the scene's broken prefab is still reported with its file, as when
// nothing is parsed ahead.
TEST(AssetPrefetch, ABrokenFileNamedByASceneIsReportedByTheLoaderAsBefore) {
    TestAssets assets;
    assets.Write("scenes/Yard.json", R"({"objects": [{"name": "Target"}, {"prefab": "Broken"}]})");
    assets.Write("prefabs/Broken.json", R"({"name": "Broken", )");
    HeadlessWorld w;
    try {
        SceneManager::LoadSceneNow("Yard");
        FAIL() << "the broken prefab was not reported";
    } catch (const AssetError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("prefabs/Broken.json"), std::string::npos) << what;
        EXPECT_NE(what.find("malformed JSON"), std::string::npos) << what;
    }
}

}  // namespace
}  // namespace gn
