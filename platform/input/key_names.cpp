/*
 * Converts between key names as text and KeyCode values. KeyName reads kNames with the code as
 * index, so the table's order is what ties a name to its key. KeyFromName searches the same table
 * and then kAliases, ignoring case, so several spellings can reach one key while KeyName gives
 * back the kNames one: "Esc" becomes KeyCode::Escape, which prints as "Escape".
 */
#include <algorithm>
#include <iterator>
#include <cctype>
#include <string>

#include "platform/key_code.h"

namespace {

struct Alias {
    std::string_view name;
    KeyCode key;
};

// The short name of every key, in KeyCode order.
constexpr std::string_view kNames[] = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Space", "Return", "Escape", "Backspace", "Tab", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "Up", "Down", "Left", "Right",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "Comma", "Period", "Minus", "Equals", "Slash", "Backslash", "Semicolon", "Quote", "LeftBracket", "RightBracket",
    "BackQuote",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6", "Keypad7", "Keypad8", "Keypad9",
    "KeypadEnter", "KeypadPlus", "KeypadMinus",
    "Mouse0", "Mouse1", "Mouse2",
};
// Catches a missing or surplus name, but not two names in swapped places; a new key needs its name
// at the matching position.
static_assert(std::size(kNames) == kKeyCodeCount, "one name per key code");

constexpr Alias kAliases[] = {
    {"UpArrow", KeyCode::UpArrow},     {"DownArrow", KeyCode::DownArrow}, {"LeftArrow", KeyCode::LeftArrow},
    {"RightArrow", KeyCode::RightArrow}, {"Enter", KeyCode::Return},    {"Esc", KeyCode::Escape},
    {"Alpha0", KeyCode::Alpha0}, {"Alpha1", KeyCode::Alpha1}, {"Alpha2", KeyCode::Alpha2},
    {"Alpha3", KeyCode::Alpha3}, {"Alpha4", KeyCode::Alpha4}, {"Alpha5", KeyCode::Alpha5},
    {"Alpha6", KeyCode::Alpha6}, {"Alpha7", KeyCode::Alpha7}, {"Alpha8", KeyCode::Alpha8},
    {"Alpha9", KeyCode::Alpha9},
};

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    // The size test comes first because std::equal reads as many characters from b as a has. The
    // casts matter since std::tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::optional<KeyCode> KeyFromName(std::string_view name)
{
    // Starts at 1, so the text "None" yields nullopt rather than KeyCode::None.
    for (int i = 1; i < kKeyCodeCount; ++i) {
        if (SameIgnoringCase(kNames[static_cast<std::size_t>(i)], name)) return static_cast<KeyCode>(i);
    }
    for (const Alias& alias : kAliases) {
        if (SameIgnoringCase(alias.name, name)) return alias.key;
    }
    return std::nullopt;
}

std::string_view KeyName(KeyCode key)
{
    const int index = static_cast<int>(key);
    // Codes outside the table read as "None" instead of indexing past it.
    if (index < 0 || index >= kKeyCodeCount) return kNames[0];
    return kNames[static_cast<std::size_t>(index)];
}
