/*
 * Turns scripted key, tilt, touch and gamepad calls into input for a running engine. Keys, tilts
 * and pad controls become an InputEvent for the engine's Input, which is looked up at each call; a
 * touch goes to the UI system as a click instead. Where a call is logged, the line is written
 * before that lookup, so it records what the script asked for and not that something received it.
 * The one piece of state is whether the gamepad has been announced.
 */
#include "ScriptedInput.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/input.h"
#include "platform/ui_toolkit.h"

namespace {
constexpr std::array<std::string_view, 22> kNamedKeys{
    "Space",  "Escape",     "Return",    "Tab",       "Backspace", "Up",          "Down",      "Left",
    "Right",  "LeftShift",  "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",  "Enter",
    "Delete", "Home",       "End",       "PageUp",    "PageDown",  "Insert"};

// The key reaches the input model too, whichever device it reads, so game code sees it held.
void InjectKey(Engine& engine, std::string_view key, InputEventKind kind)
{
    // With no Input, or no code for the name, nothing is injected and the caller gets no sign of
    // it.
    Input* input = Input::Of(engine);
    const auto code = KeyFromName(key);
    if (!input || !code) return;
    InputEvent event{kind};
    event.key = *code;
    input->Inject(event);
}

std::string Number(float value)
{
    // std::to_string writes six decimals, so 0.5 starts as 0.500000 and is cut to 0.5. For
    // 2.000000 the zeros go first, then the bare point; the point also keeps the zeros of 100 from
    // being cut.
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) text.pop_back();
    return text;
}
}  // namespace

// Letters and digits by their character, F1-F12, and the named keys above.
bool HeadlessScriptedInput::IsKeyName(std::string_view key)
{
    // Letters count in upper case only: W is a key name, w is not. The casts keep a negative char
    // out of the cctype calls, where it would be undefined.
    if (key.size() == 1) return std::isalnum(static_cast<unsigned char>(key[0])) && !std::islower(static_cast<unsigned char>(key[0]));
    if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F') {
        // At most two characters follow the F, so stoi cannot overflow. F12 gives 12 and passes,
        // F13 is refused; a lone F was already taken as a letter above.
        const std::string digits(key.substr(1));
        if (std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
            const int number = std::stoi(digits);
            return number >= 1 && number <= 12;
        }
    }
    return std::find(kNamedKeys.begin(), kNamedKeys.end(), key) != kNamedKeys.end();
}

bool HeadlessScriptedInput::KeyDown(std::string_view key)
{
    // An unknown name is refused before anything is logged or injected, so false means the call
    // had no effect.
    if (!IsKeyName(key)) return false;
    engine.log().Info("key " + std::string(key) + " down", "Script");
    InjectKey(engine, key, InputEventKind::KeyDown);
    return true;
}

bool HeadlessScriptedInput::KeyUp(std::string_view key)
{
    if (!IsKeyName(key)) return false;
    engine.log().Info("key " + std::string(key) + " up", "Script");
    InjectKey(engine, key, InputEventKind::KeyUp);
    return true;
}

void HeadlessScriptedInput::Tilt(const Vector3& acceleration)
{
    engine.log().Info("tilt " + Number(acceleration.x) + ", " + Number(acceleration.y) + ", " + Number(acceleration.z),
                      "Script");
    Input* input = Input::Of(engine);
    if (!input) return;
    InputEvent event{InputEventKind::Acceleration};
    event.acceleration = acceleration;
    input->Inject(event);
}

void HeadlessScriptedInput::Touch(float x, float y)
{
    engine.log().Info("touch at " + Number(x) + ", " + Number(y), "Script");
    if (UiSystem* ui = UiSystem::Of(engine)) ui->events().input().Click({x, y});
}

void HeadlessScriptedInput::ConnectGamepadOnce()
{
    if (gamepadConnected) return;
    gamepadConnected = true;
    engine.log().Info("pad connected", "Script");
    // The added event must come before the first button or axis event, which carries the same
    // device id.
    InputEvent added{InputEventKind::GamepadAdded};
    added.device = kScriptedGamepadId;
    added.name = "Scripted Gamepad";
    InjectPad(std::move(added));
}

void HeadlessScriptedInput::InjectPad(InputEvent event)
{
    if (Input* input = Input::Of(engine)) input->Inject(std::move(event));
}

void HeadlessScriptedInput::PadButton(GamepadButton button, bool pressed)
{
    ConnectGamepadOnce();
    InputEvent event{pressed ? InputEventKind::GamepadButtonDown : InputEventKind::GamepadButtonUp};
    event.device = kScriptedGamepadId;
    event.button = button;
    InjectPad(std::move(event));
}

void HeadlessScriptedInput::PadAxes(const ScriptPad::Axes& axes, float x, float y)
{
    ConnectGamepadOnce();
    engine.log().Info("pad axes " + Number(x) + (axes.y ? ", " + Number(y) : std::string()), "Script");
    InputEvent event{InputEventKind::GamepadAxisMove};
    event.device = kScriptedGamepadId;
    event.axis = axes.x;
    event.value = x;
    // The event is passed as a copy here because it is reused for the y axis; a control with one
    // axis stops after this.
    InjectPad(event);
    if (!axes.y) return;
    event.axis = *axes.y;
    event.value = y;
    InjectPad(std::move(event));
}
