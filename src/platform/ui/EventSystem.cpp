/*
 * Turns pointer samples, from touches and the mouse or from a replaced source, into handler calls
 * on UI objects. FrameStart collects the samples; Process lays out the UI, raycasts each sample
 * and compares the hit with that pointer's record: hover first, then press, scroll, and release or
 * drag. The records stay in pointers_ between frames, so a press can become a click or drag in a
 * later one. Handlers run in the middle of this and may destroy objects, so what is needed after a
 * call is held by Ref and looked at again.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Picking.h"
#include "platform/core/Transform.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/UiSystem.h"

namespace gn {

namespace {

// A component that is no Behaviour has no enabled state of its own, so its object being active is
// enough.
bool Live(Component* c) {
    if (c->IsBehaviour()) return static_cast<Behaviour*>(c)->IsActiveAndEnabled();
    return c->GetGameObject()->ActiveInHierarchy();
}

template <class H>
bool HasHandler(GameObject* g) {
    // The handler interfaces stand beside the component base, not below it, so only dynamic_cast
    // can cross over to them.
    for (auto& c : g->Components())
        if (dynamic_cast<H*>(c.get()) && Live(c.get())) return true;
    return false;
}

// Calls every live handler on the object; handlers may destroy or deactivate anything.
template <class H, class F>
bool Execute(GameObject* g, F&& call) {
    if (!g) return false;
    // The list is fixed before the first call, and each entry is checked again just before its
    // own. The result says whether there were targets, even if an earlier handler removed them.
    std::vector<Ref<Component>> targets;
    for (auto& c : g->Components())
        if (dynamic_cast<H*>(c.get()) && Live(c.get())) targets.emplace_back(c.get());
    for (auto& t : targets) {
        Component* c = t.Get();
        if (c && Live(c)) call(*dynamic_cast<H*>(c));
    }
    return !targets.empty();
}

template <class H>
GameObject* GetEventHandler(GameObject* g) {
    // The search starts at the object itself, so a hit on a label inside a button finds the button
    // if the label has no such handler.
    for (Transform* t = g ? g->GetTransform() : nullptr; t; t = t->Parent())
        if (HasHandler<H>(t->GetGameObject())) return t->GetGameObject();
    return nullptr;
}

// The object that handled it, or null (also when the handler destroyed it).
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* g, F&& call) {
    Ref<GameObject> handler(GetEventHandler<H>(g));
    if (handler) Execute<H>(handler.Get(), call);
    return handler.Get();
}

GameObject* CommonRoot(GameObject* a, GameObject* b) {
    // Null also when the two share no ancestor; the enter and exit chains then run up to their
    // roots.
    if (!a || !b) return nullptr;
    for (Transform* t = a->GetTransform(); t; t = t->Parent())
        for (Transform* u = b->GetTransform(); u; u = u->Parent())
            if (t == u) return t->GetGameObject();
    return nullptr;
}

// Touches as they are; the mouse as pointer -1. While the mouse stands in for touch 0
// (Input::simulateTouchWithMouse) it only hovers and scrolls, and not while its button is held.
void ReadInput(std::vector<PointerSample>& out, Vector2& lastMouse) {
    int n = Input::TouchCount();
    for (int i = 0; i < n; ++i) {
        Touch t = Input::GetTouch(i);
        // Negative ids are kept out because -1 is the mouse's record.
        if (t.fingerId < 0) continue;
        PointerSample s;
        s.pointerId = t.fingerId;
        s.position = t.position;
        s.pressed = t.phase == TouchPhase::Began;
        s.released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        s.canceled = t.phase == TouchPhase::Canceled;
        out.push_back(s);
    }
    Vector3 m = Input::MousePosition();
    PointerSample mouse;
    mouse.pointerId = PointerEventData::Mouse;
    mouse.position = Vector2(m.x, m.y);
    mouse.touch = false;
    mouse.scroll = Input::MouseScrollDelta();
    bool moved = mouse.position != lastMouse;
    lastMouse = mouse.position;
    if (Input::simulateTouchWithMouse) {
        // Held, the button is touch 0, which hovers for itself; released, hovering resumes.
        if (Input::GetMouseButton(0)) {
            // The leave sample clears the mouse's hover, so the object under it is not hovered by
            // two pointers at once.
            mouse.leave = true;
            out.push_back(mouse);
            return;
        }
        // The release counts as movement: a mouse that stayed still must send a sample for its
        // hover to come back.
        moved = moved || Input::GetMouseButtonUp(0);
    } else {
        mouse.pressed = Input::GetMouseButtonDown(0);
        mouse.released = Input::GetMouseButtonUp(0);
    }
    // An idle mouse sends nothing, so its hover and stored hit stay as they were even if the UI
    // moves beneath it.
    if (moved || mouse.pressed || mouse.released || mouse.scroll != Vector2(0.0f)) out.push_back(mouse);
}

}  // namespace

EventSystem::EventSystem() {
    // Created here, not during a frame-start walk of the systems.
    World::Current()->GetSystem<UiSystem>();
    World::Current()->GetSystem<FocusNavigator>();
    InputSystem::EnsureForCurrentWorld();
    source_ = [this](std::vector<PointerSample>& out) { ReadInput(out, lastMouse_); };
    // Taps on the UI do not also reach the world behind it.
    if (!Picking::isPointerOverUi)
        Picking::isPointerOverUi = [](Vector2 screen) {
            // The hook captures nothing and looks up the world on each call, so it can outlive the
            // event system that installed it.
            World* world = World::Current();
            EventSystem* events = world ? world->FindSystem<EventSystem>() : nullptr;
            return events && events->IsPointerOverUi(screen);
        };
}

EventSystem& EventSystem::Current() { return World::Current()->GetSystem<EventSystem>(); }

void EventSystem::SetPointerSource(PointerSource source) { source_ = std::move(source); }

void EventSystem::FrameStart() {
    samples_.clear();
    // With an empty source there are no samples, and Process returns at once.
    if (source_) source_(samples_);
    Process(samples_);
}

size_t EventSystem::PointerIndex(int id, const Vector2& position) {
    for (size_t i = 0; i < pointers_.size(); ++i)
        if (pointers_[i].data.pointerId == id) return i;
    pointers_.push_back({});
    pointers_.back().data.pointerId = id;
    // A new pointer starts where it was first seen, so its first delta is zero and not a jump from
    // the origin.
    pointers_.back().data.position = position;
    return pointers_.size() - 1;
}

void EventSystem::Process(const std::vector<PointerSample>& samples) {
    if (samples.empty()) return;
    UiSystem& ui = World::Current()->GetSystem<UiSystem>();
    // Raycasts read the laid-out rectangles, so layout comes before the first of them.
    ui.Layout();
    for (const PointerSample& s : samples) {
        // By index: the list does not change while handlers run, but keep no reference
        // into it across samples.
        size_t index = PointerIndex(s.pointerId, s.position);
        Tracked& tracked = pointers_[index];
        PointerEventData& d = tracked.data;
        d.delta = s.position - d.position;
        d.position = s.position;
        d.scrollDelta = s.scroll;
        // A handler may destroy what was hit; the handle notices.
        Ref<GameObject> hit(ui.Raycast(s.position));
        d.pointerCurrentRaycast = hit;
        // With events switched off, position and hit are still recorded for the queries below, but
        // no handler runs.
        if (!sendPointerEvents) continue;
        if (s.leave) {
            HandleEnterExit(d, nullptr);
            continue;
        }
        // A lifting touch enters nothing new; its hover is cleared below, after the release, so
        // the up and click handlers run before the exits.
        if (!s.released || !s.touch) HandleEnterExit(d, hit.Get());
        if (s.pressed) {
            tracked.down = true;
            ProcessPress(d, hit.Get());
        }
        if ((s.scroll.x != 0.0f || s.scroll.y != 0.0f) && hit)
            ExecuteHierarchy<IScrollHandler>(hit.Get(), [&](IScrollHandler& h) { h.OnScroll(d); });
        if (s.released) {
            // A release counts only after a press this pointer delivered. The raycast is repeated
            // because the handlers above may have changed what lies under it.
            if (tracked.down) ProcessRelease(d, ui.Raycast(s.position), s.canceled);
            tracked.down = false;
            if (s.touch) HandleEnterExit(d, nullptr);
        } else if (tracked.down) {
            ProcessDrag(d);
        }
    }
    // Touches that ended are forgotten.
    std::erase_if(pointers_, [&](const Tracked& t) {
        // Only touches released in this batch go; the mouse's record stays, and with it its hover.
        if (t.down) return false;
        for (const PointerSample& s : samples)
            if (s.pointerId == t.data.pointerId) return s.touch && s.released;
        return false;
    });
}

void EventSystem::ProcessPress(PointerEventData& d, GameObject* hit) {
    d.eligibleForClick = true;
    // The way the pointer travelled to get here is no part of the press.
    d.delta = Vector2(0.0f);
    d.dragging = false;
    // Reset on each press, before OnInitializePotentialDrag gets the chance to clear it. If it
    // does, the drag begins within this same sample, as Process goes on to ProcessDrag.
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    Ref<GameObject> target(hit);  // handlers may destroy it
    Ref<GameObject> pressed(
        ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); }));
    // An object that handles only clicks can still be pressed. The lookup goes through target
    // because a down handler may have destroyed the hit.
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(target.Get());
    float now = static_cast<float>(Time::unscaledTime);
    if (pressed && d.pointerPress.Get() == pressed.Get() && now - d.clickTime < 0.3f)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress = pressed;
    d.rawPointerPress = target;
    // The drag target is found apart from the press target: a button inside a scroll list takes
    // the press while the list waits for the drag.
    d.pointerDrag = GetEventHandler<IDragHandler>(target.Get());
    if (GameObject* drag = d.pointerDrag.Get())
        Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::ProcessRelease(PointerEventData& d, GameObject* hit, bool canceled) {
    Ref<GameObject> target(hit);  // the up handler may destroy it
    // The order is up, click, end of drag. A cancelled touch gets the first and last but no click.
    Execute<IPointerUpHandler>(d.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* upHandler = GetEventHandler<IPointerClickHandler>(target.Get());
    GameObject* press = d.pointerPress.Get();
    // A click needs the release over the object that took the press. Both are looked up after the
    // up handler ran, so one it destroyed reads as null.
    if (press && press == upHandler && d.eligibleForClick && !canceled)
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (d.dragging)
        Execute<IEndDragHandler>(d.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerDrag = nullptr;
    d.dragging = false;
}

void EventSystem::ProcessDrag(PointerEventData& d) {
    GameObject* drag = d.pointerDrag.Get();
    if (!drag) return;
    if (!d.dragging) {
        Vector2 moved = d.position - d.pressPosition;
        // Comparing squares saves the root: with a threshold of 10, a move of (6, 8) gives 36 + 64
        // = 100 and just begins the drag.
        bool beyond = moved.x * moved.x + moved.y * moved.y >= pixelDragThreshold * pixelDragThreshold;
        if (!d.useDragThreshold || beyond) {
            Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
            // Set even if nothing handles the beginning, so drag and end events still follow.
            d.dragging = true;
        }
    }
    if (d.dragging && d.IsPointerMoving()) {
        // A drag taken by another object (a scroll list) cancels the press.
        GameObject* press = d.pointerPress.Get();
        if (press && press != d.pointerDrag.Get()) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            // With the press forgotten here, the later release sends neither a second up event nor
            // a click.
            d.eligibleForClick = false;
            d.pointerPress = nullptr;
            d.rawPointerPress = nullptr;
        }
        Execute<IDragHandler>(d.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(d); });
    }
}

void EventSystem::HandleEnterExit(PointerEventData& d, GameObject* newEnter) {
    GameObject* current = d.pointerEnter.Get();
    // Current is also null when the hovered object was destroyed. Its surviving ancestors are
    // still in hovered, so they get an exit and then, below, a new enter.
    if (!newEnter || !current) {
        std::vector<Ref<GameObject>> leaving(d.hovered.rbegin(), d.hovered.rend());
        // The record is emptied before the exits run, so handlers already see the pointer over
        // nothing.
        d.hovered.clear();
        d.pointerEnter = nullptr;
        for (auto& g : leaving) Execute<IPointerExitHandler>(g.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
        if (!newEnter) return;
        current = nullptr;
    }
    if (current == newEnter) return;
    // The chains are taken before any handler runs: handlers may destroy or move objects.
    GameObject* common = CommonRoot(current, newEnter);
    // Only the parts below the common ancestor change: moving from one button to its sibling in a
    // panel exits the first and enters the second, and the panel hears nothing.
    std::vector<Ref<GameObject>> exits, enters;
    for (Transform* t = current ? current->GetTransform() : nullptr; t && t->GetGameObject() != common; t = t->Parent())
        exits.emplace_back(t->GetGameObject());
    for (Transform* t = newEnter->GetTransform(); t && t->GetGameObject() != common; t = t->Parent())
        enters.emplace_back(t->GetGameObject());
    d.pointerEnter = newEnter;
    for (auto& g : exits) {
        // Entries of destroyed objects are dropped along the way.
        std::erase_if(d.hovered, [&](const Ref<GameObject>& r) { return r == g || !r; });
        Execute<IPointerExitHandler>(g.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    }
    for (auto& g : enters) {
        if (!g) continue;
        d.hovered.push_back(g);
        Execute<IPointerEnterHandler>(g.Get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
    }
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* d = GetPointer(pointerId);
    // Answers from the pointer's last sample; a pointer without a record is over nothing.
    return d && d->pointerCurrentRaycast;
}

bool EventSystem::IsPointerOverUi(const Vector2& screen) const {
    UiSystem* ui = World::Current()->FindSystem<UiSystem>();
    // Unlike the query by id, this casts anew, so it works for any position, against the last
    // layout.
    return ui && ui->Raycast(screen) != nullptr;
}

const PointerEventData* EventSystem::GetPointer(int pointerId) const {
    for (auto& p : pointers_)
        if (p.data.pointerId == pointerId) return &p.data;
    return nullptr;
}

}  // namespace gn
