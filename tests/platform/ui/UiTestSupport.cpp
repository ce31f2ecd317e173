/*
 * Sets up the screen size and the objects that UI tests are built from, and records the pointer
 * events they receive. A world clears the shared journal when it starts and restores the old
 * screen size when it ends.
 */
#include "UiTestSupport.h"

#include "platform/core/Registration.h"
#include "platform/ui/Image.h"

namespace gn::test {

GN_REGISTER(PointerRecorder)

UiWorld::UiWorld(int width, int height) : previousWidth_(Screen::width), previousHeight_(Screen::height) {
    Screen::width = width;
    Screen::height = height;
    PointerRecorder::journal.clear();
}

UiWorld::~UiWorld() {
    Screen::width = previousWidth_;
    Screen::height = previousHeight_;
}

GameObject* UiWorld::MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject* g = Create(name);
    g->AddComponent<RectTransform>();
    auto* c = g->AddComponent<Canvas>();
    // One canvas unit is one pixel until a test changes the scale.
    c->uiScaleMode = CanvasScaleMode::ConstantPixelSize;
    c->sortingOrder = sortingOrder;
    return g;
}

GameObject* UiWorld::MakeRect(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) {
    GameObject* g = Create(name, parent);
    auto* rt = g->AddComponent<RectTransform>();
    rt->anchoredPosition = centre;
    rt->sizeDelta = size;
    return g;
}

GameObject* UiWorld::MakeImage(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) {
    GameObject* g = MakeRect(name, parent, centre, size);
    g->AddComponent<Image>();
    return g;
}

// Returns the events since the last call, such as "A.Down#0 A.Up#0", and empties the journal for
// the next check.
std::string PointerRecorder::Take() {
    std::string s;
    for (auto& j : journal) s += (s.empty() ? "" : " ") + j;
    journal.clear();
    return s;
}

void PointerRecorder::Note(const char* what, const PointerEventData& d) {
    journal.push_back(GetGameObject()->Name() + "." + what + "#" + std::to_string(d.pointerId));
}

}  // namespace gn::test
