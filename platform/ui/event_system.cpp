// Pointer input to UI events: hover (enter and exit along the hierarchy), press, release and click, dragging
// past the threshold, scrolling, and text and keys for the selected object.
#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/ui_toolkit.h"

namespace {

// Clicks closer together than this count up the click count (a double click).
constexpr double kMultiClickSeconds = 0.3;

// Null in gives null out, so loops can climb past the root and stop.
GameObject* ParentOf(GameObject* object)
{
    Transform* parent = object ? object->transform().parent() : nullptr;
    return parent ? &parent->gameObject() : nullptr;
}

// Lists objects from the innermost outwards, leaving out stop; a null stop means up to the root.
// The chain is collected before any handler runs, and callers test each Ref again because a
// handler may destroy objects further along.
std::vector<Ref<GameObject>> ChainUpTo(GameObject* from, GameObject* stop)
{
    std::vector<Ref<GameObject>> chain;
    for (GameObject* at = from; at && at != stop; at = ParentOf(at)) chain.emplace_back(at);
    return chain;
}

}  // namespace

// The queue only records. Fields a kind does not use get filler values, which Handle does not read
// for that kind.
void UiInputSource::PointerMove(int pointerId, Vector2 position)
{
    queue.push_back({Kind::Move, pointerId, position, PointerButton::Left, {}, {}, UiKey::Submit});
}

void UiInputSource::PointerDown(int pointerId, Vector2 position, PointerButton button)
{
    queue.push_back({Kind::Down, pointerId, position, button, {}, {}, UiKey::Submit});
}

void UiInputSource::PointerUp(int pointerId, Vector2 position, PointerButton button)
{
    queue.push_back({Kind::Up, pointerId, position, button, {}, {}, UiKey::Submit});
}

// Recorded under pointer 0, so handling a scroll also moves that pointer and updates its hover.
void UiInputSource::Scroll(Vector2 position, Vector2 delta)
{
    queue.push_back({Kind::Scroll, 0, position, PointerButton::Left, delta, {}, UiKey::Submit});
}

void UiInputSource::Text(std::string utf8)
{
    queue.push_back({Kind::Text, 0, {}, PointerButton::Left, {}, std::move(utf8), UiKey::Submit});
}

void UiInputSource::Key(UiKey key)
{
    queue.push_back({Kind::Key, 0, {}, PointerButton::Left, {}, {}, key});
}

// Press and release are queued back to back, so both are normally handled in one update.
void UiInputSource::Click(Vector2 position, int pointerId)
{
    PointerDown(pointerId, position);
    PointerUp(pointerId, position);
}

// Swapping empties the queue before any handler runs; input that a handler queues waits for the
// next call.
std::deque<UiInputSource::Input> UiInputSource::Take()
{
    std::deque<Input> taken;
    taken.swap(queue);
    return taken;
}

EventSystem::EventSystem(Engine& engine, UiSystem& uiSystem) : owner(engine), ui(uiSystem) {}

// Creates the pointer's state on first use, so a touch needs no announcement before its first
// event.
EventSystem::Pointer& EventSystem::PointerFor(int pointerId)
{
    for (Pointer& pointer : pointers) {
        if (pointer.data.pointerId == pointerId) return pointer;
    }
    pointers.emplace_back();
    pointers.back().data.pointerId = pointerId;
    return pointers.back();
}

// Passes no raycaster, where GraphicRaycaster::Raycast passes itself.
std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const
{
    return ui.Raycast(screenPoint, nullptr);
}

// Casts again at the last known position, so it reflects the interface as it is now and not the
// hit stored by Move. A pointer that has sent no input yet gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const
{
    for (const Pointer& pointer : pointers) {
        if (pointer.data.pointerId == pointerId) return !RaycastAll(pointer.data.position).empty();
    }
    return false;
}

