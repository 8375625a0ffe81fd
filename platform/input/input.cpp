// The input step: per-frame edges are cleared, the backend's events are applied in order, then the axes move.
// A key that goes down and up within one frame reads as gone down and gone up, and not held.
#include "platform/input.h"

#include <algorithm>
#include <cassert>

#include "platform/device_choice.h"

namespace {

// Turns the device events of a frame into held state and one-frame edges that game code can query
// until the next step. OnInputUpdate drives it: BeginFrame drops what belonged to the last frame,
// then Apply routes events to SetKey, ApplyTouch or ApplyGamepad, which write the key table, touch
// list and gamepads that the queries read. Keys, mouse buttons and gamepad buttons share Press, so
// their edges follow one rule. The virtual mouse writes the same mouse position and left-button
// slot as real events, so readers cannot tell the two apart.
std::vector<InputAxis> DefaultAxes()
{
    return {
        {"Horizontal", {KeyCode::A, KeyCode::LeftArrow}, {KeyCode::D, KeyCode::RightArrow},
         static_cast<int>(GamepadAxis::LeftStickX)},
        {"Vertical", {KeyCode::S, KeyCode::DownArrow}, {KeyCode::W, KeyCode::UpArrow},
         static_cast<int>(GamepadAxis::LeftStickY)},
        {"Jump", {}, {KeyCode::Space}, -1},
    };
}

void ClearEdges(ButtonState& state)
{
    state.wasPressedThisFrame = false;
    state.wasReleasedThisFrame = false;
}

// A repeated down or up changes nothing, so key repeat raises no new edge. Edges add up within a
// frame: a held key that goes up and down again ends held with both edges set.
void Press(ButtonState& state, bool pressed)
{
    if (pressed == state.isPressed) return;
    state.isPressed = pressed;
    if (pressed) {
        state.wasPressedThisFrame = true;
    } else {
        state.wasReleasedThisFrame = true;
    }
}

}  // namespace

bool Gamepad::anyControlActuated() const
{
    for (const ButtonState& state : buttons) {
        // The press edge counts too, so a button tapped and let go within one frame still
        // registers.
        if (state.isPressed || state.wasPressedThisFrame) return true;
    }
    for (float value : axes) {
        // The exact comparison with 0 relies on the dead zone having been taken out before the
        // value arrives.
        if (value != 0.0f) return true;
    }
    return false;
}

Input::Input(Engine& engine, std::unique_ptr<InputBackend> backend) : owner(engine), device(std::move(backend))
{
    // OnInputUpdate calls through this pointer without a check.
    assert(device && "the app chooses the input backend");
    for (InputAxis& axis : DefaultAxes()) axes.push_back({std::move(axis), 0.0f});
}

Input::~Input() = default;

Input& Input::Install(Engine& engine, std::unique_ptr<InputBackend> backend, SourceLocation caller)
{
    if (Input* existing = Of(engine)) {
        RefuseSecondDevice(engine, "input", caller);
        return *existing;
    }
    return engine.AddSystem(std::make_unique<Input>(engine, std::move(backend)));
}

Input* Input::Of(const Engine& engine)
{
    return engine.GetSystem<Input>();
}

