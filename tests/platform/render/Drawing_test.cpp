// What the renderer would draw, without a window: per-object material copies, which
// renderers each camera keeps (frustum and layer mask), the point lights picked, the
// built-in primitives, and world text with Polish glyphs.
#include <gtest/gtest.h>

#include <imgui.h>

#include <algorithm>
#include <set>

#include "platform/core/Layers.h"
#include "platform/render/Camera.h"
#include "platform/render/ImGuiSupport.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextMesh.h"
#include "support/HeadlessWorld.h"

namespace gn {
namespace {

// Builds small scenes in a HeadlessWorld and checks what drawing them would queue, keep or
// measure. Objects made by AddBox are read back through QueuedColor, which runs CollectDraws into
// a RenderQueue, or through Culling::Visible, which runs RenderSystem::CollectVisible for the
// fixture's camera. The two kept-bounds suites read WorldBounds, apply one change, then compare
// WorldBounds with a fresh GetBounds, so the first read must come before the change. The remaining
// tests look at light picking, primitive meshes and the quads that text and lines add to a queue.
MeshRenderer* AddBox(test::HeadlessWorld& w, const std::string& name, const Vector3& at,
                     const MaterialHandle& material = nullptr) {
    GameObject* g = w.Create(name);
    g->GetTransform()->SetPosition(at);
    auto* r = g->AddComponent<MeshRenderer>();
    r->sharedMaterial = material;
    return r;
}

// Reads the colour from what the renderer queues, not from a material field, so it shows whichever
// material is really used. If nothing was queued, at(0) throws and the test fails instead of
// reading past the end.
Color QueuedColor(const MeshRenderer* r) {
    RenderQueue q;
    r->CollectDraws(q);
    return q.meshes.at(0).color;
}

// The first GetMaterial call gives a renderer its own copy of the shared material, and it draws
// with that copy from then on. A therefore stays red when the shared colour turns white, while B,
// which never asked for a copy, follows the shared one.
TEST(Materials, ColourChangeThroughMaterialTouchesOnlyThatObject) {
    test::HeadlessWorld w;
    auto shared = std::make_shared<Material>();
    shared->color = Color(0.2f, 0.6f, 0.2f);
    MeshRenderer* a = AddBox(w, "A", {0, 0, 0}, shared);
    MeshRenderer* b = AddBox(w, "B", {2, 0, 0}, shared);
    a->GetMaterial()->color = Color::Red();  // a hit flash
    EXPECT_EQ(QueuedColor(a), Color::Red());
    EXPECT_EQ(QueuedColor(b), Color(0.2f, 0.6f, 0.2f));
    EXPECT_EQ(shared->color, Color(0.2f, 0.6f, 0.2f));
    // The copy is made once; later changes go to the same copy.
    Material* first = a->GetMaterial();
    EXPECT_EQ(a->GetMaterial(), first);
    // Changing the shared material still reaches every renderer that did not copy it.
    shared->color = Color::White();
    EXPECT_EQ(QueuedColor(b), Color::White());
    EXPECT_EQ(QueuedColor(a), Color::Red());
}

// A clone of a renderer with its own copy starts with that copy's values, here red, but must not
// go on sharing it: turning the clone green has to leave the original red.
TEST(Materials, ClonesOfAFlashedObjectGetTheirOwnCopy) {
    test::HeadlessWorld w;
    auto shared = std::make_shared<Material>();
    MeshRenderer* a = AddBox(w, "A", {0, 0, 0}, shared);
    MeshRenderer* plain = AddBox(w, "Plain", {0, 0, 0}, shared);
    a->GetMaterial()->color = Color::Red();
    auto* aCopy = Instantiate(a, Vector3(1, 0, 0), Quat::identity);
    auto* plainCopy = Instantiate(plain, Vector3(1, 0, 0), Quat::identity);
    EXPECT_EQ(plainCopy->sharedMaterial, shared);  // clones share what their original shares
    EXPECT_EQ(QueuedColor(aCopy), Color::Red());
    aCopy->GetMaterial()->color = Color::Green();
    EXPECT_EQ(QueuedColor(a), Color::Red());
    EXPECT_EQ(QueuedColor(aCopy), Color::Green());
}

// A has no shared material, so its copy starts from default values. B checks that the default
// itself was not painted yellow, which would recolour other renderers without a material.
TEST(Materials, MaterialWithoutSharedOneStartsFromTheDefault) {
    test::HeadlessWorld w;
    MeshRenderer* a = AddBox(w, "A", {0, 0, 0});
    MeshRenderer* b = AddBox(w, "B", {0, 0, 0});
    a->GetMaterial()->color = Color::Yellow();
    EXPECT_EQ(QueuedColor(a), Color::Yellow());
    EXPECT_NE(QueuedColor(b), Color::Yellow());
}

// The tests count on a camera at the origin that looks along +z. The camera lives on an object in
// w, so the pointer is good only as long as that world is.
class Culling : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* c = w.Create("Camera");
        camera = c->AddComponent<Camera>();
        // Fixed here so that a box at z 150 is out of range while the lights, the farthest at z
        // 74, stay within it.
        camera->farClipPlane = 100.0f;
    }
    // A set makes the order of collection irrelevant. Two visible objects with the same name would
    // count as one, so tests that compare sets need distinct names.
    std::set<std::string> Visible() {
        std::vector<Renderer*> out;
        RenderSystem::CollectVisible(*camera, out);
        std::set<std::string> names;
        for (Renderer* r : out) names.insert(r->GetGameObject()->Name());
        return names;
    }
    test::HeadlessWorld w;
    Camera* camera = nullptr;
};

