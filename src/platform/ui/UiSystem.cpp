/*
 * Turns the active canvases into one frame of ImGui draw data and finds the graphics under a
 * screen point. Layout walks each outermost canvas from the root down, works out rectangles,
 * inherited alpha and clip, and records in nodes_ what may be drawn or hit, parents before
 * children; ranges_ marks each canvas's slice of nodes_ and is sorted by sortingOrder.
 * BuildDrawData reads the nodes forwards and the raycasts read them backwards, so the graphic
 * drawn last is hit first. Both work from the latest Layout, so changes made to objects since then
 * show only partly.
 */
#include "platform/ui/UiSystem.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "platform/Screen.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/ImGuiSupport.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderHooks.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiDrawContext.h"
#include "platform/ui/UiFonts.h"

namespace gn {

UiSystem::UiSystem() : shared_(std::make_unique<ImDrawListSharedData>()), data_(std::make_unique<ImDrawData>()) {
    // The window draws the UI over each frame, whichever world is current then.
    if (!RenderHooks::drawOverlay)
        RenderHooks::drawOverlay = [] {
            // The hook captures nothing, so it does not depend on the system that installed it.
            // Without a current world, or a UiSystem in it, nothing is drawn.
            World* world = World::Current();
            if (UiSystem* ui = world ? world->FindSystem<UiSystem>() : nullptr) RenderImGuiDrawData(ui->DrawData());
        };
}
UiSystem::~UiSystem() = default;

void UiSystem::AddCanvas(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
    std::erase(canvases_, canvas);
    // Ranges hold the canvas pointer and index into nodes_, so both go together. Raycasts then hit
    // nothing until the next Layout fills them again.
    nodes_.clear();
    ranges_.clear();
}

void UiSystem::Render() {
    // Layout runs even without a render device, so rectangles and raycasts still work there; only
    // building the draw data is skipped.
    Layout();
    if (!drawWithoutDevice && !RenderDevice::Current()) return;
    BuildDrawData();
}

namespace {

// What one object contributes to the layout, found in one pass over its components.
struct Parts {
    RectTransform* rect = nullptr;
    Graphic* graphic = nullptr;
    CanvasGroup* group = nullptr;
    LayoutGroup* layoutGroup = nullptr;
    ContentSizeFitter* fitter = nullptr;
    LayoutElement* element = nullptr;
    Mask* mask = nullptr;
    Selectable* selectable = nullptr;
};

enum class Role : uint8_t { None, Rect, Graphic, Selectable, Group, LayoutGroup, Fitter, Element, Mask, Unknown };

// What a component type is to the layout, worked out once per type.
Role RoleOf(const TypeInfo& t) {
    // Indexed by type id and grown on demand. Unknown means not worked out yet, while None is a
    // cached answer, so unrelated types skip the chain of IsA checks next time. The first match in
    // the chain decides.
    static std::vector<Role> roles;
    if (t.id >= roles.size()) roles.resize(t.id + 1, Role::Unknown);
    Role& r = roles[t.id];
    if (r != Role::Unknown) return r;
    if (&t == &RectTransform::StaticType()) r = Role::Rect;
    else if (t.IsA(Graphic::StaticType())) r = Role::Graphic;
    else if (t.IsA(Selectable::StaticType())) r = Role::Selectable;
    else if (t.IsA(CanvasGroup::StaticType())) r = Role::Group;
    else if (t.IsA(LayoutGroup::StaticType())) r = Role::LayoutGroup;
    else if (t.IsA(ContentSizeFitter::StaticType())) r = Role::Fitter;
    else if (t.IsA(LayoutElement::StaticType())) r = Role::Element;
    else if (t.IsA(Mask::StaticType())) r = Role::Mask;
    else r = Role::None;
    return r;
}

Parts PartsOf(GameObject* g) {
    Parts p;
    for (auto& c : g->Components()) {
        Component* raw = c.get();
        Role role = RoleOf(raw->Type());
        if (role == Role::None) continue;
        if (role == Role::Rect) {
            p.rect = static_cast<RectTransform*>(raw);
            continue;
        }
        // The rect is taken before this check, so it has no enabled state here; the cast needs all
        // the other roles to be Behaviours. A disabled component is left out entirely: a disabled
        // CanvasGroup, for instance, fades nothing.
        if (!static_cast<Behaviour*>(raw)->Enabled()) continue;
        switch (role) {
            // With several on one object, the first enabled graphic and selectable win, but for
            // the other roles the last one does.
            case Role::Graphic: if (!p.graphic) p.graphic = static_cast<Graphic*>(raw); break;
            case Role::Selectable: if (!p.selectable) p.selectable = static_cast<Selectable*>(raw); break;
            case Role::Group: p.group = static_cast<CanvasGroup*>(raw); break;
            case Role::LayoutGroup: p.layoutGroup = static_cast<LayoutGroup*>(raw); break;
            case Role::Fitter: p.fitter = static_cast<ContentSizeFitter*>(raw); break;
            case Role::Element: p.element = static_cast<LayoutElement*>(raw); break;
            case Role::Mask: p.mask = static_cast<Mask*>(raw); break;
            default: break;
        }
    }
    return p;
}

// Returns the rectangle relative to its own pivot, and the pivot's position in the parent's space
// through pivotPosition. Example: parent (-400, -300, 800, 600), anchors 0 to 1, pivot 0.5,
// sizeDelta (-20, -20) and no anchoredPosition give size 780 x 580, pivot (0, 0) and rectangle
// (-390, -290, 780, 580).
Rect RectIn(const Rect& parent, const RectTransform& rt, Vector2& pivotPosition) {
    Vector2 pmin(parent.x, parent.y), psize(parent.width, parent.height);
    Vector2 aMin = pmin + psize * rt.anchorMin;
    Vector2 aMax = pmin + psize * rt.anchorMax;
    Vector2 size = (aMax - aMin) + rt.sizeDelta;
    pivotPosition = aMin + (aMax - aMin) * rt.pivot + rt.anchoredPosition;
    return Rect{-rt.pivot.x * size.x, -rt.pivot.y * size.y, size.x, size.y};
}

}  // namespace

void UiSystem::Layout() {
    nodes_.clear();
    ranges_.clear();
    const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    for (Canvas* canvas : canvases_) {
        if (!canvas->IsActiveAndEnabled()) continue;
        // A canvas inside another canvas draws as part of it.
        bool nested = false;
        // The whole parent chain is searched, not just the direct parent. A disabled outer canvas
        // does not count, so the inner one then becomes a root of its own.
        for (Transform* t = canvas->GetTransform()->Parent(); t && !nested; t = t->Parent()) {
            auto* outer = t->GetGameObject()->GetComponent<Canvas>();
            nested = outer && outer->IsActiveAndEnabled();
        }
        if (nested) continue;
        float scale = canvas->ScaleFactorFor(w, h);
        canvas->applied_ = scale;
        CanvasRange range{canvas, canvas->sortingOrder, nodes_.size(), 0};
        Frame screen{Rect{-w * 0.5f, -h * 0.5f, w, h}, Vector2(w * 0.5f, h * 0.5f), Vector2(1.0f)};
        // The canvas rectangle is the screen in canvas units, centred on its pivot.
        RectTransform* rt = canvas->GetComponent<RectTransform>();
        if (rt) {
            // Overwritten on each layout, so values set on a canvas's own rect do not last. On a
            // 1920 x 1080 screen at scale 2 the canvas becomes 960 x 540 units, and the parent
            // frame's scale of 2 about the screen centre maps it back to the full screen.
            rt->anchorMin = rt->anchorMax = rt->pivot = Vector2(0.5f);
            rt->sizeDelta = Vector2(w, h) / scale;
            rt->anchoredPosition = Vector2(0.0f);
        }
        State state{1.0f, true, true, Clip{0.0f, 0.0f, w, h}};
        // Visit with a parent frame that maps the canvas into the screen at its scale.
        Frame parent{Rect{-w * 0.5f / scale, -h * 0.5f / scale, w / scale, h / scale}, screen.worldPivot, Vector2(scale)};
        if (rt) {
            // The canvas object's own scale is the canvas scale; its localScale is not applied.
            Vector3 saved = rt->localScale;
            rt->localScale = Vector3(1.0f);
            Visit(canvas->GetGameObject(), parent, state);
            rt->localScale = saved;
        } else {
            Visit(canvas->GetGameObject(), parent, state);
        }
        range.count = nodes_.size() - range.first;
        ranges_.push_back(range);
    }
    // Stable, so canvases with equal sortingOrder keep the order in which they were added. Only
    // the ranges move; the nodes they index stay where they are.
    std::stable_sort(ranges_.begin(), ranges_.end(),
                     [](const CanvasRange& a, const CanvasRange& b) { return a.sortingOrder < b.sortingOrder; });
}

// The children a layout group places: active, with a rect, not opted out.
std::vector<LayoutGroup::Child> UiSystem::LayoutChildren(GameObject* object) {
    std::vector<LayoutGroup::Child> children;
    for (Transform* t : object->GetTransform()->Children()) {
        GameObject* c = t->GetGameObject();
        if (!c->ActiveInHierarchy()) continue;
        auto* crt = c->GetComponent<RectTransform>();
        auto* le = c->GetComponent<LayoutElement>();
        if (!crt || (le && le->Enabled() && le->ignoreLayout)) continue;
        // Calls PreferredSize, which calls back here for a child that is itself a group, so nested
        // groups are measured from the innermost out. The child's current sizeDelta.x serves as
        // its available width.
        children.push_back({crt, PreferredSize(c, crt->sizeDelta.x), crt->sizeDelta});
    }
    return children;
}

// Each axis is settled separately, and a negative value means not given. The LayoutElement comes
// first, then the layout group or else the graphic, then the object's own size. An element with
// width 200 and height -1 on a graphic that prefers 150 x 30 gives 200 x 30.
Vector2 UiSystem::PreferredSize(GameObject* object, float availableWidth) {
    Parts p = PartsOf(object);
    Vector2 out(-1.0f);
    if (p.element) out = Vector2(p.element->preferredWidth, p.element->preferredHeight);
    if (out.x >= 0.0f && out.y >= 0.0f) return out;
    Vector2 natural(-1.0f);
    if (p.layoutGroup) {
        natural = p.layoutGroup->PreferredSize(LayoutChildren(object), availableWidth);
    } else if (p.graphic) {
        natural = p.graphic->PreferredSize();
    }
    Vector2 own = p.rect ? (p.rect->LaidOut() ? Vector2(p.rect->GetRect().width, p.rect->GetRect().height) : p.rect->sizeDelta)
                         : Vector2(0.0f);
    for (int a = 0; a < 2; ++a)
        if (out[a] < 0.0f) out[a] = natural[a] >= 0.0f ? natural[a] : own[a];
    return out;
}

void UiSystem::ArrangeGroup(GameObject* object, LayoutGroup* group, const Rect& rect) {
    std::vector<LayoutGroup::Child> children = LayoutChildren(object);
    group->Arrange(Vector2(rect.width, rect.height), children);
    LayoutGroup::Apply(children);
}

// The state is passed by value, so what a group or mask changes here reaches this object and its
// descendants but not its siblings.
void UiSystem::Visit(GameObject* object, const Frame& parent, State state) {
    if (!object->ActiveInHierarchy()) return;
    Parts p = PartsOf(object);
    if (p.group) {
        // Ignoring the parents replaces the inherited values. Otherwise alphas multiply, so 0.5
        // inside 0.5 gives 0.25, and one group that is off switches off its whole subtree.
        if (p.group->ignoreParentGroups) {
            state.alpha = p.group->alpha;
            state.interactable = p.group->interactable;
            state.blocksRaycasts = p.group->blocksRaycasts;
        } else {
            state.alpha *= p.group->alpha;
            state.interactable = state.interactable && p.group->interactable;
            state.blocksRaycasts = state.blocksRaycasts && p.group->blocksRaycasts;
        }
    }
    Frame frame = parent;
    if (p.rect) {
        RectTransform& rt = *p.rect;
        Vector2 pivotPosition;
        Rect rect = RectIn(parent.rect, rt, pivotPosition);
        if (p.fitter) {
            // The anchors already contribute their span, so only the difference goes into
            // sizeDelta. With a stretched width in a 400-wide parent and a preferred width of 120,
            // sizeDelta.x becomes -280. The rectangle is then computed again, because a new size
            // also shifts its corner from the pivot.
            Vector2 preferred = PreferredSize(object, rect.width);
            Vector2 span = (rt.anchorMax - rt.anchorMin) * Vector2(parent.rect.width, parent.rect.height);
            if (p.fitter->horizontalFit != FitMode::Unconstrained) rt.sizeDelta.x = preferred.x - span.x;
            if (p.fitter->verticalFit != FitMode::Unconstrained) rt.sizeDelta.y = preferred.y - span.y;
            rect = RectIn(parent.rect, rt, pivotPosition);
        }
        frame.rect = rect;
        frame.worldScale = parent.worldScale * Vector2(rt.localScale.x, rt.localScale.y);
        // The pivot's offset is scaled by the parent's scale alone; the object's own localScale
        // enters worldScale only, so scaling an object does not move its pivot.
        frame.worldPivot = parent.worldPivot + parent.worldScale * pivotPosition;
        rt.SetLayout(rect, frame.worldPivot, frame.worldScale, parent.worldScale);
    }
    if (p.selectable) p.selectable->OnUiLayout(state.interactable);
    // Added before the mask narrows the clip, so a mask's own graphic is cut only by the masks
    // above it. A hidden mask graphic is still recorded and can take hits; a mask without a
    // graphic leaves a node that is neither drawn nor hit.
    if (p.rect && (p.graphic || p.mask))
        nodes_.push_back(Node{p.graphic, p.rect, state.clip, state.alpha, state.blocksRaycasts,
                              p.graphic && !(p.mask && !p.mask->showMaskGraphic)});
    if (p.mask && p.rect) {
        Rect s = p.rect->ScreenRect();
        // Clips intersect, so nested masks can only shrink the area. Masks that do not overlap
        // leave an inverted clip, such as x0 150 and x1 100, which drawing skips and no point can
        // lie in.
        state.clip.x0 = std::max(state.clip.x0, s.x);
        state.clip.y0 = std::max(state.clip.y0, s.y);
        state.clip.x1 = std::min(state.clip.x1, s.x + s.width);
        state.clip.y1 = std::min(state.clip.y1, s.y + s.height);
    }
    // Must come before the children are visited, since each visit computes its rectangle from the
    // child's RectTransform; placements made later would show only in the next layout.
    if (p.layoutGroup && p.rect) ArrangeGroup(object, p.layoutGroup, frame.rect);
    // Nothing called above reparents objects, so the child list is stable here.
    const auto& children = object->GetTransform()->Children();
    for (size_t i = 0; i < children.size(); ++i) Visit(children[i]->GetGameObject(), frame, state);
}

Graphic* UiSystem::HitGraphic(const Node& n, const Vector2& screen) {
    Graphic* g = n.graphic.Get();
    // Nodes date from the last layout, so the graphic is checked again here. Alpha and drawGraphic
    // are not tested: a fully transparent graphic still takes hits unless blocksRaycasts or
    // raycastTarget is off.
    if (!g || !n.blocksRaycasts || !g->raycastTarget || !g->IsActiveAndEnabled()) return nullptr;
    // The upper edges are exclusive, so a point on the border shared by two adjoining clips
    // belongs to just one of them.
    if (screen.x < n.clip.x0 || screen.x >= n.clip.x1 || screen.y < n.clip.y0 || screen.y >= n.clip.y1) return nullptr;
    RectTransform* rt = n.rect.Get();
    return rt && g->RaycastContains(*rt, screen) ? g : nullptr;
}

GameObject* UiSystem::Raycast(const Vector2& screen) const {
    // Topmost first: the last canvas range, and the last node within it. The inner loop tests
    // before it decrements, which keeps the unsigned index from wrapping at 0; first 3 and count 2
    // visit nodes 4 and 3.
    for (auto r = ranges_.rbegin(); r != ranges_.rend(); ++r)
        for (size_t i = r->first + r->count; i-- > r->first;)
            if (Graphic* g = HitGraphic(nodes_[i], screen)) return g->GetGameObject();
    return nullptr;
}

// Uses the same order as Raycast, so the first entry is the object Raycast would return. Earlier
// contents of out are dropped, and it stays empty when nothing is hit.
void UiSystem::RaycastAll(const Vector2& screen, std::vector<GameObject*>& out) const {
    out.clear();
    for (auto r = ranges_.rbegin(); r != ranges_.rend(); ++r)
        for (size_t i = r->first + r->count; i-- > r->first;)
            if (Graphic* g = HitGraphic(nodes_[i], screen)) out.push_back(g->GetGameObject());
}

void UiSystem::BuildDrawData() {
    EnsureImGuiContext();
    ImFontAtlas& atlas = UiFonts::Atlas();
    const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    // The lists share this system's own data rather than the ImGui context's. It is filled before
    // the lists are reset, because a reset copies InitialFlags from it.
    ImDrawListSharedData& shared = *shared_;
    shared.TexUvWhitePixel = atlas.TexUvWhitePixel;
    shared.TexUvLines = atlas.TexUvLines;
    shared.Font = UiFonts::For(FontStyle::Normal, 16.0f);
    shared.FontSize = 16.0f;
    shared.CurveTessellationTol = 1.25f;
    shared.SetCircleTessellationMaxError(0.30f);
    shared.ClipRectFullscreen = ImVec4(0.0f, 0.0f, w, h);
    // AllowVtxOffset lets one list pass 65,536 vertices with 16-bit indices, provided the renderer
    // applies each command's vertex offset.
    shared.InitialFlags = ImDrawListFlags_AntiAliasedLines | ImDrawListFlags_AntiAliasedFill | ImDrawListFlags_AllowVtxOffset;
    if (!(atlas.Flags & ImFontAtlasFlags_NoBakedLines)) shared.InitialFlags |= ImDrawListFlags_AntiAliasedLinesUseTex;

    UiDrawContext ctx;
    ctx.screenHeight = h;
    ctx.fontTexture = atlas.TexID;
    ctx.whiteUv = atlas.TexUvWhitePixel;

    // Lists are pooled, one per canvas range, and kept for later frames; usedLists_ names those
    // with something to draw this time.
    usedLists_.clear();
    while (lists_.size() < ranges_.size()) lists_.push_back(std::make_unique<ImDrawList>(&shared));
    int totalVtx = 0, totalIdx = 0;
    for (size_t r = 0; r < ranges_.size(); ++r) {
        ImDrawList* list = lists_[r].get();
        list->_ResetForNewFrame();
        list->PushClipRect(ImVec2(0.0f, 0.0f), ImVec2(w, h), false);
        list->PushTextureID(atlas.TexID);
        ctx.list = list;
        Clip current{0.0f, 0.0f, w, h};
        const CanvasRange& range = ranges_[r];
        for (size_t i = range.first; i < range.first + range.count; ++i) {
            const Node& n = nodes_[i];
            Graphic* g = n.graphic.Get();
            if (!n.drawGraphic || !g || n.alpha <= 0.0f) continue;
            if (n.clip.x1 <= n.clip.x0 || n.clip.y1 <= n.clip.y0) continue;
            // The clip is pushed only when it changes, as each change can start a new draw
            // command. It replaces the current one without intersecting, since Layout has already
            // done that. The y edges swap in the flip: at height 1080, 100 to 300 becomes 780 to
            // 980.
            if (!(n.clip == current)) {
                list->PopClipRect();
                list->PushClipRect(ImVec2(n.clip.x0, h - n.clip.y1), ImVec2(n.clip.x1, h - n.clip.y0), false);
                current = n.clip;
            }
            ctx.alpha = n.alpha;
            if (RectTransform* rt = n.rect.Get()) g->Populate(ctx, *rt);
        }
        list->PopTextureID();
        list->PopClipRect();
        list->_PopUnusedDrawCmd();
        if (list->VtxBuffer.Size == 0) continue;
        usedLists_.push_back(list);
        totalVtx += list->VtxBuffer.Size;
        totalIdx += list->IdxBuffer.Size;
    }
    ImDrawData& d = *data_;
    d.Valid = true;
    // Points into usedLists_ and owns nothing, so the draw data holds only until the next build
    // changes that vector or resets the lists.
    d.CmdLists = usedLists_.data();
    d.CmdListsCount = static_cast<int>(usedLists_.size());
    d.TotalVtxCount = totalVtx;
    d.TotalIdxCount = totalIdx;
    d.DisplayPos = ImVec2(0.0f, 0.0f);
    d.DisplaySize = ImVec2(w, h);
    d.FramebufferScale = ImVec2(1.0f, 1.0f);
}

ImDrawData* UiSystem::DrawData() { return data_.get(); }

}  // namespace gn
