// platform/ui_events.h: pointer events for the UI. Pointer input arrives through the event system's input
// source (the input backend feeds it; tests push clicks and drags). At the UI dispatch point of each frame the
// event system takes the queued input in order, ray casts each pointer position against every enabled graphic
// ray caster (overlay canvases above the others, then higher camera depth, then higher sorting order, then later
// in the hierarchy) and sends down, up, click, enter, exit, begin-drag, drag and end-drag to the handlers.
//
// A handler is any component implementing one of the interfaces below. An event goes to the first object from
// the hit upwards that has an active, enabled component handling it; every such component on that object gets it.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/object.h"

class Camera;
class Graphic;
class GraphicRaycaster;
class UiSystem;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Graphic* graphic = nullptr;             // valid until the hierarchy changes
    const GraphicRaycaster* module = nullptr;
    Vector2 screenPosition;
    Vector3 worldPosition;
    float distance = 0.0f;                  // from the event camera; 0 on an overlay canvas
    int depth = 0;                          // draw index within its canvas; higher is on top
    int sortingOrder = 0;
    bool overlay = true;
    float cameraDepth = 0.0f;
    Camera* eventCamera = nullptr;          // null on an overlay canvas

    bool isValid() const { return static_cast<bool>(gameObject); }
};

enum class PointerButton { Left, Right, Middle };

struct PointerEventData {
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    int clickCount = 0;
    double clickTime = 0.0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool used = false;
    Camera* pressEventCamera = nullptr;
    Camera* enterEventCamera = nullptr;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;

    void Use() { used = true; }
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& eventData) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

// Next and Previous move the keyboard selection (Tab, Shift+Tab and the arrows); Submit presses the selected
// button (Return) and goes to a selected text input too.
enum class UiKey { Backspace, Submit, Back, Next, Previous, Paste };

// Text and keys go to the selected object.
class ITextInputHandler {
public:
    virtual ~ITextInputHandler() = default;
    virtual void OnTextInput(const std::string& utf8) = 0;
    virtual void OnKey(UiKey key) = 0;
};

// A selected object that takes keys before the event system does (an open drop-down list steps through its own
// options with Next and Previous and closes on Back): true when it used the key, which then goes no further.
class INavigationHandler {
public:
    virtual ~INavigationHandler() = default;
    virtual bool OnNavigationKey(UiKey key) = 0;
};

// The queue the input backend (or a test) writes pointer and text input to; the event system reads it at the
// next UI dispatch, in the order written. Positions are screen pixels from the bottom left.
class UiInputSource {
public:
    enum class Kind { Move, Down, Up, Scroll, Text, Key };
    struct Input {
        Kind kind;
        int pointerId;
        Vector2 position;
        PointerButton button;
        Vector2 scrollDelta;
        std::string text;
        UiKey key;
    };

    void PointerMove(int pointerId, Vector2 position);
    void PointerDown(int pointerId, Vector2 position, PointerButton button = PointerButton::Left);
    void PointerUp(int pointerId, Vector2 position, PointerButton button = PointerButton::Left);
    void Scroll(Vector2 position, Vector2 delta);
    void Text(std::string utf8);
    void Key(UiKey key);
    // Down and up at one point.
    void Click(Vector2 position, int pointerId = 0);

    bool empty() const { return queue.empty(); }
    std::deque<Input> Take();
    void Clear() { queue.clear(); }

private:
    std::deque<Input> queue;
};

class EventSystem final : public EngineSystem {
public:
    EventSystem(Engine& engine, UiSystem& ui);

    UiInputSource& input() { return source; }
    // Disabled, it drops the input that arrives and sends nothing.
    bool enabled() const { return isEnabled; }
    void SetEnabled(bool value) { isEnabled = value; }
    int pixelDragThreshold() const { return dragThreshold; }
    void SetPixelDragThreshold(int pixels) { dragThreshold = pixels; }