TEST_F(Culling, KeepsWhatTheFrustumAndLayerMaskShow) {
    AddBox(w, "Ahead", {0, 0, 10});
    AddBox(w, "Behind", {0, 0, -10});
    AddBox(w, "FarLeft", {-40, 0, 10});
    AddBox(w, "BeyondFar", {0, 0, 150});
    AddBox(w, "TooNear", {0, 0, 0.1f});  // its box still crosses the near plane
    AddBox(w, "EdgeOfView", {6.2f, 0, 10});  // centre just outside, box overlapping the side
    MeshRenderer* hidden = AddBox(w, "OtherLayer", {0, 0, 12});
    hidden->GetGameObject()->SetLayer(Layers::NameToLayer("UI"));
    AddBox(w, "Disabled", {0, 0, 8})->SetEnabled(false);
    GameObject* inactive = AddBox(w, "Inactive", {0, 0, 8})->GetGameObject();
    inactive->SetActive(false);
    // Sets every bit except that of the UI layer, so OtherLayer is dropped although it stands in
    // full view.
    camera->cullingMask.value = ~(1 << Layers::NameToLayer("UI"));
    EXPECT_EQ(Visible(), (std::set<std::string>{"Ahead", "TooNear", "EdgeOfView"}));

    camera->cullingMask = LayerMask::Everything();
    // Opening the mask brings back OtherLayer alone. Disabled and Inactive also stand in view, so
    // their absence from both sets shows that they are skipped whatever the mask says.
    EXPECT_EQ(Visible(), (std::set<std::string>{"Ahead", "TooNear", "EdgeOfView", "OtherLayer"}));
}

TEST_F(Culling, FollowsTheCameraAndItsFieldOfView) {
    // The box lies about 54.5 degrees off the camera's axis. In a square view a 120 degree field
    // reaches 10 * tan(60), about 17.3 units, to the side at that depth, which covers x 14. With
    // the field back at 60, a yaw of 55 brings the box almost to the centre.
    AddBox(w, "Side", {14, 0, 10});
    EXPECT_TRUE(Visible().empty());
    camera->fieldOfView = 120.0f;
    EXPECT_EQ(Visible(), (std::set<std::string>{"Side"}));
    camera->fieldOfView = 60.0f;
    camera->GetTransform()->SetEulerAngles({0, 55, 0});
    EXPECT_EQ(Visible(), (std::set<std::string>{"Side"}));
}