// The new selection is stored before the old object hears of it, so a handler that asks sees the
// new state. If OnDeselect itself selects something else, the second check fails and the outdated
// object gets no OnSelect.
void EventSystem::SetSelectedGameObject(GameObject* object)
{
    if (selected.get() == object) return;
    const Ref<GameObject> previous = selected;
    selected = object;
    if (previous) Execute<IDeselectHandler>(*previous, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (object && selected.get() == object) Execute<ISelectHandler>(*object, [](ISelectHandler& h) { h.OnSelect(); });
}

// Reading order on screen: rows from the top (positions within a pixel count as one row), then left to right.
void EventSystem::Navigate(bool forward)
{
    std::vector<Selectable*> candidates;
    for (Selectable* selectable : owner.FindObjectsOfType<Selectable>()) {
        if (selectable->IsNavigable()) candidates.push_back(selectable);
    }
    if (candidates.empty()) return;
    std::stable_sort(candidates.begin(), candidates.end(), [](const Selectable* a, const Selectable* b) {
        const Vector3 pa = a->transform().position();
        const Vector3 pb = b->transform().position();
        if (std::abs(pa.y - pb.y) > 1.0f) return pa.y > pb.y;
        return pa.x < pb.x;
    });
    const auto at = std::find_if(candidates.begin(), candidates.end(),
                                 [this](const Selectable* s) { return &s->gameObject() == selected.get(); });
    const auto count = static_cast<std::ptrdiff_t>(candidates.size());
    // Used when the selected object is not a candidate, or nothing is selected: forward starts at
    // the first, backward at the last.
    std::ptrdiff_t index = forward ? 0 : count - 1;
    // Wraps at both ends. Going back adds count - 1 rather than subtracting 1, which keeps the
    // value from going negative: from index 0 of 5, (0 + 4) % 5 = 4.
    if (at != candidates.end()) index = ((at - candidates.begin()) + (forward ? 1 : count - 1)) % count;
    SetSelectedGameObject(&candidates[static_cast<std::size_t>(index)]->gameObject());
}

// Needs a selected object; Handle checks that first. Components are asked in turn until one takes
// the key, and disabled ones are skipped.
bool EventSystem::TakenBySelected(UiKey key)
{
    for (const auto& component : selected->GetAllComponents()) {
        auto* handler = dynamic_cast<INavigationHandler*>(component.get());
        if (handler && component->isActiveAndEnabled() && handler->OnNavigationKey(key)) return true;
    }
    return false;
}

// Reads the selection afresh, since the OnKey handlers that ran just before may have changed or
// cleared it.
void EventSystem::SubmitSelected()
{
    GameObject* object = selected.get();
    if (!object) return;
    if (Button* button = object->GetComponent<Button>()) button->Press();
}

void EventSystem::OnBeforeUpdate()
{
    // Taken even when the system is disabled, so input from that time is dropped instead of being
    // replayed once it is enabled again.
    const std::deque<UiInputSource::Input> inputs = source.Take();
    if (!isEnabled) return;
    for (const UiInputSource::Input& input : inputs) Handle(input);
}

void EventSystem::Handle(const UiInputSource::Input& input)
{
    switch (input.kind) {
        case UiInputSource::Kind::Move: Move(PointerFor(input.pointerId), input.position); return;
        case UiInputSource::Kind::Down: {
            Pointer& pointer = PointerFor(input.pointerId);
            // Moving first brings the hit and hover up to date, which Press relies on; a touch may
            // go down where no move was reported. The button is set afterwards, so a drag step
            // caused by this move still carries the earlier button.
            Move(pointer, input.position);
            pointer.data.button = input.button;
            Press(pointer);
            return;
        }
        case UiInputSource::Kind::Up: {
            Pointer& pointer = PointerFor(input.pointerId);
            // The last stretch of movement reaches the drag before it ends, and Release compares
            // against what is under the pointer now.
            Move(pointer, input.position);
            pointer.data.button = input.button;
            Release(pointer);
            return;
        }
        case UiInputSource::Kind::Scroll: {
            Pointer& pointer = PointerFor(input.pointerId);
            Move(pointer, input.position);
            pointer.data.scrollDelta = input.scrollDelta;
            ExecuteHierarchy<IScrollHandler>(pointer.data.pointerCurrentRaycast.gameObject.get(),
                                             [&pointer](IScrollHandler& h) { h.OnScroll(pointer.data); });
            // Cleared so that later events of this pointer do not carry an old scroll amount.
            pointer.data.scrollDelta = {};
            return;
        }
        case UiInputSource::Kind::Text:
            if (selected) {
                Execute<ITextInputHandler>(*selected, [&input](ITextInputHandler& h) { h.OnTextInput(input.text); });
            }
            return;
        case UiInputSource::Kind::Key:
            // The selected object's navigation handlers have first claim on a key. Next and
            // Previous then move the selection and go no further. Other keys reach the text
            // handlers, after which Submit presses a selected button and Back raises backAction,
            // even with nothing selected.
            if (selected && TakenBySelected(input.key)) return;
            if (input.key == UiKey::Next || input.key == UiKey::Previous) {
                Navigate(input.key == UiKey::Next);
                return;
            }
            if (selected) Execute<ITextInputHandler>(*selected, [&input](ITextInputHandler& h) { h.OnKey(input.key); });
            if (input.key == UiKey::Submit) SubmitSelected();
            if (input.key == UiKey::Back) backAction.Raise();
            return;
    }
}

// Every pointer event passes through here first. The front hit becomes the pointer's target, or an
// empty result when nothing is hit, which makes the hover leave everything.
void EventSystem::Move(Pointer& pointer, Vector2 position)
{
    PointerEventData& data = pointer.data;
    data.delta = position - data.position;
    data.position = position;
    const std::vector<RaycastResult> hits = RaycastAll(position);
    data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    data.enterEventCamera = data.pointerCurrentRaycast.eventCamera;
    UpdateHover(pointer, data.pointerCurrentRaycast.gameObject.get());
    if (pointer.pressed) ProcessDrag(pointer);
}

// Going from one drop-down row to the next, the list is the common object: the old row gets an
// exit, the new one an enter, the list neither. A null target sends exits all the way up.
void EventSystem::UpdateHover(Pointer& pointer, GameObject* target)
{
    PointerEventData& data = pointer.data;
    GameObject* old = data.pointerEnter.get();
    if (old == target) return;
    // Objects both the old and the new target sit under keep the pointer: they get neither exit nor enter.
    GameObject* common = nullptr;
    // Climbs from the target outwards, so the first match is the nearest shared ancestor.
    for (GameObject* at = target; at && !common; at = ParentOf(at)) {
        for (GameObject* up = old; up; up = ParentOf(up)) {
            if (up == at) {
                common = at;
                break;
            }
        }
    }
    for (const Ref<GameObject>& leaving : ChainUpTo(old, common)) {
        if (leaving) Execute<IPointerExitHandler>(*leaving, [&data](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
    // Set between the two rounds: exit handlers still see the old object here, enter handlers the
    // new one.
    data.pointerEnter = target;
    for (const Ref<GameObject>& entering : ChainUpTo(target, common)) {
        if (entering) {
            Execute<IPointerEnterHandler>(*entering, [&data](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
        }
    }
}

void EventSystem::Press(Pointer& pointer)
{
    PointerEventData& data = pointer.data;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    data.pressEventCamera = data.pointerCurrentRaycast.eventCamera;
    data.eligibleForClick = true;
    data.dragging = false;
    data.used = false;
    // The move just before this press is not part of a drag.
    data.delta = {};
    GameObject* hit = data.pointerCurrentRaycast.gameObject.get();
    // Pressing anything other than the selected object drops the selection; a selectable then selects itself.
    if (GetEventHandler<ISelectHandler>(hit) != selected.get()) SetSelectedGameObject(nullptr);

    // The press belongs to the object that handles the pointer going down. If none does, it goes
    // to the nearest click handler, so objects that only handle clicks can still be clicked.
    GameObject* pressed =
        ExecuteHierarchy<IPointerDownHandler>(hit, [&data](IPointerDownHandler& h) { h.OnPointerDown(data); });
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(hit);
    const double now = owner.time().unscaledTime();
    const bool repeat = pressed && pressed == data.pointerPress.get() && now - data.clickTime < kMultiClickSeconds;
    data.clickCount = repeat ? data.clickCount + 1 : 1;
    data.clickTime = now;
    data.pointerPress = pressed;
    data.rawPointerPress = hit;
    // Looked up from the hit on its own, so the drag target may differ from the pressed object, as
    // with a button inside a draggable area.
    data.pointerDrag = GetEventHandler<IDragHandler>(hit);
    pointer.pressed = true;
}

void EventSystem::Release(Pointer& pointer)
{
    PointerEventData& data = pointer.data;
    // A release without a press before it is ignored.
    if (!pointer.pressed) return;
    pointer.pressed = false;
    // Held locally, because the handlers called below receive the data and may change what it
    // refers to.
    const Ref<GameObject> pressed = data.pointerPress;
    if (pressed) Execute<IPointerUpHandler>(*pressed, [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // A click needs the pointer to be over the pressed object again, possibly on another of its
    // children. Up comes first, then the click, then the end of the drag.
    GameObject* clickTarget = GetEventHandler<IPointerClickHandler>(data.pointerCurrentRaycast.gameObject.get());
    if (pressed && pressed.get() == clickTarget && data.eligibleForClick) {
        Execute<IPointerClickHandler>(*pressed, [&data](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    const Ref<GameObject> dragged = data.pointerDrag;
    if (dragged && data.dragging) Execute<IEndDragHandler>(*dragged, [&data](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.eligibleForClick = false;
    data.dragging = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
    // A finger that lifts is no longer over anything; the mouse still hovers.
    if (data.pointerId != PointerState::kMousePointerId) UpdateHover(pointer, nullptr);
}

void EventSystem::ProcessDrag(Pointer& pointer)
{
    PointerEventData& data = pointer.data;
    const Ref<GameObject> dragged = data.pointerDrag;
    // Holding still sends no drag events.
    if (!dragged || data.delta == Vector2::zero()) return;
    if (!data.dragging) {
        const float threshold = static_cast<float>(dragThreshold);
        // Compares squares to avoid a root. With a threshold of 10, an offset of (6, 7) gives 85,
        // under 100, and waits; (6, 8) gives exactly 100 and starts the drag. The distance is from
        // the press position, so slow movement adds up.
        if ((data.position - data.pressPosition).sqrMagnitude() < threshold * threshold) return;
        Execute<IBeginDragHandler>(*dragged, [&data](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
    }
    // Dragging something other than what was pressed cancels the press: no click follows.
    if (data.pointerPress && data.pointerPress.get() != dragged.get()) {
        // The up event is sent now, and clearing pointerPress keeps Release from sending it again.
        // If the pressed object is also the dragged one, the press stands and a click can still
        // follow.
        Execute<IPointerUpHandler>(*data.pointerPress, [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    // Tested again because a handler above may have destroyed the object. The move that begins a
    // drag also delivers its first OnDrag.
    if (dragged) Execute<IDragHandler>(*dragged, [&data](IDragHandler& h) { h.OnDrag(data); });
}