KeyCode Input::MouseKey(int button)
{
    if (button < 0 || button > 2) return KeyCode::None;
    // Relies on the three mouse codes being consecutive: button 2 becomes Mouse0 + 2, which is
    // Mouse2.
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

const ButtonState& Input::Key(KeyCode key) const
{
    const int index = static_cast<int>(key);
    // Slot 0 stands for None and for codes out of range. SetKey refuses to write it, so it reads
    // as neither held nor changed.
    if (index <= 0 || index >= kKeyCodeCount) return keys[0];
    return keys[static_cast<std::size_t>(index)];
}

bool Input::GetKey(std::string_view name) const
{
    const auto key = KeyFromName(name);
    return key && GetKey(*key);
}

bool Input::GetKeyDown(std::string_view name) const
{
    const auto key = KeyFromName(name);
    return key && GetKeyDown(*key);
}

bool Input::GetKeyUp(std::string_view name) const
{
    const auto key = KeyFromName(name);
    return key && GetKeyUp(*key);
}

bool Input::anyKey() const
{
    if (!touchList.empty()) return true;
    // Starts past slot 0, the None entry. Mouse buttons are key codes, so this covers them as
    // well.
    return std::any_of(keys.begin() + 1, keys.end(), [](const ButtonState& s) { return s.isPressed; });
}

bool Input::anyKeyDown() const
{
    for (const Touch& touch : touchList) {
        if (touch.phase == TouchPhase::Began) return true;
    }
    return std::any_of(keys.begin() + 1, keys.end(), [](const ButtonState& s) { return s.wasPressedThisFrame; });
}

void Input::OnInputUpdate()
{
    BeginFrame();
    events.clear();
    device->Collect(events);
    for (InputEvent& event : events) ScaleToScreen(event);
    // Appended after the scaling loop, so injected positions are taken as screen pixels already.
    for (InputEvent& event : injected) events.push_back(std::move(event));
    // Emptied before any event is applied: an Inject from a gamepadAdded handler lands in the
    // empty list and waits for the next step.
    injected.clear();
    for (const InputEvent& event : events) Apply(event);
    // Uses the unscaled frame time, so the axis rates do not follow the game's time scale.
    UpdateAxes(owner.time().unscaledDeltaTime());
    updated.Raise();
}

void Input::ScaleToScreen(InputEvent& event) const
{
    switch (event.kind) {
    case InputEventKind::MouseMove:
    case InputEventKind::TouchDown:
    case InputEventKind::TouchMove:
    case InputEventKind::TouchUp:
    // With a pointer scale of 0.5, a device position of (800, 600) becomes (400, 300). MouseScroll
    // is left out although it uses the same field, because there it holds notches, not pixels.
    case InputEventKind::TouchCancel: event.position = Vector2::Scale(event.position, pointerScale); break;
    default: break;
    }
}

void Input::BeginFrame()
{
    for (ButtonState& state : keys) ClearEdges(state);
    for (auto& pad : pads) {
        for (ButtonState& state : pad->buttons) ClearEdges(state);
    }
    // Must come before the loop below, which would turn an ended touch back into a Stationary one
    // that stays in the list.
    std::erase_if(touchList, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& touch : touchList) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
    mouseDelta = {};
    scroll = {};
    typed.clear();
}

void Input::Apply(const InputEvent& event)
{
    switch (event.kind) {
    case InputEventKind::KeyDown: SetKey(event.key, true); break;
    case InputEventKind::KeyUp: SetKey(event.key, false); break;
    case InputEventKind::MouseMove:
        // Taken before the position is overwritten, so several moves add up: from x 100 to 110 and
        // then 130 gives 10 + 20 = 30.
        mouseDelta += event.position - Vector2(mouse);
        mouse = Vector3(event.position.x, event.position.y, 0.0f);
        break;
    case InputEventKind::MouseScroll: scroll += event.position; break;
    case InputEventKind::TouchDown:
    case InputEventKind::TouchMove:
    case InputEventKind::TouchUp:
    case InputEventKind::TouchCancel: ApplyTouch(event); break;
    case InputEventKind::Acceleration: accel = event.acceleration; break;
    case InputEventKind::Text: typed += event.name; break;
    default: ApplyGamepad(event); break;
    }
}

void Input::SetKey(KeyCode key, bool pressed)
{
    const int index = static_cast<int>(key);
    if (index <= 0 || index >= kKeyCodeCount) return;
    Press(keys[static_cast<std::size_t>(index)], pressed);
}

void Input::ApplyTouch(const InputEvent& event)
{
    auto found = std::find_if(touchList.begin(), touchList.end(), [&](const Touch& t) {
        // Finished touches are skipped, so a finger lifted and put down again in one frame gets a
        // second entry under the same id.
        return t.fingerId == event.device && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    });
    if (event.kind == InputEventKind::TouchDown) {
        if (found != touchList.end()) return;   // a finger cannot go down twice
        touchList.push_back({event.device, event.position, {}, TouchPhase::Began});
        return;
    }
    if (found == touchList.end()) return;
    Touch& touch = *found;
    // A cancel carries no usable position (the scripted one takes none), so the touch keeps its
    // last one.
    if (event.kind != InputEventKind::TouchCancel) {
        touch.deltaPosition += event.position - touch.position;
        touch.position = event.position;
    }
    if (event.kind == InputEventKind::TouchMove) {
        // A finger that went down this frame stays Began, so the press is never missed.
        if (touch.phase != TouchPhase::Began) touch.phase = TouchPhase::Moved;
    } else {
        touch.phase = event.kind == InputEventKind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
    }
}

Gamepad& Input::GamepadFor(int id, const std::string& name)
{
    // Finds the pad by id or creates it; the name matters only on creation. Pads live on the heap,
    // so the returned reference survives growth of the list.
    for (auto& pad : pads) {
        if (pad->id == id) return *pad;
    }
    auto pad = std::make_unique<Gamepad>();
    pad->id = id;
    pad->label = name.empty() ? "Gamepad" : name;
    Gamepad& added = *pad;
    pads.push_back(std::move(pad));
    if (!hasCurrentPad) {
        currentPad = id;
        hasCurrentPad = true;
    }
    // Raised once the pad is in the list, so a handler can already find it.
    gamepadAdded.Raise(id);
    return added;
}

void Input::ApplyGamepad(const InputEvent& event)
{
    if (event.kind == InputEventKind::GamepadRemoved) {
        const auto removed = std::find_if(pads.begin(), pads.end(), [&](const auto& p) { return p->id == event.device; });
        if (removed == pads.end()) return;
        pads.erase(removed);
        if (hasCurrentPad && currentPad == event.device) {
            hasCurrentPad = !pads.empty();
            // Falls back to the most recently added pad left: with 1, 2 and 3 connected and 3
            // current, removing 3 makes 2 current.
            currentPad = hasCurrentPad ? pads.back()->id : 0;
        }
        // The pad is already destroyed here; handlers get just its id.
        gamepadRemoved.Raise(event.device);
        return;
    }
    // A device that reports is present, even when its arrival was not seen.
    Gamepad& pad = GamepadFor(event.device, event.name);
    if (event.kind == InputEventKind::GamepadAdded) {
        currentPad = pad.id;
        return;
    }
    if (event.kind == InputEventKind::GamepadAxisMove) {
        pad.axes[static_cast<std::size_t>(event.axis)] = event.value;
    } else {
        Press(pad.buttons[static_cast<std::size_t>(event.button)], event.kind == InputEventKind::GamepadButtonDown);
    }
    // Letting go of a pad's last control in a later frame does not make it current, so the pad in
    // use keeps its place.
    if (pad.anyControlActuated()) currentPad = pad.id;
}

const Gamepad* Input::currentGamepad() const
{
    // The flag is needed because 0 may also be a real gamepad id.
    if (!hasCurrentPad) return nullptr;
    for (const auto& pad : pads) {
        if (pad->id == currentPad) return pad.get();
    }
    return nullptr;
}

std::vector<const Gamepad*> Input::gamepads() const
{
    std::vector<const Gamepad*> list;
    // These pointers do not own the pads and dangle once a pad is removed, so fetch them anew
    // rather than keep them across input steps.
    for (const auto& pad : pads) list.push_back(pad.get());
    return list;
}

std::vector<PointerState> Input::pointers() const
{
    std::vector<PointerState> list;
    for (const Touch& touch : touchList) {
        PointerState pointer;
        pointer.id = touch.fingerId;
        pointer.position = touch.position;
        pointer.delta = touch.deltaPosition;
        pointer.wasPressedThisFrame = touch.phase == TouchPhase::Began;
        pointer.wasReleasedThisFrame = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        pointer.isPressed = !pointer.wasReleasedThisFrame;
        list.push_back(pointer);
    }
    // The mouse is left out while the list holds a touch, including the frame in which the last
    // finger lifts.
    if (!list.empty()) return list;
    PointerState mousePointer;
    mousePointer.position = Vector2(mouse);
    mousePointer.delta = mouseDelta;
    const ButtonState& left = Key(KeyCode::Mouse0);
    mousePointer.isPressed = left.isPressed;
    mousePointer.wasPressedThisFrame = left.wasPressedThisFrame;
    mousePointer.wasReleasedThisFrame = left.wasReleasedThisFrame;
    mousePointer.scrollDelta = scroll;
    list.push_back(mousePointer);
    return list;
}

void Input::AddVirtualMouse()
{
    virtualMouse.added = true;
}

void Input::RemoveVirtualMouse()
{
    if (!virtualMouse.added) return;
    // Clears the stored position too; the mouse itself stays where it was last written.
    virtualMouse = {};
    // The button the virtual mouse held goes up with it.
    SetKey(KeyCode::Mouse0, false);
}

void Input::WriteVirtualMouse(Vector2 position, Vector2 delta, bool leftButton)
{
    if (!virtualMouse.added) return;
    // Written at once, so the UI dispatch later in this frame already sees it.
    virtualMouse.position = position;
    mouse = Vector3(position.x, position.y, 0.0f);
    // Replaces the frame's delta with the caller's, where a MouseMove event adds to it.
    mouseDelta = delta;
    // Goes through the same edge rule as a real button: passing true three frames running gives
    // one press, then a hold.
    SetKey(KeyCode::Mouse0, leftButton);
}