TEST_F(Culling, AnimatedPartMovesOutOfView) {
    MeshRenderer* r = AddBox(w, "Arm", {0, 0, 10});
    EXPECT_EQ(Visible().size(), 1u);
    // Only the transform is told about this move, so the renderer has to notice it by itself.
    r->GetTransform()->SetLocalPosition({0, 0, -10});
    EXPECT_TRUE(Visible().empty());
    // The mesh offset counts too: the pivot stays behind, the drawn box is ahead.
    r->meshOffset = Vector3(0, 0, 20);
    // The pivot at z -10 plus the offset of 20 puts the box at z 10.
    EXPECT_EQ(Visible().size(), 1u);
}

// The box kept between frames must match a fresh one after anything that moves, turns,
// scales or reshapes what is drawn, including changes that reach it only through a parent.
struct KeptBoundsCase {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing. Every
    // change is handed the renderer and both parents and uses what it needs.
    void (*change)(MeshRenderer& r, Transform& parent, Transform& otherParent);
};

// gtest finds this through the namespace of its argument, so it must stay beside the struct.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const KeptBoundsCase& c, std::ostream* os) { *os << c.what; }

class KeptBounds : public testing::TestWithParam<KeptBoundsCase> {};

TEST_P(KeptBounds, FollowTheChange) {
    test::HeadlessWorld w;
    GameObject* parent = w.Create("Parent");
    parent->GetTransform()->SetPosition({1, 0, 2});
    GameObject* other = w.Create("OtherParent");
    // Position, turn and scale all differ from those of Parent, so re-parenting with kept local
    // values must move the box: local (0, 1, 0) is (1, 1, 2) under Parent but (-30, 7, 7) here.
    other->GetTransform()->SetPosition({-30, 5, 7});
    other->GetTransform()->SetEulerAngles({0, 45, 0});
    other->GetTransform()->SetLocalScale({2, 2, 2});
    MeshRenderer* r = AddBox(w, "Part", {0, 0, 0});
    r->GetTransform()->SetParent(parent->GetTransform(), false);
    r->GetTransform()->SetLocalPosition({0, 1, 0});
    // This read gives the renderer a box to keep. Without it there would be nothing stale to
    // return later, and the test would pass even if changes went unnoticed.
    const Bounds before = r->WorldBounds();
    GetParam().change(*r, *parent->GetTransform(), *other->GetTransform());
    // The kept box is read first, so working out the fresh one cannot have renewed it.
    const Bounds kept = r->WorldBounds(), fresh = r->GetBounds();
    // Guards the table: if a change left the box where it was, a stale box would match the fresh
    // one and prove nothing.
    EXPECT_FALSE(kept.center == before.center && kept.extents == before.extents) << "the change moves the box";
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(kept.center[i], fresh.center[i], 1e-5f) << GetParam().what;
        EXPECT_NEAR(kept.extents[i], fresh.extents[i], 1e-5f) << GetParam().what;
    }
}

