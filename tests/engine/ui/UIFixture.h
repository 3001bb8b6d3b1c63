#pragma once
// A runtime with a full-screen canvas (reference 1080x1920 on a 1080x1920 screen, so canvas units are
// pixels), an event system with the standard input module, and helpers to feed pointer input.
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StandaloneInputModule.h"
#include "tests/support/RuntimeFixture.h"

namespace engine {
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "Color(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
} // namespace engine

namespace engine::test {

// Writes every pointer event its object receives into a shared journal as "name:event".
class EventRecorder : public Component,
                      public IPointerEnterHandler,
                      public IPointerExitHandler,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler,
                      public IBeginDragHandler,
                      public IDragHandler,
                      public IEndDragHandler,
                      public IDropHandler,
                      public IScrollHandler {
public:
    explicit EventRecorder(std::vector<std::string>& journal) : m_Journal(journal) {}
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData& e) override {
        Note("click");
        lastClickCount = e.clickCount;
    }
    void OnBeginDrag(PointerEventData&) override { Note("begindrag"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("enddrag"); }
    void OnDrop(PointerEventData&) override { Note("drop"); }
    void OnScroll(PointerEventData&) override { Note("scroll"); }
    int lastClickCount = 0;

private:
    void Note(const char* what) { m_Journal.push_back(Name() + ":" + what); }
    std::vector<std::string>& m_Journal;
};

class UIFixture : public RuntimeFixture {
protected:
    UIFixture() {
        Input::Reset();
        Screen::SetSize(1080, 1920);
        GameObject& canvasObject = GameObject::Create("Canvas");
        canvas = &canvasObject.AddComponent<Canvas>();
        canvasObject.AddComponent<CanvasScaler>();
        Canvas::ForceUpdateCanvases();
        GameObject& events = GameObject::Create("EventSystem");
        eventSystem = &events.AddComponent<EventSystem>();
    }
    ~UIFixture() override {
        Input::Reset();
        Screen::SetSize(540, 960);
    }

    // Adds the standard module (or a derived one) and runs a frame so it is active.
    template <typename Module = StandaloneInputModule> Module& UseModule() {
        Module& module = eventSystem->GetGameObject().AddComponent<Module>();
        Frame();
        return module;
    }

    // A node with a rect placed by anchors at its parent's centre unless told otherwise.
    GameObject& Node(const std::string& name, Vector2 position, Vector2 size, Transform* parent = nullptr) {
        GameObject& node = GameObject::Create(name, parent ? parent : &canvas->GetTransform());
        GetOrAddRectTransform(node).SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
        return node;
    }
    // A node with an image and a recorder, centred at a screen position.
    GameObject& Target(const std::string& name, Vector2 screenCenter, Vector2 size,
                       Transform* parent = nullptr) {
        Transform& under = parent ? *parent : canvas->GetTransform();
        const Vector2 origin = GetOrAddRectTransform(under.GetGameObject()).WorldRect().Center();
        GameObject& node = Node(name, screenCenter - origin, size, &under);
        node.AddComponent<Image>();
        node.AddComponent<EventRecorder>(journal);
        return node;
    }

    void Frame(double seconds = FRAME) { runtime.Step(seconds); }
    // Each helper starts a new input frame, feeds one change and runs the frame.
    void MouseMove(Vector2 p, double seconds = FRAME) {
        Input::BeginFrame();
        Input::FeedMousePosition(p);
        Frame(seconds);
    }
    void MouseButton(Vector2 p, bool down, int button = 0, double seconds = FRAME) {
        Input::BeginFrame();
        Input::FeedMousePosition(p);
        Input::FeedMouseButton(button, down);
        Frame(seconds);
    }
    void Click(Vector2 p, int button = 0) {
        MouseButton(p, true, button);
        MouseButton(p, false, button);
    }
    void Finger(int id, TouchPhase phase, Vector2 p) {
        Input::BeginFrame();
        Input::FeedTouch(id, phase, p);
        Frame();
    }

    Canvas* canvas = nullptr;
    EventSystem* eventSystem = nullptr;
    std::vector<std::string> journal;
};

} // namespace engine::test
