// platform/key_code.h: keyboard keys and mouse buttons by code and by name. Names are the ones players and
// scripts type: "W", "Space", "Escape", "Up", "Return", "1" (case does not matter; "UpArrow", "Enter" and
// "Alpha1" are accepted too).
#pragma once

#include <optional>
#include <string_view>

enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab, Delete, Insert, Home, End, PageUp, PageDown,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Comma, Period, Minus, Equals, Slash, Backslash, Semicolon, Quote, LeftBracket, RightBracket, BackQuote,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadEnter, KeypadPlus, KeypadMinus,
    Mouse0, Mouse1, Mouse2,   // left, right, middle button
    Count
};

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

// nullopt for a name no key has.
std::optional<KeyCode> KeyFromName(std::string_view name);
// The short name KeyFromName takes ("W", "Space", "Up", "1"); "None" for KeyCode::None.
std::string_view KeyName(KeyCode key);