    GameObject* currentSelectedGameObject() const { return selected.get(); }
    // Sends deselect to the old object and select to the new one.
    void SetSelectedGameObject(GameObject* object);
    // Every hit under the screen point, top-most first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    // Is a pointer over a UI object that takes ray casts.
    bool IsPointerOverGameObject(int pointerId = 0) const;
    // The device back action (Escape on desktop).
    Event<> backAction;
    // Moves the selection to the next (or previous) selectable that takes keyboard navigation, in reading order
    // (top to bottom, then left to right); from none, or from one that is gone, it starts at the first (last).
    void Navigate(bool forward);

    void OnBeforeUpdate() override;

private:
    struct Pointer {
        PointerEventData data;
        bool pressed = false;
    };
    Pointer& PointerFor(int pointerId);
    void Handle(const UiInputSource::Input& input);
    void Move(Pointer& pointer, Vector2 position);
    void Press(Pointer& pointer);
    void Release(Pointer& pointer);
    void UpdateHover(Pointer& pointer, GameObject* target);
    void ProcessDrag(Pointer& pointer);
    void SubmitSelected();
    // Offers a key to the selected object's navigation handlers; true when one used it.
    bool TakenBySelected(UiKey key);

    Engine& owner;
    UiSystem& ui;
    UiInputSource source;
    std::vector<Pointer> pointers;
    Ref<GameObject> selected;
    int dragThreshold = 10;
    bool isEnabled = true;
};

// Maps pointer events on its object to callbacks the game adds.
class EventTrigger final : public Component,
                           public IPointerEnterHandler,
                           public IPointerExitHandler,
                           public IPointerDownHandler,
                           public IPointerUpHandler {
public:
    Event<PointerEventData&> pointerEnter;
    Event<PointerEventData&> pointerExit;
    Event<PointerEventData&> pointerDown;
    Event<PointerEventData&> pointerUp;

    void OnPointerEnter(PointerEventData& eventData) override { pointerEnter.Raise(eventData); }
    void OnPointerExit(PointerEventData& eventData) override { pointerExit.Raise(eventData); }
    void OnPointerDown(PointerEventData& eventData) override { pointerDown.Raise(eventData); }
    void OnPointerUp(PointerEventData& eventData) override { pointerUp.Raise(eventData); }
};

// Sends an event to the first handler of type H from object upwards; returns the object that handled it.
template <class H, class Call>
GameObject* ExecuteHierarchy(GameObject* object, Call call);
// The first object from object upwards with an active, enabled handler of type H.
template <class H>
GameObject* GetEventHandler(GameObject* object);
template <class H>
bool HasHandler(const GameObject& object);

template <class H>
bool HasHandler(const GameObject& object)
{
    for (const auto& component : object.GetAllComponents()) {
        if (ComponentCast::To<H>(*component) && component->isActiveAndEnabled() && !component->isPendingDestroy()) {
            return true;
        }
    }
    return false;
}

template <class H>
GameObject* GetEventHandler(GameObject* object)
{
    for (GameObject* at = object; at; at = at->transform().parent() ? &at->transform().parent()->gameObject() : nullptr) {
        if (HasHandler<H>(*at)) return at;
    }
    return nullptr;
}

// Calls every active handler of type H on object; exceptions are reported and the rest still run.
template <class H, class Call>
void Execute(GameObject& object, Call call)
{
    std::vector<Ref<Component>> handlers;
    for (const auto& component : object.GetAllComponents()) {
        if (ComponentCast::To<H>(*component)) handlers.emplace_back(component.get());
    }
    for (const Ref<Component>& handler : handlers) {
        if (!handler || !handler->isActiveAndEnabled()) continue;
        try {
            call(*ComponentCast::To<H>(*handler.get()));
        } catch (...) {
            object.engine().ReportException(std::current_exception(), handler.get());
        }
    }
}

template <class H, class Call>
GameObject* ExecuteHierarchy(GameObject* object, Call call)
{
    GameObject* handler = GetEventHandler<H>(object);
    if (handler) Execute<H>(*handler, call);
    return handler;
}