// Each entry takes a different route by which a kept box can go out of date. Writing mesh or
// meshOffset runs no setter that could mark the box as old, and the parent entries do not touch
// the renderer at all. With "parent scaled" the centre stays at (1, 1, 2) and only the extent in x
// grows, fourfold.
INSTANTIATE_TEST_SUITE_P(
    Culling, KeptBounds,
    testing::Values(
        KeptBoundsCase{"moved", [](MeshRenderer& r, Transform&, Transform&) { r.GetTransform()->SetPosition({5, 0, 5}); }},
        KeptBoundsCase{"turned", [](MeshRenderer& r, Transform&, Transform&) { r.GetTransform()->SetEulerAngles({0, 30, 20}); }},
        KeptBoundsCase{"scaled", [](MeshRenderer& r, Transform&, Transform&) { r.GetTransform()->SetLocalScale({1, 3, 1}); }},
        KeptBoundsCase{"parent moved", [](MeshRenderer&, Transform& p, Transform&) { p.Translate({0, 0, 9}, Space::World); }},
        KeptBoundsCase{"parent scaled", [](MeshRenderer&, Transform& p, Transform&) { p.SetLocalScale({4, 1, 1}); }},
        KeptBoundsCase{"re-parented, keeping local values",
                       [](MeshRenderer& r, Transform&, Transform& o) { r.GetTransform()->SetParent(&o, false); }},
        KeptBoundsCase{"unparented, keeping local values",
                       [](MeshRenderer& r, Transform&, Transform&) { r.GetTransform()->SetParent(nullptr, false); }},
        KeptBoundsCase{"mesh replaced", [](MeshRenderer& r, Transform&, Transform&) { ASSERT_TRUE(r.SetMesh("Capsule")); }},
        KeptBoundsCase{"mesh field written", [](MeshRenderer& r, Transform&, Transform&) { r.mesh = "Plane"; }},
        KeptBoundsCase{"mesh offset", [](MeshRenderer& r, Transform&, Transform&) { r.meshOffset = Vector3(0, 0, 3); }},
        KeptBoundsCase{"mesh rotation",
                       [](MeshRenderer& r, Transform&, Transform&) {
                           // A quarter turn leaves a cube's box unchanged, so this case needs a
                           // longer shape. WorldBounds is read after the mesh change so that the
                           // capsule's box is the kept one; otherwise the new mesh alone would
                           // renew the box and hide a missed rotation.
                           r.SetMesh("Capsule");
                           (void)r.WorldBounds();
                           // Lays the capsule along z, so its box goes from 1 by 2 by 1 to 1 by 1
                           // by 2.
                           r.meshRotation = Quat::Euler(90, 0, 0);
                       }},
        KeptBoundsCase{"mesh scale", [](MeshRenderer& r, Transform&, Transform&) { r.meshScale = Vector3(1, 1, 6); }}));

// Lines and world text keep their boxes too (measuring text is dear): the kept box follows
// every change of what they draw, including fields written directly and the pose of a
// local-space line's object, and stays the same box while nothing changes.
struct DrawnContentCase {
    const char* what;
    void (*change)(LineRenderer& line, TextMesh& text);
    bool line;  // the change is the line's (else the text's)
};

void PrintTo(const DrawnContentCase& c, std::ostream* os) { *os << c.what; }

class KeptContentBounds : public testing::TestWithParam<DrawnContentCase> {};

TEST_P(KeptContentBounds, FollowWhatIsDrawn) {
    test::HeadlessWorld w;
    GameObject* holder = w.Create("Holder");
    // The holder must stand off the origin: at the origin, putting the line in world space would
    // leave its box in place and the check for a moved box would fail.
    holder->GetTransform()->SetPosition({3, 1, 4});
    auto* line = w.Create("Laser", holder)->AddComponent<LineRenderer>();
    line->positions = {{0, 0, 0}, {0, 0, 5}};
    line->useWorldSpace = false;
    auto* text = w.Create("Label", holder)->AddComponent<TextMesh>();
    text->text = "12";
    // The casts give both branches of the conditional one common type. Only the object that the
    // case changes is measured.
    const Renderer& r = GetParam().line ? static_cast<const Renderer&>(*line) : static_cast<const Renderer&>(*text);
    const Bounds before = r.WorldBounds();
    const Bounds again = r.WorldBounds();
    EXPECT_TRUE(again.center == before.center && again.extents == before.extents) << "nothing changed";
    GetParam().change(*line, *text);
    const Bounds kept = r.WorldBounds(), fresh = r.GetBounds();
    EXPECT_FALSE(kept.center == before.center && kept.extents == before.extents) << "the change moves the box";
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(kept.center[i], fresh.center[i], 1e-5f);
        EXPECT_NEAR(kept.extents[i], fresh.extents[i], 1e-5f);
    }
}

