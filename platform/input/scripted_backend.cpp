/*
 * Produces input events from plain method calls instead of from devices. The calls fill an
 * InputEvent through Make, put their data in the field that suits the kind, and pass it to Push.
 * Collect then hands the contents of queued to the caller and empties it. Values go through as
 * given: no dead zone, axis flip or repeat filter is applied here.
 */
#include "platform/input.h"

namespace {

InputEvent Make(InputEventKind kind, int device = 0)
{
    InputEvent event;
    event.kind = kind;
    event.device = device;
    return event;
}

KeyCode MouseButtonKey(int button)
{
    // Buttons 0, 1 and 2 map to Mouse0, Mouse1 and Mouse2 by adding to Mouse0, which needs those
    // three codes to be consecutive.
    if (button < 0 || button > 2) return KeyCode::None;
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

}  // namespace

void ScriptedInputBackend::PressKey(KeyCode key)
{
    InputEvent event = Make(InputEventKind::KeyDown);
    event.key = key;
    Push(std::move(event));
}

void ScriptedInputBackend::ReleaseKey(KeyCode key)
{
    InputEvent event = Make(InputEventKind::KeyUp);
    event.key = key;
    Push(std::move(event));
}

void ScriptedInputBackend::MoveMouse(Vector2 position)
{
    InputEvent event = Make(InputEventKind::MouseMove);
    event.position = position;
    Push(std::move(event));
}

void ScriptedInputBackend::PressMouseButton(int button)
{
    // Mouse buttons travel as key events, so this queues a KeyDown. No MouseMove is added; call
    // MoveMouse first if the press needs a position.
    PressKey(MouseButtonKey(button));
}

void ScriptedInputBackend::ReleaseMouseButton(int button)
{
    ReleaseKey(MouseButtonKey(button));
}

void ScriptedInputBackend::Scroll(Vector2 delta)
{
    InputEvent event = Make(InputEventKind::MouseScroll);
    // The scroll amount travels in position, so for MouseScroll that field holds a delta and not a
    // place.
    event.position = delta;
    Push(std::move(event));
}

void ScriptedInputBackend::TouchDown(int fingerId, Vector2 position)
{
    InputEvent event = Make(InputEventKind::TouchDown, fingerId);
    event.position = position;
    Push(std::move(event));
}

void ScriptedInputBackend::TouchMove(int fingerId, Vector2 position)
{
    InputEvent event = Make(InputEventKind::TouchMove, fingerId);
    event.position = position;
    Push(std::move(event));
}

void ScriptedInputBackend::TouchUp(int fingerId, Vector2 position)
{
    InputEvent event = Make(InputEventKind::TouchUp, fingerId);
    event.position = position;
    Push(std::move(event));
}

void ScriptedInputBackend::TouchCancel(int fingerId)
{
    Push(Make(InputEventKind::TouchCancel, fingerId));
}

void ScriptedInputBackend::ConnectGamepad(int id, std::string name)
{
    InputEvent event = Make(InputEventKind::GamepadAdded, id);
    event.name = std::move(name);
    Push(std::move(event));
}

void ScriptedInputBackend::DisconnectGamepad(int id)
{
    Push(Make(InputEventKind::GamepadRemoved, id));
}

void ScriptedInputBackend::SetGamepadButton(int id, GamepadButton button, bool pressed)
{
    InputEvent event = Make(pressed ? InputEventKind::GamepadButtonDown : InputEventKind::GamepadButtonUp, id);
    event.button = button;
    Push(std::move(event));
}

void ScriptedInputBackend::SetGamepadAxis(int id, GamepadAxis axis, float value)
{
    InputEvent event = Make(InputEventKind::GamepadAxisMove, id);
    event.axis = axis;
    event.value = value;
    Push(std::move(event));
}

void ScriptedInputBackend::SetAcceleration(Vector3 acceleration)
{
    InputEvent event = Make(InputEventKind::Acceleration);
    event.acceleration = acceleration;
    Push(std::move(event));
}

void ScriptedInputBackend::TypeText(std::string utf8)
{
    InputEvent event = Make(InputEventKind::Text);
    // Text events reuse the name field, which holds the pad's name in a GamepadAdded event.
    event.name = std::move(utf8);
    Push(std::move(event));
}

void ScriptedInputBackend::Collect(std::vector<InputEvent>& out)
{
    // Appends in queue order and leaves what out already holds. Moving empties the events but not
    // the vector, so without the clear the next Collect would deliver the leftovers again.
    for (InputEvent& event : queued) out.push_back(std::move(event));
    queued.clear();
}

std::unique_ptr<ScriptedInputBackend> MakeScriptedInputBackend()
{
    return std::make_unique<ScriptedInputBackend>();
}
