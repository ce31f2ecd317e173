// Building small UIs in code for the UI tests: a canvas on an 800 x 600 screen and
// elements placed by centre and size in canvas units (anchors and pivot in the middle).
#pragma once
#include <string>
#include <vector>

#include "platform/Screen.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/EventInterfaces.h"
#include "support/HeadlessWorld.h"

namespace gn::test {

class UiWorld : public HeadlessWorld {
public:
    UiWorld(int width = 800, int height = 600);
    ~UiWorld();
    GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0);
    // An element centred at `centre` (from the parent's centre) of `size`, with an Image.
    GameObject* MakeImage(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size);
    GameObject* MakeRect(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size);
    // Screen pixels of a canvas point given from the screen centre.
    static Vector2 Centre() { return Vector2(Screen::width * 0.5f, Screen::height * 0.5f); }

private:
    int previousWidth_, previousHeight_;
};

// Writes every pointer event it gets into a journal: "name.Down#id" etc.
class PointerRecorder : public Behaviour,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler,
                        public IPointerEnterHandler,
                        public IPointerExitHandler {
    GN_COMPONENT(PointerRecorder, Behaviour)
public:
    static inline std::vector<std::string> journal;
    bool recordDrag = true;
    Vector2 lastDelta{0.0f};
    Vector2 lastPressPosition{0.0f};
    void OnPointerDown(PointerEventData& d) override { Note("Down", d); lastPressPosition = d.pressPosition; }
    void OnPointerUp(PointerEventData& d) override { Note("Up", d); }
    void OnPointerClick(PointerEventData& d) override { Note("Click", d); }
    void OnBeginDrag(PointerEventData& d) override { Note("BeginDrag", d); }
    void OnDrag(PointerEventData& d) override {
        lastDelta = d.delta;
        if (recordDrag) Note("Drag", d);
    }
    void OnEndDrag(PointerEventData& d) override { Note("EndDrag", d); }
    void OnPointerEnter(PointerEventData& d) override { Note("Enter", d); }
    void OnPointerExit(PointerEventData& d) override { Note("Exit", d); }
    static std::string Take();

private:
    void Note(const char* what, const PointerEventData& d);
};

}  // namespace gn::test
