// SDL key codes to ours. Letters and digits follow the keyboard layout (the key that types "W" is W); the rest
// follow the key's place.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/input/sdl_keys.h"

namespace input {

// Runs of keys are mapped by their offset from the first one, which needs both SDL's codes and
// KeyCode to be consecutive over the run: SDLK_d is 3 past SDLK_a, so it gives A + 3, which is D.
// The other keys are matched one by one in the switch.
KeyCode FromSdlKey(int sdlKey)
{
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sdlKey - SDLK_a));
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sdlKey - SDLK_0));
    }
    if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sdlKey - SDLK_F1));
    }
    // The range starts at 1 because SDL places keypad 0 after keypad 9; KeyCode has Keypad0 first,
    // so 0 gets its own case below.
    if (sdlKey >= SDLK_KP_1 && sdlKey <= SDLK_KP_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (sdlKey - SDLK_KP_1));
    }
    switch (sdlKey) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_AC_BACK: return KeyCode::Escape;   // the device back action
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_COMMA: return KeyCode::Comma;
    case SDLK_PERIOD: return KeyCode::Period;
    case SDLK_MINUS: return KeyCode::Minus;
    case SDLK_EQUALS: return KeyCode::Equals;
    case SDLK_SLASH: return KeyCode::Slash;
    case SDLK_BACKSLASH: return KeyCode::Backslash;
    case SDLK_SEMICOLON: return KeyCode::Semicolon;
    case SDLK_QUOTE: return KeyCode::Quote;
    case SDLK_LEFTBRACKET: return KeyCode::LeftBracket;
    case SDLK_RIGHTBRACKET: return KeyCode::RightBracket;
    case SDLK_BACKQUOTE: return KeyCode::BackQuote;
    case SDLK_KP_0: return KeyCode::Keypad0;
    case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
    case SDLK_KP_PLUS: return KeyCode::KeypadPlus;
    case SDLK_KP_MINUS: return KeyCode::KeypadMinus;
    // None marks a key with no counterpart here, and the SDL backend sends no event for it.
    default: return KeyCode::None;
    }
}

// SDL names the face buttons after the Xbox layout, while GamepadButton names them by place, so A
// is South and Y is North. Buttons without a case, such as the guide button, give nullopt and the
// backend skips them.
std::optional<GamepadButton> FromSdlButton(int sdlButton)
{
    switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A: return GamepadButton::South;
    case SDL_CONTROLLER_BUTTON_B: return GamepadButton::East;
    case SDL_CONTROLLER_BUTTON_X: return GamepadButton::West;
    case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::North;
    case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Select;
    case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStickPress;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStickPress;
    default: return std::nullopt;
    }
}

// Works on the stick's distance from the centre, not on each axis alone, so the direction is kept.
// For (0.3, 0.4) the magnitude is 0.5, scaled to (0.5 - 0.125) / 0.8 = 0.46875, which gives
// (0.28125, 0.375).
Vector2 StickWithDeadZone(float x, float y)
{
    // Radial: below the inner radius the stick rests; the outer band reads as full deflection.
    constexpr float kInner = 0.125f, kOuter = 0.925f;
    const float magnitude = std::sqrt(x * x + y * y);
    // Also keeps the centred stick, with magnitude 0, away from the division below.
    if (magnitude < kInner) return {};
    // Subtracting the inner radius makes the output grow from 0 at its edge instead of jumping to
    // 0.125. The cap limits the length to 1: a corner reading of (1, 1) comes out as about (0.707,
    // 0.707).
    const float scaled = std::min(1.0f, (magnitude - kInner) / (kOuter - kInner));
    return {x / magnitude * scaled, y / magnitude * scaled};
}

}  // namespace input