// The flag that ends each entry has to match the object its lambda changes. With the wrong flag,
// the growth from "12" to "1250" would be looked for in the line's box, which does not move.
INSTANTIATE_TEST_SUITE_P(
    Culling, KeptContentBounds,
    testing::Values(
        DrawnContentCase{"line point written", [](LineRenderer& l, TextMesh&) { l.positions[1] = {4, 0, 5}; }, true},
        DrawnContentCase{"line point set", [](LineRenderer& l, TextMesh&) { l.SetPosition(0, {0, -3, 0}); }, true},
        DrawnContentCase{"line point added", [](LineRenderer& l, TextMesh&) { l.positions.push_back({0, 9, 0}); }, true},
        DrawnContentCase{"line widened", [](LineRenderer& l, TextMesh&) { l.widthMultiplier = 6.0f; }, true},
        DrawnContentCase{"local line's object moved",
                         [](LineRenderer& l, TextMesh&) { l.GetTransform()->Translate({0, 0, 2}, Space::World); }, true},
        DrawnContentCase{"local line's parent moved",
                         [](LineRenderer& l, TextMesh&) { l.GetTransform()->Parent()->SetPosition({-8, 0, 0}); }, true},
        DrawnContentCase{"line put in world space", [](LineRenderer& l, TextMesh&) { l.useWorldSpace = true; }, true},
        DrawnContentCase{"text written", [](LineRenderer&, TextMesh& t) { t.text = "1250"; }, false},
        DrawnContentCase{"text made larger", [](LineRenderer&, TextMesh& t) { t.characterSize = 2.0f; }, false},
        DrawnContentCase{"text's parent scaled",
                         [](LineRenderer&, TextMesh& t) { t.GetTransform()->Parent()->SetLocalScale({3, 3, 3}); }, false},
        DrawnContentCase{"text moved", [](LineRenderer&, TextMesh& t) { t.GetTransform()->SetPosition({0, 7, 0}); }, false}));

// Culling with the kept boxes keeps exactly what fresh boxes keep, along a camera path
// through a field of boxes of which some move, turn and grow every step.
TEST_F(Culling, KeptBoxesCullLikeFreshOnesAlongACameraPath) {
    std::vector<MeshRenderer*> boxes;
    for (int i = 0; i < 120; ++i) {
        // Each box turns about 137.5 degrees further than the last, and the distance cycles
        // through 23 values from 4 to 59. This scatters boxes all round the camera's path, the
        // outer ones starting beyond its far plane.
        float a = i * 2.39996f, d = 4.0f + (i % 23) * 2.5f;
        boxes.push_back(AddBox(w, "Box" + std::to_string(i), {std::cos(a) * d, (i % 5) * 1.5f, std::sin(a) * d}));
        if (i % 4 == 0) boxes.back()->SetMesh("Capsule");
    }
    camera->farClipPlane = 40.0f;
    for (int step = 0; step < 90; ++step) {
        float t = step / 90.0f;
        // The camera goes once round a circle of radius 8 while its yaw, 7 degrees a step, makes
        // about 1.7 turns, so boxes keep entering and leaving the view.
        camera->GetTransform()->SetPosition({std::cos(t * 6.28f) * 8.0f, 2.0f, std::sin(t * 6.28f) * 8.0f});
        camera->GetTransform()->SetEulerAngles({10.0f * std::sin(t * 12.0f), step * 7.0f, 0});
        // Moves one box in three: step 0 takes 0, 3, 6 and so on, step 1 takes 1, 4, 7. The others
        // must be culled correctly with boxes kept from earlier steps.
        for (size_t i = step % 3; i < boxes.size(); i += 3) {
            Transform* bt = boxes[i]->GetTransform();
            bt->Translate({0.4f, 0, -0.3f}, Space::World);
            bt->Rotate({0, 11, 0});
            // The scale is set from the step number, not multiplied up, so it ends no higher than
            // 2.78 at step 89.
            if (i % 7 == 0) bt->SetLocalScale(Vector3(1.0f + 0.02f * step));
        }
        // Taken after the camera has moved in this step. The reference set ignores layers and
        // disabled objects, which works because no box here is hidden by either.
        Frustum frustum = Frustum::FromMatrix(camera->ViewProjectionMatrix());
        std::set<std::string> fresh;
        for (Renderer* r : Renderer::All())
            if (frustum.Intersects(r->GetBounds())) fresh.insert(r->GetGameObject()->Name());
        ASSERT_EQ(Visible(), fresh) << "step " << step;
    }
}

