#include "game/zombies/ZombieKind.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "game/frame/CatalogueChecks.h"
#include "game/zombies/ZombieVoice.h"
#include "platform/Files.h"
#include "platform/core/AssetError.h"
#include "platform/core/DataAssets.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"

namespace gn {
// A free-form object of overrides, checked when it is laid over the prefab.
template <>
struct FieldTraits<nlohmann::json> : PlainCopy<nlohmann::json> {
    static void Read(const Json& j, nlohmann::json& v, LoadContext& ctx) {
        if (!j.is_object()) ctx.Fail("expected an object");
        v = j;
    }
    static Json Write(const nlohmann::json& v) { return v; }
};
}  // namespace gn

namespace gn::game {

GN_REGISTER(ZombieKind)

void ZombieKind::Fields(FieldList& f) {
    f.Add("prefab", &ZombieKind::prefab)
        .Add("model", &ZombieKind::model)
        .Add("healthPoints", &ZombieKind::healthPoints)
        .Add("baseWalkingSpeed", &ZombieKind::baseWalkingSpeed)
        .Add("contactDamage", &ZombieKind::contactDamage)
        .Add("zombiePoints", &ZombieKind::zombiePoints)
        .Add("width", &ZombieKind::width)
        .Add("height", &ZombieKind::height)
        .Add("groanSound", &ZombieKind::groanSound)
        .Add("spawnChance", &ZombieKind::spawnChance)
        .Add("unlockOrder", &ZombieKind::unlockOrder)
        .Add("immuneToFire", &ZombieKind::immuneToFire)
        .Add("immuneToFreeze", &ZombieKind::immuneToFreeze)
        .Add("unlocksWith", &ZombieKind::unlocksWith)
        .Add("traits", &ZombieKind::traits);
}

namespace {
// Fields with no sensible default start at -1, as the catalogue's do.
void RequirePositive(double value, const char* field) {
    if (value == catalogue::NotAuthored) throw ValidationFailure(std::string(field) + ": missing");
    if (!(value > 0.0)) throw ValidationFailure(std::string(field) + ": must be above 0");
}

// Rounds to that many decimals the way the tools' Python round() does (both round the
// exact binary value), so a size worked out here is the one a tool would write.
double Round(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return std::strtod(text, nullptr);
}
}  // namespace

void ZombieKind::OnValidate() {
    catalogue::RequireText(prefab, "prefab");
    catalogue::RequireText(model, "model");
    catalogue::RequireText(groanSound, "groanSound");
    if (healthPoints == catalogue::NotAuthored) throw ValidationFailure("healthPoints: missing");
    if (healthPoints < 1) throw ValidationFailure("healthPoints: must be at least 1");
    RequirePositive(baseWalkingSpeed, "baseWalkingSpeed");
    catalogue::RequireNotNegative(contactDamage, "contactDamage");
    catalogue::RequireNotNegative(zombiePoints, "zombiePoints");
    RequirePositive(width, "width");
    RequirePositive(height, "height");
    catalogue::RequireNotNegative(spawnChance, "spawnChance");
    catalogue::RequireNotNegative(unlockOrder, "unlockOrder");
}

namespace {
using nlohmann::json;

// The object at a path of child names in a prefab document ("." is its root), or null.
json* FindObject(json& root, const std::string& path) {
    json* at = &root;
    if (path == ".") return at;
    size_t begin = 0;
    while (begin <= path.size()) {
        size_t end = path.find('/', begin);
        std::string name = path.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        auto children = at->find("children");
        if (children == at->end() || !children->is_array()) return nullptr;
        json* next = nullptr;
        for (json& child : *children)
            if (child.is_object() && child.value("name", "") == name) next = &child;
        if (!next) return nullptr;
        at = next;
        if (end == std::string::npos) break;
        begin = end + 1;
    }
    return at;
}

// Lays {"Child/Path": {"position": ..., "TypeName": {fields}}} over a prefab document,
// as a prefab instance's overrides would be laid over its template.
void Overlay(json& doc, const json& overrides, const std::string& baseFile) {
    for (auto& [path, body] : overrides.items()) {
        json* object = FindObject(doc, path);
        if (!object) throw AssetError(baseFile, path, "a zombie kind sets this object, which the prefab lacks");
        for (auto& [key, value] : body.items()) {
            if (!value.is_object()) {
                (*object)[key] = value;
                continue;
            }
            json* component = nullptr;
            if (auto components = object->find("components"); components != object->end() && components->is_array())
                for (json& c : *components)
                    if (c.is_object() && c.value("type", "") == key) component = &c;
            if (!component) throw AssetError(baseFile, path, "a zombie kind sets its " + key + ", which it lacks");
            for (auto& [field, v] : value.items()) (*component)[field] = v;
        }
    }
}
}  // namespace

bool ZombieKind::PrefabDocument(nlohmann::json& doc) const {
    // The shared prefab is read as a document and the record laid over it before the
    // kind is built, so the model's parts are made once, from the kind's own model.
    std::string baseFile = SceneLoader::PrefabPath(prefab);
    std::string record = DataAssets::PathOf(Id());
    if (!Files::IsSafeAssetName(prefab) || !Files::FileExists(baseFile))
        throw AssetError(record, "prefab", "no prefab \"" + prefab + "\" to vary");
    auto text = Files::ReadAllText(baseFile);
    if (!text) throw AssetError(baseFile, "", "prefab not readable");
    try {
        doc = json::parse(*text);
    } catch (const json::exception& e) {
        throw AssetError(baseFile, "", std::string("malformed JSON: ") + e.what());
    }
    if (!doc.is_object() || doc.contains("prefab"))
        throw AssetError(baseFile, "", "a zombie kind varies a plain prefab, not a prefab instance");
    // Wide enough to take in the outstretched arms: a zombie hugging the player still
    // covers the muzzle of the player's gun, so it can be shot point-blank.
    double radius = Round(0.45 * std::max(width, 1.0), 3);
    double tall = Round(1.85 * height, 3);
    json root = {
        {"name", Name()},
        {"Model", {{"model", model}}},
        {"CapsuleCollider", {{"center", {0, Round(tall / 2, 3), 0}}, {"radius", radius}, {"height", tall}}},
        {"ZombieHealth",
         {{"healthPoints", healthPoints}, {"damageIndicatorPositionOffset", {0, Round(2.3 * height, 2), 0}}}},
        {"BaseZombieController",
         {{"zombiePoints", zombiePoints}, {"contactDamage", contactDamage}, {"baseWalkingSpeed", baseWalkingSpeed}}},
    };
    // Set only when the record asks, so a prefab without on-hit effects still serves.
    if (immuneToFire || immuneToFreeze)
        root["ZombieOnHitEffectController"] = {{"immuneToFire", immuneToFire}, {"immuneToFreeze", immuneToFreeze}};
    json overrides = {{".", root},
                      {"HitBlood", {{"position", {0, Round(1.25 * height, 3), 0.15}}}},
                      // Bigger bodies groan lower.
                      {"Groan", {{"AudioSource", {{"clip", groanSound}, {"pitch", Round(1.15 - 0.15 * height, 2)}}}}}};
    Overlay(doc, overrides, baseFile);
    // The kind's own groans, where the prefab gives the zombie a voice.
    if (auto comps = doc.find("components"); comps != doc.end() && comps->is_array())
        for (json& c : *comps)
            if (c.is_object() && c.value("type", "") == "ZombieAudioPlayer")
                c["clips"] = ZombieVoice::GroansFor(Name(), groanSound);
    // The traits' numbers: a path the prefab lacks is the record's mistake.
    try {
        Overlay(doc, traits, baseFile);
    } catch (const AssetError& e) {
        throw AssetError(record, "traits", e.what());
    }
    // Fire and frost sit on the kind's own body; a prefab without them has no such effects.
    for (auto [part, k] : {std::pair{"BurningFlames", 0.95}, std::pair{"FrostShards", 1.0}})
        if (json* o = FindObject(doc, part)) (*o)["position"] = {0, Round(k * height, 3), 0};
    doc["comment"] = "The " + Name() + " zombie: " + prefab + " with " + record + " laid over it.";
    return true;
}

std::vector<ZombieKind::ArenaPlace> ZombieKind::ArenaList(const std::string& folder) {
    std::vector<const ZombieKind*> kinds;
    for (const DataAsset* a : DataAssets::LoadFolder(folder, StaticType()))
        kinds.push_back(static_cast<const ZombieKind*>(a));
    std::stable_sort(kinds.begin(), kinds.end(),
                     [](const ZombieKind* a, const ZombieKind* b) { return a->unlockOrder < b->unlockOrder; });
    for (size_t i = 1; i < kinds.size(); ++i)
        if (kinds[i]->unlockOrder == kinds[i - 1]->unlockOrder)
            throw AssetError(DataAssets::PathOf(kinds[i]->Id()), "unlockOrder",
                             "place " + std::to_string(kinds[i]->unlockOrder) + " is already taken by " +
                                 DataAssets::PathOf(kinds[i - 1]->Id()));
    // The kinds of their own take one boss each, in order; the others join theirs.
    std::vector<ArenaPlace> places;
    int step = 0;
    for (const ZombieKind* kind : kinds)
        if (kind->unlocksWith.empty()) places.push_back({kind, step++});
    for (const ZombieKind* kind : kinds) {
        if (kind->unlocksWith.empty()) continue;
        auto host = std::find_if(places.begin(), places.end(),
                                 [&](const ArenaPlace& p) { return p.kind->Id() == kind->unlocksWith; });
        if (host == places.end())
            throw AssetError(DataAssets::PathOf(kind->Id()), "unlocksWith",
                             "no kind \"" + kind->unlocksWith + "\" of its own to arrive with");
        places.push_back({kind, host->unlockedAfterBosses});
    }
    std::stable_sort(places.begin(), places.end(), [](const ArenaPlace& a, const ArenaPlace& b) {
        if (a.unlockedAfterBosses != b.unlockedAfterBosses) return a.unlockedAfterBosses < b.unlockedAfterBosses;
        return a.kind->unlockOrder < b.kind->unlockOrder;
    });
    return places;
}

std::vector<const ZombieKind*> ZombieKind::ArenaOrder(const std::string& folder) {
    std::vector<const ZombieKind*> kinds;
    for (const ArenaPlace& p : ArenaList(folder)) kinds.push_back(p.kind);
    return kinds;
}

}  // namespace gn::game