TEST_F(Culling, PicksAtMostTheLimitOfPointLightsNearestFirst) {
    for (int i = 0; i < 24; ++i) {
        GameObject* g = w.Create("L" + std::to_string(i));
        // The farthest light is made first: L0 stands at z 74 and L23 at z 5. Taking lights in
        // order of creation would give the wrong ones in the wrong order.
        g->GetTransform()->SetPosition({0, 0, 5.0f + 3.0f * static_cast<float>(23 - i)});
        auto* l = g->AddComponent<Light>();
        l->range = 2.0f;
    }
    GameObject* behind = w.Create("Behind");
    behind->GetTransform()->SetPosition({0, 0, -30});
    // Its reach ends at z -25, well behind the camera.
    behind->AddComponent<Light>()->range = 5.0f;
    GameObject* dark = w.Create("Dark");
    dark->GetTransform()->SetPosition({0, 0, 2});
    // At z 2 this would be the nearest light, so it would come first if lights of zero intensity
    // were not left out.
    dark->AddComponent<Light>()->intensity = 0.0f;

    auto picked = RenderSystem::PickPointLights(camera->GetFrustum(), camera->GetTransform()->Position());
    // Holds only while the limit is at most the 24 lights in view. As an ASSERT it also keeps
    // front() from being called on an empty list.
    ASSERT_EQ(picked.size(), static_cast<size_t>(Light::maxPointLights));
    EXPECT_NEAR(picked.front().position.z, 5.0f, 1e-4f);
    for (size_t i = 1; i < picked.size(); ++i) EXPECT_LT(picked[i - 1].position.z, picked[i].position.z);
}

struct PrimitiveSize {
    PrimitiveType type;
    Vector3 size;
};

TEST(Primitives, HaveUnitSizesAndOutwardFacingTriangles) {
    const PrimitiveSize table[] = {{PrimitiveType::Cube, {1, 1, 1}},     {PrimitiveType::Sphere, {1, 1, 1}},
                                   {PrimitiveType::Capsule, {1, 2, 1}},  {PrimitiveType::Cylinder, {1, 2, 1}},
                                   {PrimitiveType::Cone, {1, 1, 1}},     {PrimitiveType::Plane, {10, 0, 10}},
                                   {PrimitiveType::Quad, {1, 1, 0}}};
    for (const auto& c : table) {
        const Mesh* m = Mesh::Primitive(c.type);
        SCOPED_TRACE(m->name);
        Vector3 size = m->GetBounds().Size();
        // The tolerance leaves room for round shapes made of flat faces, whose corners can fall
        // just short of the full diameter.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(size[i], c.size[i], 0.02f);
        // The loop below reads three indices at a time, so a leftover one would take it past the
        // end.
        ASSERT_EQ(m->indices.size() % 3, 0u);
        // Every triangle is wound so that its face agrees with its vertex normals: with
        // back faces culled, a wrongly wound triangle would vanish.
        for (size_t i = 0; i < m->indices.size(); i += 3) {
            const auto& a = m->vertices[m->indices[i]];
            const auto& b = m->vertices[m->indices[i + 1]];
            const auto& d = m->vertices[m->indices[i + 2]];
            Vector3 face = glm::cross(b.position - a.position, d.position - a.position);
            // The cross product points to the side the triangle faces by its winding. Zero passes
            // because a triangle without area faces neither way.
            ASSERT_GE(glm::dot(face, a.normal + b.normal + d.normal), 0.0f) << "triangle " << i / 3;
        }
    }
    // The quad faces -z, towards a viewer who looks along +z.
    EXPECT_NEAR(Mesh::Primitive(PrimitiveType::Quad)->vertices[0].normal.z, -1.0f, 1e-6f);
}

TEST(WorldText, MeasuresWithItsSizeAndHasPolishGlyphs) {
    test::HeadlessWorld w;
    auto* t = w.Create("Number")->AddComponent<TextMesh>();
    t->text = "-25";
    Vector2 small = t->WorldSize();
    // Doubling the size and comparing the two widths avoids relying on the exact widths of the
    // font's glyphs.
    t->characterSize *= 2.0f;
    Vector2 large = t->WorldSize();
    EXPECT_GT(small.x, 0.0f);
    EXPECT_NEAR(large.x, small.x * 2.0f, 1e-4f);
    EXPECT_NEAR(large.y, t->characterSize, 1e-4f);  // one line is characterSize high

    ImFont* font = GetImGuiFont(64);
    // FindGlyphNoFallback returns null for a missing glyph, where FindGlyph would return the
    // fallback and hide the gap.
    for (ImWchar c : {u'ą', u'ć', u'ę', u'ł', u'ń', u'ó', u'ś', u'ź', u'ż', u'Ł', u'Ż'})
        EXPECT_NE(font->FindGlyphNoFallback(c), nullptr) << "glyph " << static_cast<int>(c);

    // Each visible glyph is one camera-facing quad.
    RenderQueue q;
    // Seven characters, but the space draws nothing, which leaves six quads. The three Polish
    // letters take two bytes each in UTF-8, so text read byte by byte would give more.
    t->text = "Żółw 12";
    t->CollectDraws(q);
    EXPECT_EQ(q.quads.size(), 6u);
    for (const auto& quad : q.quads) EXPECT_EQ(quad.texture, SpriteTexture::Font);
    // With a rim, four dark copies per glyph lie just behind it.
    q.Clear();
    t->outlineColor = Color::Black();
    t->CollectDraws(q);
    EXPECT_EQ(q.quads.size(), 30u);
    // The rim copies go in before their glyph, so quads 0 to 3 are the dark copies of the first
    // letter and quad 4 is the letter itself. In all that makes 6 * 5 = 30 quads.
    EXPECT_GT(q.quads[0].viewDepth, q.quads[4].viewDepth);
}

TEST(Lines, StripFacesTheCameraAndSpansTheWidth) {
    RenderQueue q;
    // Must be set before AddLine, which works out the corners from it at once. Seen from the z
    // axis, a line along x gets its width along y, 0.1 to either side.
    q.cameraPosition = {0, 0, -10};
    q.AddLine({{-1, 0, 0}, {1, 0, 0}}, 0.2f, 0.2f, Color::Red(), Color::Red());
    ASSERT_EQ(q.quads.size(), 1u);
    // Corners 0 and 1 are the two sides of the strip at one end. Which of them is the upper one
    // does not matter, hence the fabs below.
    const auto& c = q.quads[0].corners;
    // Across the line (y) by the width; flat towards the camera (no z spread).
    EXPECT_NEAR(std::fabs(c[0].position.y - c[1].position.y), 0.2f, 1e-5f);
    EXPECT_NEAR(c[0].position.z, c[1].position.z, 1e-5f);
}

}  // namespace
}  // namespace gn
